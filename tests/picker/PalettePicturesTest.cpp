/*
 * Checks the palette pictures and their helpers. It tests which pixels fall on the grid, and that
 * every palette kind has a name and a 181 x 121 picture whose every tenth column and row share the
 * colour of pixel (0, 0). It then tests which colours fill the cells of the cube, grey ramp,
 * system and continuous-tone palettes. cellColours gathers only the pixels off the grid lines, so
 * the content tests count cell colours without the grid's own colour. paletteKindOf is checked for
 * how stored numbers map to kinds, with out-of-range numbers giving the cube.
 */
#include "picker/PalettePictures.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// Adds the colour of every pixel that onPaletteGridLine does not report as a line, so grid pixels
// never reach the set; 216 cells of distinct colours give a set of size 216.
QSet<QRgb> cellColours(const QImage& picture) {
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (!onPaletteGridLine({x, y})) colours.insert(picture.pixel(x, y));
  return colours;
}

struct GridCase {
  const char* name;
  QPoint pixel;
  bool onLine;
};

class GridLines : public testing::TestWithParam<GridCase> {};

// Each case gives a pixel and whether it lies on a line, where a line is an x or y that is a
// multiple of 10: (10, 15) is on the tenth column, while (11, 19) and (9, 9) are inside cells.
TEST_P(GridLines, EveryTenthColumnAndRow) {
  EXPECT_EQ(onPaletteGridLine(GetParam().pixel), GetParam().onLine);
}

// The last argument names each instantiated case after GridCase::name in the test output;
// FarCorner (180, 120) is the last pixel of a 181 x 121 picture.
INSTANTIATE_TEST_SUITE_P(Picker, GridLines,
                         testing::Values(GridCase{"Origin", {0, 0}, true}, GridCase{"FirstColumn", {0, 5}, true},
                                         GridCase{"FirstRow", {5, 0}, true}, GridCase{"TenthColumn", {10, 15}, true},
                                         GridCase{"TwentiethRow", {15, 20}, true},
                                         GridCase{"InsideACell", {11, 19}, false},
                                         GridCase{"LastPixelOfFirstCell", {9, 9}, false},
                                         GridCase{"FarCorner", {180, 120}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class EveryPalette : public testing::TestWithParam<int> {};

// Runs once for each kind number from 0 up to kPaletteKindCount - 1; 18 cells of 9 pixels with
// lines at 0, 10, ..., 180 give the width 181, and 12 cells with lines at 0, ..., 120 give the
// height 121.
TEST_P(EveryPalette, HasItsNameAndItsGrid) {
  const auto kind = static_cast<PaletteKind>(GetParam());
  EXPECT_FALSE(paletteName(kind).isEmpty());
  const QImage picture = palettePicture(kind);
  ASSERT_EQ(picture.size(), QSize(181, 121));
  // The grid colour is read at the origin, which lies on both first lines; each ASSERT stops at
  // the first differing pixel and prints its x,y.
  const QRgb line = picture.pixel(0, 0);
  for (int x = 0; x < picture.width(); x += 10)
    for (int y = 0; y < picture.height(); ++y) ASSERT_EQ(picture.pixel(x, y), line) << x << "," << y;
  for (int y = 0; y < picture.height(); y += 10)
    for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(picture.pixel(x, y), line) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Picker, EveryPalette, testing::Range(0, kPaletteKindCount));

// Six levels per channel in steps of 51 (0, 51, ..., 255) give 6 x 6 x 6 = 216 colours; the size
// check also rules out any extra colour in the cells.
TEST(PalettePictures, TheCubeHoldsEveryWebColour) {
  const QSet<QRgb> colours = cellColours(palettePicture(PaletteKind::Cube));
  EXPECT_EQ(colours.size(), 216);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) EXPECT_TRUE(colours.contains(qRgb(r * 51, g * 51, b * 51))) << r << g << b;
}

// Samples the centre of each of the 18 x 12 cells row by row, left to right (column 3, row 1 is
// pixel (35, 15)); each must be grey and strictly brighter than the last, from black at (5, 5) to
// white.
TEST(PalettePictures, TheGreyRampRisesFromBlackToWhite) {
  const QImage picture = palettePicture(PaletteKind::GreyRamp);
  int previous = -1;
  for (int row = 0; row < 12; ++row)
    for (int column = 0; column < 18; ++column) {
      const QRgb cell = picture.pixel(column * 10 + 5, row * 10 + 5);
      EXPECT_EQ(qRed(cell), qGreen(cell));
      EXPECT_EQ(qRed(cell), qBlue(cell));
      EXPECT_GT(qRed(cell), previous);
      previous = qRed(cell);
    }
  EXPECT_EQ(picture.pixel(5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(previous, 255);
}

// Spot-checks a few entries of each system table, then the number of distinct cell colours: 20 for
// the Windows one and 16 for the Mac one.
TEST(PalettePictures, TheSystemPalettesHoldTheirTables) {
  const QSet<QRgb> windows = cellColours(palettePicture(PaletteKind::WindowsSystem));
  for (QRgb colour : {qRgb(0x80, 0, 0), qRgb(0xC0, 0xDC, 0xC0), qRgb(0xA6, 0xCA, 0xF0), qRgb(0xFF, 0xFB, 0xF0),
                      qRgb(0xA0, 0xA0, 0xA4), qRgb(0, 0xFF, 0xFF)})
    EXPECT_TRUE(windows.contains(colour)) << std::hex << colour;
  EXPECT_EQ(windows.size(), 20);

  const QSet<QRgb> mac = cellColours(palettePicture(PaletteKind::MacSystem));
  for (QRgb colour : {qRgb(0xFC, 0xF3, 0x05), qRgb(0xDD, 0x08, 0x06), qRgb(0x46, 0x00, 0xA5), qRgb(0x1F, 0xB7, 0x14)})
    EXPECT_TRUE(mac.contains(colour)) << std::hex << colour;
  EXPECT_EQ(mac.size(), 16);
}

// Unlike the cell palettes, neighbouring pixels differ, and the top at y = 1 is brighter by qGray
// than the bottom at y = 119.
TEST(PalettePictures, ContinuousTonesChangeFromPixelToPixel) {
  const QImage picture = palettePicture(PaletteKind::ContinuousTones);
  EXPECT_NE(picture.pixel(1, 1), picture.pixel(2, 1));
  EXPECT_GT(qGray(picture.pixel(1, 1)), qGray(picture.pixel(1, 119)));
}

// Numbers 3 and 4 give MacSystem and GreyRamp, while -1 and 5 give Cube.
TEST(PalettePictures, AStoredTypeOutsideTheListShowsTheCube) {
  EXPECT_EQ(paletteKindOf(-1), PaletteKind::Cube);
  EXPECT_EQ(paletteKindOf(5), PaletteKind::Cube);
  EXPECT_EQ(paletteKindOf(3), PaletteKind::MacSystem);
  EXPECT_EQ(paletteKindOf(4), PaletteKind::GreyRamp);
}

}  // namespace
