#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <array>

// Watermark pictures for tests, good and bad, written into a test's own folder.
namespace pictoly::test {

inline bool writeBytes(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// A picture whose every pixel tells where it is and how opaque it is: red = x, green = y (both modulo 256),
// blue fixed, alpha rising along x from 0 to 255.
inline QImage codedPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = qRgba(x & 0xFF, y & 0xFF, 90, width > 1 ? x * 255 / (width - 1) : 255);
  }
  return picture;
}

// A PNG cut in the middle of its pixel data: the header reads, the pixels do not.
inline bool writeTruncatedPng(const QString& path) {
  QImage noise(300, 200, QImage::Format_ARGB32);
  quint32 seed = 12345;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      noise.setPixel(x, y, seed | 0xFF000000u);
    }
  if (!noise.save(path, "PNG")) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray whole = f.readAll();
  f.close();
  return writeBytes(path, whole.left(whole.size() / 2));
}

namespace detail {

inline quint32 crc32(const QByteArray& data) {
  static const std::array<quint32, 256> table = [] {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  quint32 c = 0xFFFFFFFFu;
  for (const char byte : data) c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

inline QByteArray chunk(const char* type, const QByteArray& body) {
  QByteArray typed = QByteArray(type) + body;
  QByteArray out(4, '\0');
  qToBigEndian<quint32>(quint32(body.size()), out.data());
  out += typed;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(crc32(typed), crc.data());
  return out + crc;
}

}  // namespace detail

// A complete, valid 1-bit grey PNG of any size (all black), small on disk whatever its size.
inline bool writeBlankPng(const QString& path, quint32 width, quint32 height) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(width, header.data());
  qToBigEndian<quint32>(height, header.data() + 4);
  header[8] = 1;                                   // bit depth
  header[9] = 0;                                   // grey
  const qsizetype rowBytes = 1 + (width + 7) / 8;  // filter byte, then the pixels
  // qCompress gives a 4-byte length and then the zlib stream PNG wants.
  const QByteArray pixels = qCompress(QByteArray(rowBytes * height, '\0'), 9).mid(4);
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + detail::chunk("IHDR", header) +
                         detail::chunk("IDAT", pixels) + detail::chunk("IEND", {});
  return writeBytes(path, png);
}

}  // namespace pictoly::test
