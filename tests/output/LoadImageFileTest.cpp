/*
 * Tests loadImageFile and loadPicture on files written into a temporary folder: transparency
 * blended onto a chosen background and returned as RGB32, opaque pictures passed through
 * unchanged, and inputs that must give a null image, whether missing, truncated, garbage or a
 * header claiming a huge size. Hand-built PNG, BMP and GIF headers declare dimensions without
 * carrying the pixels, so the size limit is checked from the header alone. The last tests cover
 * ImageOpener's single warning for an oversized picture and decoding chosen by content rather than
 * extension.
 */
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "codecs/ImageCodecs.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"
#include "output/TestImages.h"

namespace pictoly {
namespace {

class LoadImage : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Encodes photoImage with the program's own encoder and returns the bytes, empty if the file
  // cannot be read back, giving real files to truncate or damage.
  QByteArray encoded(const QString& extension) {
    const QString path = m_dir.filePath(QStringLiteral("source") + extension);
    EXPECT_TRUE(encodeImageFile(test::photoImage(), path, extension, {}));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir m_dir;
};

TEST_F(LoadImage, TransparencyIsBlendedOntoTheBackground) {
  QImage argb(4, 1, QImage::Format_ARGB32);
  argb.setPixel(0, 0, qRgba(10, 20, 30, 0));      // fully transparent: the background
  argb.setPixel(1, 0, qRgba(200, 100, 0, 255));   // opaque: itself
  argb.setPixel(2, 0, qRgba(0, 0, 0, 128));       // half: half-way to the background
  argb.setPixel(3, 0, qRgba(255, 255, 255, 51));  // a fifth
  const QString path = m_dir.filePath(QStringLiteral("stamp.png"));
  ASSERT_TRUE(argb.save(path, "PNG"));

  const QImage onWhite = loadImageFile(path, qRgb(255, 255, 255));
  ASSERT_EQ(onWhite.format(), QImage::Format_RGB32);
  EXPECT_EQ(onWhite.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(onWhite.pixel(1, 0), qRgb(200, 100, 0));
  // Black at alpha 128 over white: 0·128/255 + 255·127/255 = 127 per channel.
  EXPECT_EQ(onWhite.pixel(2, 0), qRgb(127, 127, 127));
  // A background one step off white proves the given colour is used exactly.
  EXPECT_EQ(loadImageFile(path, qRgb(255, 255, 254)).pixel(0, 0), qRgb(255, 255, 254));
  const QImage onBlue = loadImageFile(path, qRgb(0, 0, 255));
  EXPECT_EQ(onBlue.pixel(0, 0), qRgb(0, 0, 255));
  // White at alpha 51 over blue: red and green 255·51/255 = 51, blue 51 + 255·204/255 = 255.
  EXPECT_EQ(onBlue.pixel(3, 0), qRgb(51, 51, 255));
}

TEST_F(LoadImage, OpaquePictureIsReturnedUnchanged) {
  const QImage source = test::uiImage();
  const QString path = m_dir.filePath(QStringLiteral("plain.png"));
  ASSERT_TRUE(source.save(path, "PNG"));
  const QImage loaded = loadImageFile(path, qRgb(0, 0, 0));
  // Even an opaque source comes back as RGB32, with no pixel differing.
  EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
  EXPECT_EQ(test::compare(loaded, source).max, 0);
}

// The length counts only the data, and the CRC covers type and data but skips the four length
// bytes; both are written big-endian.
QByteArray pngChunk(const char* type, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  qToBigEndian(quint32(data.size()), chunk.data());
  chunk += QByteArray(type, 4) + data;
  const quint32 crc = libdeflate_crc32(0, chunk.constData() + 4, size_t(chunk.size() - 4));
  QByteArray tail(4, '\0');
  qToBigEndian(crc, tail.data());
  return chunk + tail;
}

// A well-formed PNG header that claims width x height, followed by a tiny IDAT.
QByteArray hugePng(quint32 width, quint32 height, char colourType = 2) {
  // Bit depth 8 at offset 8 and the colour type at 9; compression, filter and interlace stay zero.
  QByteArray ihdr(13, '\0');
  qToBigEndian(width, ihdr.data());
  qToBigEndian(height, ihdr.data() + 4);
  ihdr[8] = 8;
  ihdr[9] = colourType;
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) +
         pngChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) + pngChunk("IEND", {});
}

QByteArray hugeBmp(qint32 width, qint32 height) {
  // 54 header bytes plus 64 of pixels, far less than the claimed size: file size at 2, pixel
  // offset 54 at 10, info header size 40 at 14, width, height, one plane and 24 bits per pixel.
  QByteArray bmp(54 + 64, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  qToLittleEndian(quint32(bmp.size()), bmp.data() + 2);
  qToLittleEndian(quint32(54), bmp.data() + 10);
  qToLittleEndian(quint32(40), bmp.data() + 14);
  qToLittleEndian(width, bmp.data() + 18);
  qToLittleEndian(height, bmp.data() + 22);
  qToLittleEndian(quint16(1), bmp.data() + 26);
  qToLittleEndian(quint16(24), bmp.data() + 28);
  return bmp;
}

QByteArray hugeGif() {
  QByteArray gif("GIF89a", 6);
  gif += QByteArray("\xFF\xFF\xFF\xFF\x80\x00\x00", 7);  // 65535 x 65535, 2-colour table
  gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
  gif += QByteArray("\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00", 10);
  gif += QByteArray("\x02\x02\x44\x01\x00\x3B", 6);
  return gif;
}

TEST_F(LoadImage, UnreadableFilesGiveNoPicture) {
  const QByteArray png = encoded(QStringLiteral(".png"));
  const QByteArray gif = encoded(QStringLiteral(".gif"));
  struct Row {
    const char* name;
    QByteArray bytes;
  };
  // Each row must give a null image, whether the bytes stop early, are not a picture, or claim far
  // more pixels than they hold; a missing path and a folder must as well.
  const Row rows[] = {
      {"empty.png", {}},
      {"truncated.png", png.left(png.size() / 2)},
      {"header-only.png", png.left(40)},
      {"gif-header-only.gif", gif.left(30)},
      {"garbage.png", QByteArray(5000, '\x5A')},
      {"garbage.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, '\x11')},
      {"huge.png", hugePng(100000, 100000)},
      {"wide.png", hugePng(0x7FFFFFFF, 1)},
      {"huge.bmp", hugeBmp(100000, 100000)},
      {"huge.gif", hugeGif()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(loadImageFile(write(QString::fromLatin1(row.name), row.bytes), qRgb(255, 255, 255)).isNull());
  }
  EXPECT_TRUE(loadImageFile(m_dir.filePath(QStringLiteral("missing.png")), qRgb(0, 0, 0)).isNull());
  EXPECT_TRUE(loadImageFile(m_dir.path(), qRgb(0, 0, 0)).isNull());
}

// A chunk checksum that does not match costs no picture: the pixels are all there.
TEST_F(LoadImage, PngWithWrongChecksumsOpens) {
  const QByteArray png = encoded(QStringLiteral(".png"));
  QByteArray damaged = png;
  // Past the 8-byte signature, IHDR's length and type (8) and its 13 data bytes, the next byte is
  // the first of its CRC; the file's last byte belongs to IEND's CRC.
  damaged[8 + 8 + 13] = char(damaged[8 + 8 + 13] ^ 0x55);     // IHDR's CRC
  damaged[damaged.size() - 1] = char(damaged.back() ^ 0x55);  // IEND's CRC
  const QImage expected = loadImageFile(write(QStringLiteral("good.png"), png), qRgb(255, 255, 255));
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(loadImageFile(write(QStringLiteral("damaged.png"), damaged), qRgb(255, 255, 255)), expected);
}

// A small file whose header claims a picture past the limit is refused before any pixel is decoded, with
// its size; the message names the limit. 16000 x 16000 grey took a gigabyte once blended to 32 bits.
TEST_F(LoadImage, PicturesPastTheLimitAreRefusedFromTheirHeader) {
  struct Row {
    const char* name;
    QByteArray bytes;
    QSize size;
  };
  // 8192 × 8192 = 67,108,864 pixels is the most allowed, so 8192 × 8193 is refused; 1920 × 34952 =
  // 67,107,840 fits and one more row, 67,109,760, does not.
  const Row rows[] = {
      {"grey.png", hugePng(16000, 16000, 0), {16000, 16000}},
      {"rgb.png", hugePng(16000, 16000), {16000, 16000}},
      {"just-over.png", hugePng(8192, 8193), {8192, 8193}},
      {"big.bmp", hugeBmp(9000, 8000), {9000, 8000}},
      {"big.gif", hugeGif(), {65535, 65535}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // tooLarge carries the size the header claimed, without decoding pixels.
    const LoadedPicture loaded = loadPicture(write(QString::fromLatin1(row.name), row.bytes), qRgb(255, 255, 255));
    EXPECT_TRUE(loaded.image.isNull());
    EXPECT_EQ(loaded.tooLarge, row.size);
  }
  EXPECT_FALSE(exceedsLoadLimit({8192, 8192}));
  EXPECT_FALSE(exceedsLoadLimit({1920, 34952}));
  EXPECT_TRUE(exceedsLoadLimit({1920, 34953}));
  // Unreadable is not too large.
  EXPECT_FALSE(loadPicture(write("garbage.png", QByteArray(500, 'x')), 0).tooLarge.isValid());

  test::OutputWorld w;
  ImageOpener opener(w.settings, w.dialogs, w.messenger);
  const QString path = write(QStringLiteral("大图.png"), hugePng(16000, 16000, 0));
  // openFile reports the refusal once as a warning naming the file and its size.
  EXPECT_TRUE(opener.openFile(path).image.isNull());
  ASSERT_EQ(w.messenger.messages.size(), 1);
  EXPECT_EQ(w.messenger.messages.at(0).icon, MessageIcon::Warning);
  EXPECT_EQ(w.messenger.messages.at(0).title, QStringLiteral("紫晶鹿截屏"));
  EXPECT_EQ(w.messenger.messages.at(0).text,
            QStringLiteral("无法打开图像“大图.png”：图像太大（16000 × 16000 像素）。只能打开解码后不超过 256 MB"
                           "（每像素 4 字节）的图像。"));
  // A picture within the limit loads without adding a message.
  EXPECT_FALSE(opener.load(write("fits.png", encoded(QStringLiteral(".png")))).isNull());
  EXPECT_EQ(w.messenger.messages.size(), 1);
}

TEST_F(LoadImage, ContentDecidesOverAMisleadingExtension) {
  // BMP bytes under a .png name decode to exactly the source picture.
  const QString path = write(QStringLiteral("really-a-bmp.png"), encoded(QStringLiteral(".bmp")));
  EXPECT_EQ(test::compare(loadImageFile(path, qRgb(0, 0, 0)), test::photoImage()).max, 0);
}

}  // namespace
}  // namespace pictoly
