#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// ImageMagick decodes what our writers produce: an independent reader, so a test cannot pass on a bug that a
// writer and a reader of our own share.
namespace pictoly::test {

inline QByteArray runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return {};
  }
  return process.readAllStandardOutput();
}

// identify's format escapes, e.g. "%w %h %[channels] %C %Q"; empty when it cannot read the file.
inline QString identify(const QString& path, const QString& format) {
  return QString::fromUtf8(runTool(QStringLiteral("identify"), {QStringLiteral("-format"), format, path + "[0]"}));
}

// The first frame as 8-bit RGBA in an ARGB32 image (alpha 255 where the file has none); null on failure.
inline QImage decodeWithImageMagick(const QString& path) {
  const QStringList size = identify(path, QStringLiteral("%w %h")).split(u' ');
  if (size.size() != 2) return {};
  const int width = size[0].toInt();
  const int height = size[1].toInt();
  const QByteArray rgba = runTool(QStringLiteral("convert"), {path + "[0]", QStringLiteral("-depth"),
                                                              QStringLiteral("8"), QStringLiteral("rgba:-")});
  if (width <= 0 || height <= 0 || rgba.size() != qsizetype(width) * height * 4) return {};
  QImage image(width, height, QImage::Format_ARGB32);
  const auto* p = reinterpret_cast<const uchar*>(rgba.constData());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, p += 4) row[x] = qRgba(p[0], p[1], p[2], p[3]);
  }
  return image;
}

}  // namespace pictoly::test
