// The reader on hand-made files: every error path, damaged streams, the sample rules, the chunks of
// information, compositing and drawing.
#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <random>

#include "PngBuilder.h"
#include "common/LoadLimit.h"
#include "png/PngComposite.h"
#include "png/PngDecoder.h"
#include "png/cLoadPNG.h"

namespace pictoly::png {
namespace {

using namespace test;

// 3 x 2 RGB, 8 bits, unfiltered rows.
QByteArray rgbRows() {
  // Each row is filter byte 0 followed by three RGB pixels, 10 bytes in all; rgbPixels() holds the
  // same six colours.
  return QByteArray::fromHex("00 ff0000 00ff00 0000ff 00 102030 405060 708090");
}

QImage rgbPixels() {
  QImage image(3, 2, QImage::Format_RGB32);
  const QRgb pixels[] = {qRgb(255, 0, 0),  qRgb(0, 255, 0),  qRgb(0, 0, 255),
                         qRgb(16, 32, 48), qRgb(64, 80, 96), qRgb(112, 128, 144)};
  // Pixel i goes to column i % 3 and row i / 3.
  for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, pixels[i]);
  return image;
}

QByteArray rgbPng() {
  // Colour type 2 is RGB, so width 3 at 8 bits needs exactly the 10-byte rows above.
  return simplePng(3, 2, 8, 2, rgbRows());
}

struct ErrorCase {
  const char* name;
  // Built when the test runs, so a case holds a recipe rather than stored bytes.
  std::function<QByteArray()> file;
  PngError error;
};

// Lets googletest print a failing parameter by its name instead of its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

QByteArray headerAndData(quint32 w, quint32 h, int depth, int type, int interlace = 0) {
  // Always 64 zero bytes of image data, whatever the header says, so the cases that use it are
  // decided by the header alone.
  return signature() + ihdr(w, h, depth, type, interlace) + chunk("IDAT", zlibOf(QByteArray(64, '\0'))) + iend();
}

QByteArray withHeaderByte(int offset, char value) {
  QByteArray file = rgbPng();
  // 8 signature bytes plus the 4-byte length and 4-byte type put IHDR's data at 16. Offset 10 is
  // the compression byte and 11 the filter method.
  file[8 + 8 + offset] = value;  // offset inside IHDR's data (CRC not checked)
  return file;
}

class PngErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PngErrors, RefusesWithItsNumberAndDrawsNothing) {
  const QByteArray file = GetParam().file();
  // A refused file must carry the expected error and no image.
  const DecodedPng decoded = decodePng(file);
  EXPECT_EQ(decoded.error, GetParam().error);
  EXPECT_TRUE(decoded.image.isNull());

  QImage target(5, 5, QImage::Format_RGB32);
  target.fill(Qt::green);
  // QImage shares its data until written, so before keeps the green picture as it was, and the
  // comparison shows that the loader drew nothing.
  const QImage before = target;
  cLoadPNG loader;
  loader.setOntoPicture(&target);
  loader.openPNGData(file);
  // The loader reports the same error as a plain number.
  EXPECT_EQ(loader.errorNumber(), int(GetParam().error));
  EXPECT_EQ(target, before);
}

