#include "codecs/ImageCodecs.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <new>

#include "codecs/BmpWriter.h"
#include "codecs/GifWriter.h"
#include "codecs/JpegWriter.h"
#include "codecs/PngWriter.h"
#include "codecs/TiffWriter.h"
#include "common/RegularFile.h"
#include "common/SafeFile.h"
#include "png/PngDecoder.h"

namespace pictoly {
namespace {

enum class Format { Unknown, Bmp, Gif, Jpg, Png, Tif };

Format formatOf(const QString& extension) {
  const QString ext = extension.toLower();
  if (ext == u".bmp" || ext == u".dib") return Format::Bmp;
  if (ext == u".gif") return Format::Gif;
  if (ext == u".jpg" || ext == u".jpeg" || ext == u".jpe" || ext == u".jfif") return Format::Jpg;
  if (ext == u".png") return Format::Png;
  if (ext == u".tif" || ext == u".tiff") return Format::Tif;
  return Format::Unknown;
}

QByteArray encodeAs(Format format, const QImage& image, const EncodeOptions& options) {
  switch (format) {
    case Format::Bmp:
      return bmp::encode24(image);
    case Format::Gif:
      return gif::encode(image);
    case Format::Jpg:
      return jpeg::encode(image, options.jpegQuality);
    case Format::Png:
      if (options.pngDepth < 0 || options.pngDepth > 2) return {};
      return png::encode(image, png::Depth(options.pngDepth));
    case Format::Tif:
      return tiff::encode(image, int(options.tiffDepth), options.tiffCompression);
    case Format::Unknown:
      break;
  }
  return {};
}

// Transparent and half-transparent pixels over the background, rounded: what a picture shows on that colour.
QImage flatten(const QImage& decoded, QRgb background) {
  if (!decoded.hasAlphaChannel()) return decoded.convertToFormat(QImage::Format_RGB32);
  const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
  QImage out(argb.size(), QImage::Format_RGB32);
  if (out.isNull()) return {};
  const int br = qRed(background);
  const int bg = qGreen(background);
  const int bb = qBlue(background);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const int a = qAlpha(src[x]);
      auto mix = [a](int fore, int back) { return (fore * a + back * (255 - a) + 127) / 255; };
      dst[x] = qRgb(mix(qRed(src[x]), br), mix(qGreen(src[x]), bg), mix(qBlue(src[x]), bb));
    }
  }
  return out;
}

}  // namespace

int writeImageFile(const QImage& image, const QString& path, const QString& extension, const EncodeOptions& options) {
  const Format format = formatOf(extension);
  if (format == Format::Unknown) return ENOTSUP;
  if (image.isNull()) return EINVAL;
  try {
    const QByteArray bytes = encodeAs(format, image, options);
    if (bytes.isEmpty()) return EFBIG;  // beyond what the format can hold
    return safefile::write(path, bytes, safefile::Staging::HiddenPart).error;
  } catch (const std::bad_alloc&) {
    return ENOMEM;  // a picture too large for the memory at hand is a failed save, not a crash
  }
}

bool encodeImageFile(const QImage& image, const QString& path, const QString& extension, const EncodeOptions& options) {
  return writeImageFile(image, path, extension, options) == 0;
}

bool exceedsLoadLimit(const QSize& size) {
  return exceedsLoadBytes(size.width(), size.height());
}

namespace {

// PNG files go through our own reader: the same pixels as libpng, in about half the time of Qt's reader
// (bench/png), and a chunk checksum that does not match loses no picture.
LoadedPicture loadPng(const QByteArray& bytes, QRgb background) {
  const png::DecodedPng decoded = png::decodePng(bytes);
  if (decoded.error == png::PngError::TooLarge) {
    return {{}, QSize(int(decoded.header.width), int(decoded.header.height))};
  }
  if (decoded.error != png::PngError::None) return {};
  return {flatten(decoded.image, background), {}};
}

}  // namespace

LoadedPicture loadPicture(const QString& path, QRgb background) {
  // The limit is process-wide, so it is set to the same value on every load. It also stops formats whose
  // header tells no size from allocating more.
  QImageReader::setAllocationLimit(int(kMaxLoadBytes / (1024 * 1024)));
  // Only a regular file: a FIFO would hold the UI thread in open() until some program writes to it.
  QFile file;
  if (!regularfile::openForReading(file, path)) return {};
  if (file.peek(qsizetype(png::kSignature.size())) == QByteArrayView(png::kSignature.data(), png::kSignature.size())) {
    return loadPng(file.readAll(), background);
  }
  QImageReader reader(&file);
  // By content, not by name: Qt takes ".dib" for a headerless bitmap, and a misnamed file should still open.
  reader.setDecideFormatFromContent(true);
  // The size from the header, before any pixel is decoded: a small file can claim gigabytes.
  const QSize size = reader.size();
  if (size.isValid() && exceedsLoadLimit(size)) return {{}, size};
  QImage decoded;
  if (!reader.read(&decoded) || decoded.isNull()) return {};
  if (exceedsLoadLimit(decoded.size())) return {{}, decoded.size()};
  return {flatten(decoded, background), {}};
}

QImage loadImageFile(const QString& path, QRgb background) {
  return loadPicture(path, background).image;
}

QString tooLargeText(const QString& path, const QSize& size) {
  return QStringLiteral("无法打开图像“") + QFileInfo(path).fileName() + QStringLiteral("”：图像太大（") +
         QString::number(size.width()) + QStringLiteral(" × ") + QString::number(size.height()) +
         QStringLiteral(" 像素）。只能打开解码后不超过 ") + QString::number(kMaxLoadBytes / (1024 * 1024)) +
         QStringLiteral(" MB（每像素 4 字节）的图像。");
}

int writeGreyBmp(const QImage& image, const QString& path) {
  if (image.isNull()) return EINVAL;
  try {
    const QByteArray bytes = bmp::encodeGrey(image);
    if (bytes.isEmpty()) return EFBIG;
    return safefile::write(path, bytes, safefile::Staging::HiddenPart).error;
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  }
}

QImage toGreyScale(const QImage& source) {
  if (source.isNull()) return {};
  QImage image = source.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int level = bmp::greyLevel(row[x]);
      row[x] = qRgb(level, level, level);
    }
  }
  return image;
}

}  // namespace pictoly
