#include "codecs/BmpWriter.h"

#include <QtEndian>
#include <cstring>

namespace pictoly::bmp {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr qint64 kMaxFileSize = 0x7FFFFFFF;

struct Layout {
  qint64 stride = 0;
  qint64 pixelOffset = 0;
  qint64 fileSize = 0;
};

Layout layoutFor(const QImage& image, int bitsPerPixel, int paletteEntries) {
  Layout l;
  l.stride = (qint64(image.width()) * bitsPerPixel / 8 + 3) / 4 * 4;
  l.pixelOffset = kFileHeaderSize + kInfoHeaderSize + qint64(paletteEntries) * 4;
  l.fileSize = l.pixelOffset + l.stride * image.height();
  return l;
}

void put16(char* p, quint16 v) {
  qToLittleEndian(v, p);
}
void put32(char* p, quint32 v) {
  qToLittleEndian(v, p);
}

// File header and BITMAPINFOHEADER; resolution and colour counts stay 0.
QByteArray headers(const QImage& image, const Layout& l, int bitsPerPixel) {
  QByteArray out(l.fileSize, '\0');
  char* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  put32(p + 2, quint32(l.fileSize));
  put32(p + 10, quint32(l.pixelOffset));
  put32(p + 14, kInfoHeaderSize);
  put32(p + 18, quint32(image.width()));
  put32(p + 22, quint32(image.height()));
  put16(p + 26, 1);
  put16(p + 28, quint16(bitsPerPixel));
  put32(p + 34, quint32(l.stride * image.height()));
  return out;
}

// The whole file: headers, then writeRow(imageRow, fileRow) for each row, the file's rows bottom-up. Empty for a
// null image or one too large for the format.
template <typename WriteRow>
QByteArray encodeRows(const QImage& source, int bitsPerPixel, int paletteEntries, WriteRow&& writeRow) {
  if (source.isNull()) return {};
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const Layout l = layoutFor(image, bitsPerPixel, paletteEntries);
  if (l.fileSize > kMaxFileSize) return {};
  QByteArray out = headers(image, l, bitsPerPixel);
  for (int y = 0; y < image.height(); ++y) {
    writeRow(image.constScanLine(y),
             reinterpret_cast<uchar*>(out.data() + l.pixelOffset + l.stride * (image.height() - 1 - y)));
  }
  return out;
}

}  // namespace

QByteArray encode24(const QImage& image) {
  return encodeRows(image, 24, 0, [width = image.width()](const uchar* src, uchar* dst) {
    for (int x = 0; x < width; ++x, src += 4, dst += 3) {
      dst[0] = src[0];  // RGB32 is B, G, R, X in memory: the same order as the file's B, G, R
      dst[1] = src[1];
      dst[2] = src[2];
    }
  });
}

QByteArray encodeGrey(const QImage& image) {
  QByteArray out = encodeRows(image, 8, 256, [width = image.width()](const uchar* src, uchar* dst) {
    const auto* pixels = reinterpret_cast<const QRgb*>(src);
    for (int x = 0; x < width; ++x) dst[x] = uchar(greyLevel(pixels[x]));
  });
  if (out.isEmpty()) return out;
  auto* palette = reinterpret_cast<uchar*>(out.data() + kFileHeaderSize + kInfoHeaderSize);
  for (int i = 0; i < 256; ++i) std::memset(palette + 4 * i, i, 3);
  return out;
}

}  // namespace pictoly::bmp
