/*
 * Writes every supported extension through encodeImageFile and checks the result from outside with
 * ImageMagick. The checks cover the file's leading bytes, its channel layout, one format property
 * where the table gives one, and its pixels against an expectation chosen per format. kFormats
 * lists the cases, and each one runs on both a UI picture and a photo through a parameterised
 * fixture that gives every run its own temporary folder. A small PNG chunk reader then checks the
 * header and sBIT chunk each depth writes, and a large mixed picture checks that lossless PNG
 * survives exactly.
 */
#include "codecs/ImageCodecs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "output/ImageMagick.h"
#include "output/TestImages.h"

namespace pictoly {
namespace {

using test::compare;
using test::decodeWithImageMagick;
using test::identify;

// Chooses how strictly the decoded pixels must match the source in the pixel check.
enum class Expect {
  Exact,     // lossless: the same pixels
  FiveBits,  // PNG depth 0: each channel kept to its top 5 bits
  Lossy,     // JPG: close
  Palette,   // GIF: exact with 256 colours or fewer, close otherwise
};

struct FormatCase {
  const char* name;
  const char* extension;
  EncodeOptions options;
  Expect expect;
  QByteArray magic;      // the file starts with these bytes
  const char* channels;  // identify's %[channels]
  const char* detail;    // identify escape and the value it must give; "" for none
  const char* detailValue;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

EncodeOptions png(int depth) {
  EncodeOptions o;
  o.pngDepth = depth;
  return o;
}
EncodeOptions jpg(int quality) {
  EncodeOptions o;
  o.jpegQuality = quality;
  return o;
}
// Compression defaults to 6. The TifLzw row passes 2, and identify must then report LZW, while the
// default reports None.
EncodeOptions tif(TiffDepth depth, int compression = 6) {
  EncodeOptions o;
  o.tiffDepth = depth;
  o.tiffCompression = compression;
  return o;
}

const QByteArray kPngMagic("\x89PNG\r\n\x1a\n", 8);
const QByteArray kJpgMagic("\xFF\xD8\xFF", 3);
const QByteArray kTifMagic("II*\0", 4);

// The Jpe and Jfif rows pass out-of-range qualities, 150 and 0, and expect identify's %Q to show
// them clamped to 100 and 1. PNG depth 2 and TIFF Bits32 are the rows expected to carry an alpha
// channel (srgba).
const FormatCase kFormats[] = {
    {"Bmp", ".bmp", {}, Expect::Exact, "BM", "srgb", "", ""},
    {"Dib", ".dib", {}, Expect::Exact, "BM", "srgb", "", ""},
    {"Gif", ".gif", {}, Expect::Palette, "GIF8", "srgb", "", ""},
    {"JpgQuality80", ".jpg", jpg(80), Expect::Lossy, kJpgMagic, "srgb", "%Q", "80"},
    {"JpegQuality100", ".jpeg", jpg(100), Expect::Lossy, kJpgMagic, "srgb", "%Q", "100"},
    {"JpeQuality150Clamped", ".jpe", jpg(150), Expect::Lossy, kJpgMagic, "srgb", "%Q", "100"},
    {"JfifQuality0Clamped", ".jfif", jpg(0), Expect::Lossy, kJpgMagic, "srgb", "%Q", "1"},
    {"PngDepth0", ".png", png(0), Expect::FiveBits, kPngMagic, "srgb", "", ""},
    {"PngDepth1", ".png", png(1), Expect::Exact, kPngMagic, "srgb", "", ""},
    {"PngDepth2", ".png", png(2), Expect::Exact, kPngMagic, "srgba", "", ""},
    {"Tif24", ".tif", tif(TiffDepth::Bits24), Expect::Exact, kTifMagic, "srgb", "%C", "None"},
    {"Tiff32", ".tiff", tif(TiffDepth::Bits32), Expect::Exact, kTifMagic, "srgba", "%C", "None"},
    {"TifLzw", ".tif", tif(TiffDepth::Bits24, 2), Expect::Exact, kTifMagic, "srgb", "%C", "LZW"},
};

// Each channel cut to its top 5 bits and widened back by repeating them, as PNG recommends for sBIT.
QImage fiveBits(const QImage& image) {
  // Keeps the top 5 bits and refills the low 3 from the top bits of those 5. For example, 200 >> 3
  // = 25, and 25 × 8 + 25 / 4 = 200 + 6 = 206. 255 stays 255 and 0 stays 0.
  auto widen = [](int v) {
    const int five = v >> 3;
    return five * 8 + five / 4;
  };
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = out.pixel(x, y);
      out.setPixel(x, y, qRgb(widen(qRed(p)), widen(qGreen(p)), widen(qBlue(p))));
    }
  }
  return out;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Picture { Ui, Photo };

// Each parameterised run gets a fresh temporary folder, so the entry count below sees only the
// file just written.
class FormatTable : public ::testing::TestWithParam<std::tuple<FormatCase, Picture>> {
 protected:
  QTemporaryDir m_dir;
};

TEST_P(FormatTable, WrittenFileDecodesElsewhereToTheExpectedPixels) {
  const auto& [format, picture] = GetParam();
  const QImage source = picture == Picture::Ui ? test::uiImage() : test::photoImage();
  const QString path = m_dir.filePath(QStringLiteral("capture") + format.extension);

  ASSERT_TRUE(encodeImageFile(source, path, format.extension, format.options));
  EXPECT_TRUE(readAll(path).startsWith(format.magic));
  // Exactly one entry: writing must leave no temporary or side file next to the picture.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);

  const QImage decoded = decodeWithImageMagick(path);
  ASSERT_FALSE(decoded.isNull()) << "ImageMagick could not read " << format.extension;
  ASSERT_EQ(decoded.size(), source.size());
  EXPECT_EQ(identify(path, QStringLiteral("%[channels]")), QString::fromLatin1(format.channels));
  // An empty detail string means there is no extra property to check.
  if (*format.detail) {
    EXPECT_EQ(identify(path, QString::fromLatin1(format.detail)), format.detailValue);
  }

  const test::Difference d = compare(decoded, source);
  switch (format.expect) {
    case Expect::Exact:
      EXPECT_EQ(d.max, 0);
      break;
    case Expect::FiveBits:
      EXPECT_EQ(compare(decoded, fiveBits(source)).max, 0);
      break;
    case Expect::Lossy: {
      // As close as ImageMagick's own JPEG at the same quality and 4:2:0 sampling.
      const int quality = std::clamp(format.options.jpegQuality, 1, 100);
      const QString png = m_dir.filePath(QStringLiteral("source.png"));
      const QString reference = m_dir.filePath(QStringLiteral("reference.jpg"));
      ASSERT_TRUE(source.save(png, "PNG"));
      test::runTool(QStringLiteral("convert"), {png, QStringLiteral("-quality"), QString::number(quality),
                                                QStringLiteral("-sampling-factor"), QStringLiteral("2x2"), reference});
      const test::Difference expected = compare(decodeWithImageMagick(reference), source);
      // Allows the mean error to exceed ImageMagick's own by 10% plus a quarter before failing.
      EXPECT_LE(d.mean, expected.mean * 1.1 + 0.25);
      break;
    }
    case Expect::Palette:
      // The UI picture has few enough colours for a GIF palette to keep it exactly. The photo does
      // not, so for the photo only the error is bounded.
      if (picture == Picture::Ui) {
        EXPECT_EQ(d.max, 0);
      } else {
        EXPECT_LT(d.mean, 6.0);
        EXPECT_LT(d.max, 40);
      }
      break;
  }
  // Where the file has an alpha channel it is opaque everywhere.
  for (int y = 0; y < decoded.height(); ++y) {
    for (int x = 0; x < decoded.width(); ++x) ASSERT_EQ(qAlpha(decoded.pixel(x, y)), 255);
  }
  // And our own loader reads every format we write.
  const QImage loaded = loadImageFile(path, qRgb(255, 255, 255));
  ASSERT_EQ(loaded.format(), QImage::Format_RGB32);
  // Our loader may differ from ImageMagick by up to 2 on JPEG; every other format must agree
  // exactly.
  EXPECT_LE(compare(loaded, decoded).max, format.expect == Expect::Lossy ? 2 : 0);
}

// Crosses every table row with both pictures and names each run after the row plus Ui or Photo,
// for example JpgQuality80Photo.
INSTANTIATE_TEST_SUITE_P(Codecs, FormatTable,
                         ::testing::Combine(::testing::ValuesIn(kFormats),
                                            ::testing::Values(Picture::Ui, Picture::Photo)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Picture::Ui ? "Ui" : "Photo");
                         });

// PNG chunks in file order, each as its type and data.
std::vector<std::pair<QByteArray, QByteArray>> pngChunks(const QByteArray& file) {
  std::vector<std::pair<QByteArray, QByteArray>> chunks;
  // Starts after the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte type,
  // the data and a 4-byte CRC, hence the 12 added to the length. The loop stops once fewer than 12
  // bytes remain, and the CRC is not checked.
  for (qsizetype at = 8; at + 12 <= file.size();) {
    const quint32 length = qFromBigEndian<quint32>(file.constData() + at);
    chunks.emplace_back(file.mid(at + 4, 4), file.mid(at + 8, length));
    at += 12 + qsizetype(length);
  }
  return chunks;
}

TEST(PngDepth, HeaderAndSignificantBitsFollowTheDepth) {
  struct Row {
    int depth;
    int colourType;
    bool sbit;
  };
  QTemporaryDir dir;
  // Depths 0 and 1 must write 8-bit RGB (colour type 2), and depth 2 must write 8-bit RGBA (type
  // 6). Only depth 0 adds an sBIT chunk declaring 5 significant bits per channel.
  for (const Row row : {Row{0, 2, true}, Row{1, 2, false}, Row{2, 6, false}}) {
    SCOPED_TRACE(row.depth);
    const QString path = dir.filePath(QStringLiteral("depth%1.png").arg(row.depth));
    ASSERT_TRUE(encodeImageFile(test::uiImage(), path, QStringLiteral(".png"), png(row.depth)));
    const auto chunks = pngChunks(readAll(path));
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().first, "IHDR");
    // IHDR data holds width and height (4 bytes each), then the bit depth at offset 8 and the
    // colour type at 9.
    EXPECT_EQ(chunks.front().second.at(8), 8);  // bits per sample
    EXPECT_EQ(chunks.front().second.at(9), row.colourType);
    EXPECT_EQ(chunks.back().first, "IEND");
    const auto sbit = std::find_if(chunks.begin(), chunks.end(), [](const auto& c) { return c.first == "sBIT"; });
    EXPECT_EQ(sbit != chunks.end(), row.sbit);
    if (row.sbit) {
      EXPECT_EQ(sbit->second, QByteArray("\x05\x05\x05", 3));
    }
  }
}

TEST(PngDepth, LargeNoisyPictureSurvivesBothFilters) {
  // Rows of noise favour Sub in some places and Up in others; both must round-trip exactly.
  QTemporaryDir dir;
  QImage image = test::photoImage(700, 300, 11);
  // Rows 100 to 199 become a smooth ramp in the middle of the noise.
  for (int y = 100; y < 200; ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 0xFF, (x * 3) & 0xFF, y));
  }
  const QString path = dir.filePath(QStringLiteral("big.png"));
  ASSERT_TRUE(encodeImageFile(image, path, QStringLiteral(".png"), png(1)));
  EXPECT_EQ(compare(decodeWithImageMagick(path), image).max, 0);
}

}  // namespace
}  // namespace pictoly
