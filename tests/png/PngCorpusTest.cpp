// Every file of the PNG corpus decodes to libpng's pixels (libpng expands to 8-bit RGBA with the high byte
// of 16-bit samples and tRNS as alpha); a file libpng refuses is refused too.
#include <png.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <csetjmp>
#include <vector>

#include "png/PngComposite.h"
#include "png/PngDecoder.h"
#include "png/cLoadPNG.h"

namespace pictoly::png {
namespace {

// What libpng made of a file: the header as stored, before any transformation, and the expanded
// pixels, four bytes each, row by row. ok is false when libpng refused the file.
struct Reference {
  bool ok = false;
  quint32 width = 0;
  quint32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  int interlace = 0;
  std::vector<png_byte> rgba;
};

// Feeds libpng from memory; pos is the next byte to hand out.
struct Reader {
  QByteArray bytes;
  qsizetype pos = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error jumps back to the setjmp in decodeWithLibpng, so a truncated file counts as refused.
  if (qsizetype(length) > reader->bytes.size() - reader->pos) png_error(png, "read past the end");
  std::memcpy(out, reader->bytes.constData() + reader->pos, length);
  reader->pos += qsizetype(length);
}

// Warnings are dropped; only errors end a decode.
void silentWarning(png_structp, png_const_charp) {}

// libpng with the transformations that match the reader's sample rules, no gamma.
Reference decodeWithLibpng(const QByteArray& bytes) {
  Reference ref;
  Reader reader{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, silentWarning);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // Every png_error after this point returns here with a nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ref.ok = false;
    return ref;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  // The header fields are read before the transformations are set, so they describe the file
  // rather than the expanded output.
  png_read_info(png, info);
  ref.width = png_get_image_width(png, info);
  ref.height = png_get_image_height(png, info);
  ref.bitDepth = png_get_bit_depth(png, info);
  ref.colorType = png_get_color_type(png, info);
  ref.interlace = png_get_interlace_type(png, info);
  // Palette becomes RGB, low grey depths widen to 8 bits and tRNS becomes alpha. The next calls
  // keep the high byte of 16-bit samples, copy grey into RGB and add an opaque alpha where none
  // exists, so every pixel comes out as four bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Makes png_read_image deinterlace Adam7 files into whole rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  ref.rgba.resize(size_t(ref.width) * ref.height * 4);
  // Row pointers into the one buffer, width × 4 bytes apart.
  for (quint32 y = 0; y < ref.height; ++y) rows.push_back(ref.rgba.data() + size_t(y) * ref.width * 4);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  ref.ok = true;
  return ref;
}

QString corpusFolder() {
  return QStringLiteral(PICTOLY_PNG_CORPUS);
}

std::vector<std::string> corpusFiles() {
  std::vector<std::string> names;
  for (const QString& name : QDir(corpusFolder()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    names.push_back(name.toStdString());
  }
  // A single empty name keeps the suite from having no instances; the tests turn it into a skip.
  if (names.empty()) names.push_back("");  // reported as skipped
  return names;
}

QByteArray readCorpusFile(const std::string& name) {
  QFile file(corpusFolder() + u'/' + QString::fromStdString(name));
  // A file that cannot be opened comes back empty, which the first test's assertion refuses.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PngCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(PngCorpus, DecodesToTheReferencePixels) {
  if (GetParam().empty()) GTEST_SKIP() << "no PNG corpus at " << PICTOLY_PNG_CORPUS;
  const QByteArray bytes = readCorpusFile(GetParam());
  ASSERT_FALSE(bytes.isEmpty());
  const Reference ref = decodeWithLibpng(bytes);
  const DecodedPng ours = decodePng(bytes);
  // Any error code is accepted here; only the refusal itself must match libpng.
  if (!ref.ok) {
    EXPECT_NE(ours.error, PngError::None) << "libpng refuses this file";
    return;
  }
  ASSERT_EQ(ours.error, PngError::None);
  EXPECT_EQ(ours.header.width, ref.width);
  EXPECT_EQ(ours.header.height, ref.height);
  EXPECT_EQ(ours.header.bitDepth, ref.bitDepth);
  EXPECT_EQ(ours.header.colorType, ref.colorType);
  EXPECT_EQ(ours.header.interlacing, ref.interlace);
  const QImage argb = ours.image.convertToFormat(QImage::Format_ARGB32);
  int wrong = 0;
  for (quint32 y = 0; y < ref.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(int(y)));
    for (quint32 x = 0; x < ref.width; ++x) {
      const png_byte* p = ref.rgba.data() + (size_t(y) * ref.width + x) * 4;
      const QRgb expected = qRgba(p[0], p[1], p[2], p[3]);
      // The post-increment counts every wrong pixel but reports only the first five; the total is
      // checked after the loops.
      if (line[x] != expected && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << line[x] << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// As the editor calls it: target and background the same white picture, alpha and tRNS on.
TEST_P(PngCorpus, DrawsOverWhiteAsLibpngComposited) {
  if (GetParam().empty()) GTEST_SKIP() << "no PNG corpus at " << PICTOLY_PNG_CORPUS;
  const QByteArray bytes = readCorpusFile(GetParam());
  const Reference ref = decodeWithLibpng(bytes);
  if (!ref.ok) GTEST_SKIP() << "libpng refuses this file";
  // The loader must resize this 1 × 1 white target to the file's sides. Each expected pixel is a
  // libpng channel blended over 255 with the libpng alpha.
  QImage picture(1, 1, QImage::Format_RGB32);
  picture.fill(Qt::white);
  cLoadPNG loader;
  loader.setOntoPicture(&picture);
  loader.openPNGData(bytes);
  ASSERT_EQ(loader.errorNumber(), 0);
  ASSERT_EQ(picture.size(), QSize(int(ref.width), int(ref.height)));
  int wrong = 0;
  for (quint32 y = 0; y < ref.height; ++y) {
    for (quint32 x = 0; x < ref.width; ++x) {
      const png_byte* p = ref.rgba.data() + (size_t(y) * ref.width + x) * 4;
      const QRgb expected =
          qRgb(blendChannel(p[0], 255, p[3]), blendChannel(p[1], 255, p[3]), blendChannel(p[2], 255, p[3]));
      if (picture.pixel(int(x), int(y)) != expected) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, PngCorpus, ::testing::ValuesIn(corpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores, so other
                           // characters become underscores; the empty placeholder is named
                           // missing.
                           std::string name = info.param.empty() ? "missing" : info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Adam7 places each pass where the non-interlaced twin has the same pixels.
TEST(PngCorpusTwins, InterlacedDecodesLikeItsTwin) {
  const QStringList interlaced =
      QDir(corpusFolder()).entryList({QStringLiteral("pngsuite-ibasn*.png")}, QDir::Files, QDir::Name);
  if (interlaced.isEmpty()) GTEST_SKIP() << "no PNG corpus at " << PICTOLY_PNG_CORPUS;
  for (const QString& name : interlaced) {
    // Each -ibasn name becomes the -basn name of its non-interlaced counterpart.
    const std::string twin = QString(name).replace(QStringLiteral("-ibasn"), QStringLiteral("-basn")).toStdString();
    const DecodedPng a = decodePng(readCorpusFile(name.toStdString()));
    const DecodedPng b = decodePng(readCorpusFile(twin));
    ASSERT_EQ(a.header.interlacing, 1) << name.toStdString();
    ASSERT_EQ(b.header.interlacing, 0) << twin;
    // Whole images must be equal, so every pass must land on the right pixels.
    EXPECT_EQ(a.image, b.image) << name.toStdString();
  }
}

}  // namespace
}  // namespace pictoly::png
