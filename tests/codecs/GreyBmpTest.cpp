/*
 * Checks writeGreyBmp, which writes an image as an 8-bit BMP with a 256-entry grey palette. The
 * tests check the header fields, the palette, bottom-up rows padded to four bytes, and the file
 * size across widths, byte by byte. They also check that the file matches toGreyScale in memory
 * when read by ImageMagick and by loadImageFile. The return value is 0 on success or an errno
 * value on failure, and a failed write leaves the previous file as it was.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "codecs/ImageCodecs.h"
#include "output/ImageMagick.h"
#include "output/TestImages.h"

namespace pictoly {
namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a little-endian field at a byte offset, the byte order BMP uses for all its integers; the
// caller must keep the read within the array.
quint32 u32(const QByteArray& b, int at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, int at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}

TEST(GreyBmp, HeaderPaletteAndRowsFollowTheLayout) {
  // 3 x 2: stride 4, so 2 rows of 3 indices and a zero pad byte each, 1086 bytes in all.
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(0, 0, 0));
  image.setPixel(1, 0, qRgb(255, 255, 255));
  image.setPixel(2, 0, qRgb(1, 0, 0));     // mean 1/3: level 0
  image.setPixel(0, 1, qRgb(2, 0, 0));     // mean 2/3: level 1
  image.setPixel(1, 1, qRgb(255, 0, 0));   // 85
  image.setPixel(2, 1, qRgb(10, 20, 31));  // 20.33: 20
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("grey.bmp"));
  ASSERT_EQ(writeGreyBmp(image, path), 0);

  const QByteArray b = readAll(path);
  // 1086 = 14-byte file header + 40-byte info header + 1024-byte palette (256 × 4) + 2 rows ×
  // 4-byte stride = 54 + 1024 + 8.
  ASSERT_EQ(b.size(), 1086);
  EXPECT_EQ(b.left(2), "BM");
  EXPECT_EQ(u32(b, 2), 1086u);
  EXPECT_EQ(u32(b, 6), 0u);
  // Pixel data starts at 1078, right after the palette.
  EXPECT_EQ(u32(b, 10), 1078u);
  EXPECT_EQ(u32(b, 14), 40u);
  EXPECT_EQ(u32(b, 18), 3u);
  EXPECT_EQ(u32(b, 22), 2u);
  EXPECT_EQ(u16(b, 26), 1u);
  EXPECT_EQ(u16(b, 28), 8u);
  // Compression 0 (uncompressed), then 8 bytes of pixel data for the two padded rows.
  EXPECT_EQ(u32(b, 30), 0u);
  EXPECT_EQ(u32(b, 34), 8u);
  // The resolution, colours-used and important-colours fields are all zero.
  EXPECT_EQ(b.mid(38, 16), QByteArray(16, '\0'));
  for (int i = 0; i < 256; ++i) {
    // Entry i holds blue, green and red equal to i and a zero reserved byte, which reads
    // little-endian as i × 0x010101; entry 128, for example, is 0x00808080.
    ASSERT_EQ(u32(b, 54 + 4 * i), quint32(i) * 0x010101u) << "palette entry " << i;
  }
  // Bottom-up: the file's first row is the picture's last.
  EXPECT_EQ(b.mid(1078, 4), QByteArray("\x01\x55\x14\x00", 4));
  // The picture's top row: black 0, white 255, and qRgb(1, 0, 0) rounded down to 0, then the pad
  // byte.
  EXPECT_EQ(b.mid(1082, 4), QByteArray("\x00\xFF\x00\x00", 4));
}

TEST(GreyBmp, StrideAndSizeForSeveralWidths) {
  QTemporaryDir dir;
  for (const int width : {1, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(width);
    const QString path = dir.filePath(QStringLiteral("w%1.bmp").arg(width));
    ASSERT_EQ(writeGreyBmp(test::photoImage(width, 3), path), 0);
    // Rows are padded to a multiple of four bytes: widths 5, 6 and 7 all give stride 8, width 4
    // stays 4, and width 1 gives 4.
    const int stride = (width + 3) / 4 * 4;
    const QByteArray b = readAll(path);
    EXPECT_EQ(b.size(), stride * 3 + 1078);
    EXPECT_EQ(u32(b, 34), quint32(stride * 3));
  }
}

TEST(GreyBmp, FileAndMemoryGiveTheSamePixels) {
  const QImage source = test::photoImage();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("grey.bmp"));
  ASSERT_EQ(writeGreyBmp(source, path), 0);
  // toGreyScale must match the pixels both decoders read back from the file, exactly, as RGB32
  // with red, green and blue equal.
  const QImage inMemory = toGreyScale(source);
  EXPECT_EQ(inMemory.format(), QImage::Format_RGB32);
  EXPECT_EQ(test::compare(test::decodeWithImageMagick(path), inMemory).max, 0);
  EXPECT_EQ(test::compare(loadImageFile(path, qRgb(0, 0, 0)), inMemory).max, 0);
  for (int y = 0; y < inMemory.height(); ++y) {
    for (int x = 0; x < inMemory.width(); ++x) {
      const QRgb p = inMemory.pixel(x, y);
      ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
    }
  }
}

TEST(GreyBmp, ReplacesAnExistingFileAndRejectsANullImage) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("grey.bmp"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // 5000 bytes of junk, more than the new file, so a tail left over from the old file would show
  // in the size check.
  old.write(QByteArray(5000, 'x'));
  old.close();
  ASSERT_EQ(writeGreyBmp(test::uiImage(4, 4), path), 0);
  EXPECT_EQ(readAll(path).size(), 4 * 4 + 1078);
  // A null image is refused with EINVAL, and the file written just before keeps its size.
  EXPECT_EQ(writeGreyBmp(QImage(), path), EINVAL);
  EXPECT_EQ(readAll(path).size(), 4 * 4 + 1078);
  EXPECT_TRUE(toGreyScale(QImage()).isNull());
}

}  // namespace
}  // namespace pictoly