// The cases spell out the rules. A damaged signature, including one whose CR LF became LF, is
// NotPng. A file with no usable IDAT before IEND is NoImageData. A length running past the file is
// ChunkPastEnd. An invalid IHDR, or an indexed file without PLTE, is BadHeader. Sides beyond the
// load limit are TooLarge. Depth0WithBkgd, which has no IDAT at all, expects NoImageData despite
// its invalid depth.
INSTANTIATE_TEST_SUITE_P(
    Files, PngErrors,
    ::testing::Values(
        ErrorCase{"Empty", [] { return QByteArray(); }, PngError::NotPng},
        ErrorCase{"GifSignature", [] { return QByteArray("GIF89a\x01\x00\x01\x00", 10); }, PngError::NotPng},
        ErrorCase{"SevenSignatureBytes", [] { return signature().first(7); }, PngError::NotPng},
        ErrorCase{"LineEndsConverted", [] { return rgbPng().replace("\r\n", "\n"); }, PngError::NotPng},
        ErrorCase{"SignatureOnly", [] { return signature(); }, PngError::NoImageData},
        ErrorCase{"IendBeforeIdat",
                  [] { return signature() + ihdr(3, 2, 8, 2) + iend() + chunk("IDAT", zlibOf(rgbRows())); },
                  PngError::NoImageData},
        ErrorCase{"EmptyIdat", [] { return signature() + ihdr(3, 2, 8, 2) + chunk("IDAT", {}) + iend(); },
                  PngError::NoImageData},
        ErrorCase{"ChunkPastTheEnd", [] { return rgbPng().chopped(20); }, PngError::ChunkPastEnd},
        ErrorCase{"ChunkHeaderCut", [] { return signature() + ihdr(3, 2, 8, 2).first(5); }, PngError::ChunkPastEnd},
        ErrorCase{"LengthAllOnes",
                  [] { return signature() + ihdr(3, 2, 8, 2) + be32(0xffffffffu) + "IDAT" + zlibOf(rgbRows()); },
                  PngError::ChunkPastEnd},
        ErrorCase{"LengthPastEndBy1",
                  [] {
                    // The length is one more than the data that follows, so the chunk claims a
                    // byte past the file, and no CRC follows either.
                    const QByteArray data = zlibOf(rgbRows());
                    return signature() + ihdr(3, 2, 8, 2) + be32(quint32(data.size() + 1)) + "IDAT" + data;
                  },
                  PngError::ChunkPastEnd},
        ErrorCase{"NoIhdr", [] { return signature() + chunk("IDAT", zlibOf(rgbRows())) + iend(); },
                  PngError::BadHeader},
        ErrorCase{"ShortIhdr",
                  [] { return signature() + chunk("IHDR", QByteArray(12, '\1')) + chunk("IDAT", zlibOf(rgbRows())); },
                  PngError::BadHeader},
        ErrorCase{"ColourType1", [] { return headerAndData(3, 2, 8, 1); }, PngError::BadHeader},
        ErrorCase{"ColourType7", [] { return headerAndData(3, 2, 8, 7); }, PngError::BadHeader},
        ErrorCase{"Rgb4Bits", [] { return headerAndData(3, 2, 4, 2); }, PngError::BadHeader},
        ErrorCase{"GreyAlpha1Bit", [] { return headerAndData(3, 2, 1, 4); }, PngError::BadHeader},
        ErrorCase{"Palette16Bits", [] { return headerAndData(3, 2, 16, 3); }, PngError::BadHeader},
        ErrorCase{"Grey3Bits", [] { return headerAndData(3, 2, 3, 0); }, PngError::BadHeader},
        ErrorCase{"Depth0", [] { return headerAndData(3, 2, 0, 0); }, PngError::BadHeader},
        ErrorCase{"Depth0WithBkgd",
                  [] { return signature() + ihdr(3, 2, 0, 2) + chunk("bKGD", QByteArray(6, '\0')) + iend(); },
                  PngError::NoImageData},
        ErrorCase{"ZeroWidth", [] { return headerAndData(0, 2, 8, 2); }, PngError::BadHeader},
        ErrorCase{"ZeroHeight", [] { return headerAndData(3, 0, 8, 2); }, PngError::BadHeader},
        ErrorCase{"Width2Pow31", [] { return headerAndData(0x80000000u, 1, 8, 2); }, PngError::BadHeader},
        ErrorCase{"Interlace2", [] { return headerAndData(3, 2, 8, 2, 2); }, PngError::BadHeader},
        ErrorCase{"Compression1", [] { return withHeaderByte(10, 1); }, PngError::BadHeader},
        ErrorCase{"FilterMethod1", [] { return withHeaderByte(11, 1); }, PngError::BadHeader},
        ErrorCase{"PaletteWithoutPlte", [] { return headerAndData(3, 2, 8, 3); }, PngError::BadHeader},
        ErrorCase{"Bomb100000Square", [] { return headerAndData(100000, 100000, 8, 2); }, PngError::TooLarge},
        ErrorCase{"Bomb8193x8192", [] { return headerAndData(8193, 8192, 1, 0); }, PngError::TooLarge},
        ErrorCase{"BombTallPage", [] { return headerAndData(1920, 34953, 8, 6); }, PngError::TooLarge},
        ErrorCase{"BombInterlaced", [] { return headerAndData(0x7fffffffu, 0x7fffffffu, 16, 6, 1); },
                  PngError::TooLarge}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Evaluated by the compiler, so an overflow on the largest sides a header can hold does not compile.
static_assert(exceedsLoadBytes(0x7fffffff, 0x7fffffff));
static_assert(exceedsLoadBytes(0x7fffffff, 1));
// The boundary lies between 8192 × 8192, allowed, and 8192 × 8193, refused. Only the two sides are
// passed, so depth plays no part, and Bomb8193x8192 is refused even at 1 bit.
static_assert(!exceedsLoadBytes(8192, 8192));
// BombTallPage's 1920 × 34953 = 67,109,760 pixels is just over 8192 × 8192 = 67,108,864.
static_assert(exceedsLoadBytes(8192, 8193));

TEST(PngTooLarge, IsToldWithTheProgramsLimit) {
  cLoadPNG loader;
  loader.openPNGData(headerAndData(100000, 90000, 8, 2));
  EXPECT_EQ(loader.errorNumber(), 6);
  // A refused file still reports its header sides. The message gives them, together with the limit
  // in MB, that is kMaxLoadBytes divided by 1024 × 1024.
  EXPECT_EQ(loader.width(), 100000);
  EXPECT_TRUE(loader.message().contains(QStringLiteral("100000 × 90000"))) << loader.message().toStdString();
  EXPECT_TRUE(loader.message().contains(QString::number(kMaxLoadBytes / (1024 * 1024)) + QStringLiteral(" MB")));
}

// A damaged compressed stream still gives a picture: what was decoded, the rest zero bytes.
struct StreamCase {
  const char* name;
  std::function<QByteArray()> file;
  const char* message;
  int intactRows;  // rows of rgbPixels() expected; the others decode from zero bytes (black)
};

void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.name;
}

// A valid 3 × 2 RGB header around whatever stream is given.
QByteArray withIdat(const QByteArray& stream) {
  return signature() + ihdr(3, 2, 8, 2) + chunk("IDAT", stream) + iend();
}

class PngDamagedStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(PngDamagedStream, KeepsWhatWasDecoded) {
  const DecodedPng decoded = decodePng(GetParam().file());
  // Damage inside the stream is not an error: the file decodes, and only message may say what went
  // wrong.
  ASSERT_EQ(decoded.error, PngError::None);
  EXPECT_EQ(decoded.message, QString::fromUtf8(GetParam().message));
  ASSERT_EQ(decoded.image.size(), QSize(3, 2));
  const QImage expected = rgbPixels();
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Rows past intactRows come from zero bytes, meaning filter 0 and zero samples, which is
      // black.
      const QRgb want = y < GetParam().intactRows ? expected.pixel(x, y) : qRgb(0, 0, 0);
      EXPECT_EQ(decoded.image.pixel(x, y), want) << x << "," << y;
    }
  }
}

QByteArray firstRowThenCut() {
  // A stored block: the first row, then a second block cut short.
  const QByteArray first = rgbRows().first(10);
  // Two zlib header bytes, then a stored block that is not the last (first byte 0), with LEN 10 in
  // little-endian order and NLEN its complement, as deflate requires.
  QByteArray stream = QByteArray::fromHex("7801") + char(0) + char(10) + char(0) + char(~10) + char(~0);
  // After the first row's 10 bytes comes a final stored block's header with LEN 10 but no NLEN and
  // no data, so the stream breaks just before the second row.
  return stream + first + char(1) + char(10) + char(0);
}

// NoIend cuts exactly IEND's 12 bytes of length, type and CRC. MoreDataThanRows puts 5000 extra
// bytes after the two rows, and they are ignored. GarbageAfterFirstRow replaces the 3-byte header
// of the cut block with 0xff bytes.
INSTANTIATE_TEST_SUITE_P(
    Streams, PngDamagedStream,
    ::testing::Values(
        StreamCase{"BadCrcs",
                   [] {
                     // mid(8, 13) takes IHDR's 13 data bytes out of the finished chunk so they can
                     // be framed again with a wrong CRC. All three CRCs are wrong, yet the picture
                     // still decodes whole.
                     return signature() + chunk("IHDR", ihdr(3, 2, 8, 2).mid(8, 13), true) +
                            chunk("IDAT", zlibOf(rgbRows()), true) + chunk("IEND", {}, true);
                   },
                   "", 2},
        StreamCase{"BadAdler",
                   [] {
                     QByteArray z = zlibOf(rgbRows());
                     // The last byte belongs to the Adler-32 trailer; flipping its low bit breaks
                     // only the checksum.
                     z[z.size() - 1] = char(z.back() ^ 1);
                     return withIdat(z);
                   },
                   "", 2},
        StreamCase{"ZlibHeaderIgnored",
                   [] {
                     QByteArray z = zlibOf(rgbRows());
                     // Both header bytes are overwritten, and the expected full picture shows the
                     // reader does not depend on them.
                     z[0] = 'x';
                     z[1] = 'y';
                     return withIdat(z);
                   },
                   "", 2},
        StreamCase{"SplitOverIdats",
                   [] {
                     const QByteArray z = zlibOf(rgbRows());
                     // The stream is split after 3 bytes with an empty IDAT between the parts, and
                     // it must decode as if the parts were joined.
                     return signature() + ihdr(3, 2, 8, 2) + chunk("IDAT", z.first(3)) + chunk("IDAT", {}) +
                            chunk("IDAT", z.mid(3)) + iend();
                   },
                   "", 2},
        StreamCase{"NoIend", [] { return rgbPng().chopped(12); }, "", 2},
        StreamCase{"MoreDataThanRows", [] { return withIdat(zlibOf(rgbRows() + QByteArray(5000, '\7'))); }, "", 2},
        StreamCase{"StreamCutAfterFirstRow", [] { return withIdat(firstRowThenCut()); }, "", 1},
        StreamCase{"StreamEndsEarly", [] { return withIdat(zlibOf(rgbRows().first(10))); }, "", 1},
        StreamCase{"TreeCannotBeBuilt", [] { return withIdat(QByteArray::fromHex("789c05") + QByteArray(60, '\0')); },
                   "Error in tree creation (Static)", 0},
        StreamCase{"TextTreeCannotBeBuilt",
                   [] {
                     // The same damaged stream inside zTXt sets the message, but the picture in
                     // its own IDAT stays whole.
                     return signature() + ihdr(3, 2, 8, 2) +
                            chunk("zTXt",
                                  QByteArray("Comment\0\0", 9) + QByteArray::fromHex("789c05") + QByteArray(60, '\0')) +
                            chunk("IDAT", zlibOf(rgbRows())) + iend();
                   },
                   "Error in tree creation (Static)", 2},
        StreamCase{"ReservedBlockType", [] { return withIdat(QByteArray::fromHex("789c07000000")); }, "", 0},
        StreamCase{"GarbageAfterFirstRow", [] { return withIdat(firstRowThenCut().chopped(3) + "\xff\xff\xff"); }, "",
                   1},
        StreamCase{"HeaderOnly", [] { return withIdat(QByteArray::fromHex("789c")); }, "", 0}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// Forward filters, to build rows with every filter type from known samples.
QByteArray filterRows(const QByteArray& raw, int rowLength, int bpp, const std::vector<int>& types) {
  // Applies PNG's forward filter to each row. a is the byte bpp to the left, b the byte above and
  // c the byte above-left, each 0 outside the picture. Each output byte is the sample minus the
  // predictor, wrapped modulo 256 by the char cast. With bpp 3 and Sub, row bytes 10 20 30 40
  // become 10 20 30 30.
  QByteArray out;
  QByteArray prior(rowLength, '\0');
  for (int r = 0; r * rowLength < raw.size(); ++r) {
    const QByteArray row = raw.mid(r * rowLength, rowLength);
    // Row r uses types[r % size], so {0} filters every row with None.
    const int type = types[size_t(r) % types.size()];
    out += char(type);
    for (int i = 0; i < rowLength; ++i) {
      const int x = quint8(row[i]);
      const int a = i >= bpp ? quint8(row[i - bpp]) : 0;
      const int b = quint8(prior[i]);
      const int c = i >= bpp ? quint8(prior[i - bpp]) : 0;
      int predictor = 0;
      if (type == 1) predictor = a;
      if (type == 2) predictor = b;
      if (type == 3) predictor = (a + b) / 2;
      if (type == 4) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        // Ties go to a, then b, then c, the order Paeth defines.
        predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      }
      out += char(x - predictor);
    }
    // The next row predicts from this row's raw bytes, not the filtered ones.
    prior = row;
  }
  return out;
}

struct FilterCase {
  const char* name;
  int depth;
  int colorType;
  int samplesPerPixel;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.name;
}

class PngFilters : public ::testing::TestWithParam<FilterCase> {};

// Random samples, rows filtered None, Sub, Up, Average, Paeth in turn (and the first row with each):
// the decoded picture is the same as from unfiltered rows.
TEST_P(PngFilters, EveryFilterGivesTheUnfilteredPixels) {
  const FilterCase& c = GetParam();
  // Odd sides: at depths below 8 the last byte of a row holds padding bits, and 11 rows give Up
  // and Average a long chain of earlier rows.
  const int width = 13;
  const int height = 11;
  const int bits = c.depth * c.samplesPerPixel;
  // Bytes per row, rounded up: Grey1 has 13 bits and so 2 bytes, while Rgb16 has 13 × 48 bits and
  // so 78 bytes.
  const int rowLength = (width * bits + 7) / 8;
  // Filters work on whole bytes, so depths below 8 bits use a distance of 1; Rgb16 uses 6.
  const int bpp = qMax(1, bits / 8);
  // A fixed seed keeps the samples the same on every run.
  std::mt19937 random(7);
  QByteArray raw(rowLength * height, '\0');
  for (char& b : raw) b = char(random());
  QByteArray palette;
  // 256 entries, so every random index is in range at any depth. right(6) keeps the last six hex
  // digits once the value outgrows them, and rightJustified pads shorter ones.
  for (int i = 0; i < 256; ++i)
    palette += QByteArray::fromHex(QByteArray::number(i * 0x010203 + 0x405060, 16).right(6).rightJustified(6, '0'));
  const QByteArray extra = c.colorType == 3 ? chunk("PLTE", palette) : QByteArray();
  // The baseline uses filter None on every row.
  const DecodedPng plain =
      decodePng(simplePng(width, height, c.depth, c.colorType, filterRows(raw, rowLength, bpp, {0}), extra));
  ASSERT_EQ(plain.error, PngError::None);
  for (int first = 0; first < 5; ++first) {
    std::vector<int> types;
    // Row r gets type (first + r) % 5.
    for (int t = 0; t < 5; ++t) types.push_back((first + t) % 5);
    const DecodedPng filtered =
        decodePng(simplePng(width, height, c.depth, c.colorType, filterRows(raw, rowLength, bpp, types), extra));
    ASSERT_EQ(filtered.error, PngError::None);
    EXPECT_EQ(filtered.image, plain.image) << "first row filter " << first;
  }
}

// Depths below 8 cover packed samples; the 16-bit cases use two-byte samples and filter distances
// up to 8 bytes for Rgba16.
INSTANTIATE_TEST_SUITE_P(Depths, PngFilters,
                         ::testing::Values(FilterCase{"Grey1", 1, 0, 1}, FilterCase{"Grey2", 2, 0, 1},
                                           FilterCase{"Palette4", 4, 3, 1}, FilterCase{"Grey8", 8, 0, 1},
                                           FilterCase{"GreyAlpha8", 8, 4, 2}, FilterCase{"Rgb8", 8, 2, 3},
                                           FilterCase{"Rgba8", 8, 6, 4}, FilterCase{"GreyAlpha16", 16, 4, 2},
                                           FilterCase{"Rgb16", 16, 2, 3}, FilterCase{"Rgba16", 16, 6, 4}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(PngFilters, UnknownFilterTypeLeavesTheRowAsStored) {
  QByteArray rows = rgbRows();
  // Filter type 9 does not exist. The test expects the stored bytes to be used unchanged, which
  // here gives the same result as filter 0.
  rows[0] = 9;
  const DecodedPng decoded = decodePng(simplePng(3, 2, 8, 2, rows));
  ASSERT_EQ(decoded.error, PngError::None);
  EXPECT_EQ(decoded.image, rgbPixels());
}

// Sample rules: one pixel row each, decoded with alpha and tRNS honoured.
struct SampleCase {
  const char* name;
  int depth;
  int colorType;
  QByteArray row;    // filter byte and samples
  QByteArray extra;  // PLTE, tRNS
  std::vector<QRgb> pixels;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
  *os << c.name;
}

class PngSamples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(PngSamples, ConvertToTheseColours) {
  const SampleCase& c = GetParam();
  // The number of expected pixels sets the width, so a case's row must hold exactly that many
  // samples plus padding.
  const quint32 width = quint32(c.pixels.size());
  const DecodedPng decoded = decodePng(simplePng(width, 1, c.depth, c.colorType, c.row, c.extra));
  ASSERT_EQ(decoded.error, PngError::None);
  ASSERT_EQ(decoded.image.width(), int(width));
  for (quint32 x = 0; x < width; ++x) {
    EXPECT_EQ(decoded.image.pixel(int(x), 0), c.pixels[x])
        << "pixel " << x << std::hex << " got " << decoded.image.pixel(int(x), 0);
  }
}

// Four entries: red, green, blue and grey 128, so index 3 is the last valid one.
const QByteArray kPalette = chunk("PLTE", QByteArray::fromHex("ff0000 00ff00 0000ff 808080"));

// Sub-byte samples are read from the high bits first and widened to 8 bits: in 1b (00 01 10 11),
// level 2 gives 170, that is 2 × 85. Grey and RGB tRNS keys are compared at full 16-bit precision,
// so 0x1235 stays opaque though its high byte matches, and a key of 256 matches no 8-bit sample. A
// short palette tRNS leaves later entries opaque, and an index past the palette gives opaque
// black.
INSTANTIATE_TEST_SUITE_P(
    Rules, PngSamples,
    ::testing::Values(
        SampleCase{"Grey1Ramp",
                   1,
                   0,
                   QByteArray::fromHex("00a0"),
                   {},
                   {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)}},
        SampleCase{"Grey2Widened",
                   2,
                   0,
                   QByteArray::fromHex("001b"),
                   {},
                   {qRgb(0, 0, 0), qRgb(85, 85, 85), qRgb(170, 170, 170), qRgb(255, 255, 255)}},
        SampleCase{"Grey4Ramp", 4, 0, QByteArray::fromHex("000f"), {}, {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        SampleCase{"Grey16HighByte",
                   16,
                   0,
                   QByteArray::fromHex("0012ff34ff"),
                   {},
                   {qRgb(0x12, 0x12, 0x12), qRgb(0x34, 0x34, 0x34)}},
        SampleCase{"Grey16TrnsOneLevelOnly",
                   16,
                   0,
                   QByteArray::fromHex("00123412351234"),
                   chunk("tRNS", be16(0x1234)),
                   {qRgba(0x12, 0x12, 0x12, 0), qRgb(0x12, 0x12, 0x12), qRgba(0x12, 0x12, 0x12, 0)}},
        SampleCase{"Grey2TrnsOneLevel",
                   2,
                   0,
                   QByteArray::fromHex("001b"),
                   chunk("tRNS", be16(2)),
                   {qRgb(0, 0, 0), qRgb(85, 85, 85), qRgba(170, 170, 170, 0), qRgb(255, 255, 255)}},
        SampleCase{"Grey8TrnsOutOfRange",
                   8,
                   0,
                   QByteArray::fromHex("0000ff"),
                   chunk("tRNS", be16(256)),
                   {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        SampleCase{"RgbTrnsOneColour",
                   8,
                   2,
                   QByteArray::fromHex("00 0a0b0c 0a0b0d"),
                   chunk("tRNS", be16(10) + be16(11) + be16(12)),
                   {qRgba(10, 11, 12, 0), qRgb(10, 11, 13)}},
        SampleCase{"Rgb16TrnsFullPrecision",
                   16,
                   2,
                   QByteArray::fromHex("00 0a010b020c03 0a010b020c04"),
                   chunk("tRNS", be16(0x0a01) + be16(0x0b02) + be16(0x0c03)),
                   {qRgba(10, 11, 12, 0), qRgb(10, 11, 12)}},
        SampleCase{
            "Rgba16HighBytes", 16, 6, QByteArray::fromHex("00 12ff34ff56ff80ff"), {}, {qRgba(0x12, 0x34, 0x56, 0x80)}},
        SampleCase{"GreyAlpha8", 8, 4, QByteArray::fromHex("00 4080"), {}, {qRgba(0x40, 0x40, 0x40, 0x80)}},
        SampleCase{"GreyAlpha16", 16, 4, QByteArray::fromHex("00 40ff80ff"), {}, {qRgba(0x40, 0x40, 0x40, 0x80)}},
        SampleCase{"PaletteShortTrnsRestOpaque",
                   8,
                   3,
                   QByteArray::fromHex("0000010203"),
                   kPalette + chunk("tRNS", QByteArray::fromHex("0080")),
                   {qRgba(255, 0, 0, 0), qRgba(0, 255, 0, 0x80), qRgb(0, 0, 255), qRgb(128, 128, 128)}},
        SampleCase{"Palette2Bits",
                   2,
                   3,
                   QByteArray::fromHex("001b"),
                   kPalette,
                   {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(128, 128, 128)}},
        SampleCase{"PaletteIndexPastTheEnd",
                   8,
                   3,
                   QByteArray::fromHex("0003fe"),
                   kPalette,
                   {qRgb(128, 128, 128), qRgb(0, 0, 0)}}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST(PngOptions, WithoutAlphaOrTransThePictureIsOpaque) {
  const QByteArray rgba = simplePng(1, 1, 8, 6, QByteArray::fromHex("00 10203040"));
  const QByteArray keyed =
      simplePng(1, 1, 8, 2, QByteArray::fromHex("00 0a0b0c"), chunk("tRNS", be16(10) + be16(11) + be16(12)));
  // The first option governs the alpha channel: with it off, an RGBA file comes out opaque in
  // Format_RGB32.
  EXPECT_EQ(decodePng(rgba, {false, true}).image.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(decodePng(rgba, {false, true}).image.format(), QImage::Format_RGB32);
  // The second option governs tRNS: with it off, the keyed colour stays opaque.
  EXPECT_EQ(decodePng(keyed, {true, false}).image.pixel(0, 0), qRgb(10, 11, 12));
  EXPECT_EQ(decodePng(keyed, {true, true}).image.pixel(0, 0), qRgba(10, 11, 12, 0));
}

struct BkgdCase {
  const char* name;
  int depth;
  int colorType;
  QByteArray bkgd;
  quint32 colour;  // 0x00BBGGRR
};

void PrintTo(const BkgdCase& c, std::ostream* os) {
  *os << c.name;
}

class PngBkgd : public ::testing::TestWithParam<BkgdCase> {};

TEST_P(PngBkgd, BecomesThisColour) {
  const BkgdCase& c = GetParam();
  const PngHeader header{1, 1, c.depth, c.colorType, 0, 0, 0};
  // Two palette entries, ff0000 and 102030, so index 1 gives 0x302010 in BBGGRR order and index 2
  // is past the end.
  EXPECT_EQ(backgroundColour(header, c.bkgd, QByteArray::fromHex("ff0000 102030")), c.colour);
}

// A 2-bit grey of 2 widens to 0xaa, as image samples do, and 16-bit channels of 65535 and 32768
// give 0xff and 0x80. A value outside the depth's range, a chunk too short for its colour type, or
// a depth no PNG allows gives 0.
INSTANTIATE_TEST_SUITE_P(
    Types, PngBkgd,
    ::testing::Values(BkgdCase{"Grey2Ramp", 2, 0, be16(2), 0xaaaaaa}, BkgdCase{"Grey8", 8, 0, be16(0x40), 0x404040},
                      BkgdCase{"Grey8OutOfRange", 8, 0, be16(300), 0},
                      BkgdCase{"Grey16HighByte", 16, 4, be16(0xabcd), 0xababab},
                      BkgdCase{"Rgb16Scaled", 16, 2, be16(65535) + be16(32768) + be16(0), 0x0080ff},
                      BkgdCase{"Rgb8", 8, 6, be16(1) + be16(2) + be16(3), 0x030201},
                      BkgdCase{"PaletteEntry", 8, 3, QByteArray(1, '\1'), 0x302010},
                      BkgdCase{"PalettePastTheEnd", 8, 3, QByteArray(1, '\2'), 0},
                      BkgdCase{"TooShort", 8, 2, be16(1), 0}, BkgdCase{"GreyDepth0", 0, 0, be16(0), 0},
                      BkgdCase{"RgbDepth0", 0, 2, be16(0) + be16(0) + be16(0), 0},
                      BkgdCase{"GreyDepth200", 200, 0, be16(1), 0}),
    [](const ::testing::TestParamInfo<BkgdCase>& info) { return std::string(info.param.name); });

TEST(PngInformation, ChunksAreReported) {
  // tIME holds a two-byte year followed by month, day, hour, minute and second. first(7) drops the
  // extra zero byte, and the loader shows day.month.year.
  QByteArray time = be16(2024);
  time += QByteArray::fromHex("030507080900");
  const QByteArray file = signature() + ihdr(3, 2, 8, 2) + chunk("gAMA", be32(45455)) + chunk("tIME", time.first(7)) +
                          chunk("tEXt", QByteArray("Title\0Hello", 11)) + chunk("pHYs", QByteArray(9, '\1')) +
                          chunk("zTXt", QByteArray("Comment\0\0", 9) + zlibOf("compressed words")) +
                          chunk("tEXt", QByteArray("Author\0Me", 9)) + chunk("bKGD", be16(1) + be16(2) + be16(3)) +
                          chunk("IDAT", zlibOf(rgbRows())) + iend();
  cLoadPNG loader;
  loader.openPNGData(file);
  EXPECT_EQ(loader.errorNumber(), 0);
  EXPECT_EQ(loader.width(), 3);
  EXPECT_EQ(loader.height(), 2);
  EXPECT_EQ(loader.bitdepht(), 8);
  EXPECT_EQ(loader.colorType(), 2);
  EXPECT_EQ(loader.interlacing(), 0);
  EXPECT_FALSE(loader.haveAlpha());
  EXPECT_FALSE(loader.haveTransparence());
  // The gAMA value is reported as stored, not divided.
  EXPECT_EQ(loader.gama(), 45455u);
  EXPECT_EQ(loader.modiTime(), QStringLiteral("05.03.2024 07:08:09"));
  // Each tEXt adds keyword, zero, text, zero, in file order.
  EXPECT_EQ(loader.text(), QByteArray("Title\0Hello\0Author\0Me\0", 22));
  // zTXt loses its compression-method byte, and its text comes back inflated.
  EXPECT_EQ(loader.zText(), QByteArray("Comment\0compressed words\0", 25));
  EXPECT_TRUE(loader.hasBKGDChunk());
  // bKGD red 1, green 2, blue 3, packed as 0x00BBGGRR.
  EXPECT_EQ(loader.bkgdColor(), 0x030201u);
}

// Compositing and drawing as the editor calls it.
QByteArray halfBlackPng() {
  // Two RGBA pixels: black at alpha 0x80 = 128, and red at alpha 0, fully clear.
  return simplePng(2, 1, 8, 6, QByteArray::fromHex("00 00000080 ff000000"));
}

TEST(PngCompositing, HalfAlphaBlackOverWhiteIs127) {
  // Alpha 255 keeps the foreground and 0 the background; black at half alpha over 255 gives 127.
  EXPECT_EQ(blendChannel(0, 255, 128), 127);
  EXPECT_EQ(blendChannel(200, 100, 255), 200);
  EXPECT_EQ(blendChannel(200, 100, 0), 100);
  EXPECT_EQ(blendChannel(255, 255, 1), 255);
  QImage white(4, 4, QImage::Format_RGB32);
  white.fill(Qt::white);
  cLoadPNG loader;
  loader.setOntoPicture(&white);
  loader.openPNGData(halfBlackPng());
  ASSERT_EQ(loader.errorNumber(), 0);
  // The 2 × 1 picture replaces the 4 × 4 target's size, and the clear pixel shows white.
  ASSERT_EQ(white.size(), QSize(2, 1));
  EXPECT_EQ(white.pixel(0, 0), qRgb(127, 127, 127));
  EXPECT_EQ(white.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(PngCompositing, BackgroundShowsThroughAtThePosition) {
  QImage background(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    // Each background pixel encodes its position: red x × 10, green y × 10, blue 200.
    for (int x = 0; x < 4; ++x) background.setPixel(x, y, qRgb(x * 10, y * 10, 200));
  }
  QImage target;
  cLoadPNG loader;
  loader.setPicBox(&target);
  loader.setBackgroundPicture(&background);
  loader.setAlpha(true);
  loader.setToBkgrnd(false, 2, 1);
  loader.openPNGData(halfBlackPng());
  ASSERT_EQ(loader.errorNumber(), 0);
  // The target takes the picture's size; the picture is drawn at (2, 1) of it, so none of it shows.
  ASSERT_EQ(target.size(), QSize(2, 1));
  EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(1, 0), qRgb(255, 255, 255));
  // Stretched, the target keeps its size and the picture fills it; the background is read at (0, 0).
  QImage big(4, 2, QImage::Format_RGB32);
  loader.setPicBox(&big);
  loader.setToBkgrnd(true, 0, 0);
  loader.openPNGData(halfBlackPng());
  ASSERT_EQ(big.size(), QSize(4, 2));
  // Stretching 2 × 1 to 4 × 2 makes columns 0 and 1 repeat the half-black pixel over background
  // (0, 0). Columns 2 and 3 repeat the clear one, which shows background (1, 0) = (10, 0, 200).
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(big.pixel(1, y), qRgb(0, 0, blendChannel(0, 200, 128)));
    EXPECT_EQ(big.pixel(2, y), qRgb(10, 0, 200));
  }
  // compositeOver reads the background from (2, 1) on: (20, 10, 200) under the half-black pixel
  // and (30, 10, 200) through the clear one.
  const QImage over = compositeOver(decodePng(halfBlackPng()).image, background, QPoint(2, 1));
  EXPECT_EQ(over.pixel(0, 0), qRgb(blendChannel(0, 20, 128), blendChannel(0, 10, 128), blendChannel(0, 200, 128)));
  EXPECT_EQ(over.pixel(1, 0), qRgb(30, 10, 200));
}

TEST(PngCompositing, SmallBackgroundGrowsToTakeThePicture) {
  QImage background(1, 1, QImage::Format_RGB32);
  background.fill(Qt::red);
  QImage target;
  cLoadPNG loader;
  loader.setPicBox(&target);
  loader.setBackgroundPicture(&background);
  loader.setAlpha(true);
  loader.setToBkgrnd(false, 0, 0);
  loader.openPNGData(halfBlackPng());
  // The 1 × 1 background is enlarged to cover the 2 × 1 picture and keeps its red at (0, 0).
  EXPECT_GE(background.width(), 2);
  EXPECT_EQ(background.pixel(0, 0), qRgb(255, 0, 0));
  // Half black over red gives 127 red with no green or blue.
  EXPECT_EQ(target.pixel(0, 0), qRgb(blendChannel(0, 255, 128), 0, 0));
  // The clear pixel shows whatever the enlarged background holds at (1, 0).
  EXPECT_EQ(target.pixel(1, 0), background.pixel(1, 0));
}

struct SolidCase {
  const char* name;
  bool ownOn;
  quint32 own;
  QByteArray bkgd;
  QRgb seen;  // what a fully clear pixel shows
};

void PrintTo(const SolidCase& c, std::ostream* os) {
  *os << c.name;
}

class PngSolidBackground : public ::testing::TestWithParam<SolidCase> {};

TEST_P(PngSolidBackground, WithoutABackgroundPicture) {
  const SolidCase& c = GetParam();
  // One white pixel at alpha 0, so the target shows only the chosen background colour.
  const QByteArray file = simplePng(1, 1, 8, 6, QByteArray::fromHex("00 ffffff00"),
                                    c.bkgd.isEmpty() ? QByteArray() : chunk("bKGD", c.bkgd));
  QImage target;
  cLoadPNG loader;
  loader.setPicBox(&target);
  loader.setAlpha(true);
  loader.setOwnBkgndColor(c.ownOn, c.own);
  loader.openPNGData(file);
  ASSERT_EQ(loader.errorNumber(), 0);
  EXPECT_EQ(target.pixel(0, 0), c.seen);
}

// own is 0x00BBGGRR like bkgdColor, so 0x00ff0000 is blue. An own colour of 0 counts as unset and
// falls back to bKGD, and with neither source the clear pixel shows black.
INSTANTIATE_TEST_SUITE_P(
    Choices, PngSolidBackground,
    ::testing::Values(SolidCase{"OwnColour", true, 0x00ff0000, be16(1) + be16(2) + be16(3), qRgb(0, 0, 255)},
                      SolidCase{"OwnColourZeroMeansBkgd", true, 0, be16(1) + be16(2) + be16(3), qRgb(1, 2, 3)},
                      SolidCase{"OwnColourOffMeansBkgd", false, 0x00ff0000, be16(1) + be16(2) + be16(3), qRgb(1, 2, 3)},
                      SolidCase{"NothingMeansBlack", false, 0, {}, qRgb(0, 0, 0)}),
    [](const ::testing::TestParamInfo<SolidCase>& info) { return std::string(info.param.name); });

TEST(PngDrawing, StampIsBlendedInPlaceAndClipped) {
  QImage target(3, 3, QImage::Format_RGB32);
  target.fill(Qt::white);
  const QImage stamp = decodePng(halfBlackPng()).image;
  // At (2, 1) the half-black pixel lands in the target's last column, and the clear one falls
  // outside and is clipped.
  drawComposited(target, QPoint(2, 1), stamp);
  EXPECT_EQ(target.pixel(2, 1), qRgb(127, 127, 127));
  EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255));
  // At x = -1 the half-black pixel is clipped, and the clear one covers (0, 0).
  drawComposited(target, QPoint(-1, 0), stamp);
  EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));  // the clear pixel of the stamp
  drawComposited(target, QPoint(5, 5), stamp);         // outside: nothing happens
  EXPECT_EQ(target.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(PngFile, OpensFromDiskAndRefusesWhatIsNotThere) {
  QTemporaryDir dir;
  // A non-ASCII file name, so the path must reach the file system intact.
  const QString path = dir.filePath(QStringLiteral("图.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(rgbPng());
  file.close();
  QImage target;
  cLoadPNG loader;
  loader.setPicBox(&target);
  loader.openPNG(path);
  EXPECT_EQ(loader.errorNumber(), 0);
  EXPECT_EQ(target, rgbPixels());
  loader.openPNG(dir.filePath(QStringLiteral("missing.png")));
  // A file that does not exist and a folder both give error 1.
  EXPECT_EQ(loader.errorNumber(), 1);
  loader.openPNG(dir.path());
  EXPECT_EQ(loader.errorNumber(), 1);
}

}  // namespace
}  // namespace pictoly::png
