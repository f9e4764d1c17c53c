/*
 * Tests ToolOptions and the colour helpers. Colours are ints with red in the low byte, while hex
 * strings and readouts run red, green, blue. Swapping and restoring colours write through Settings
 * and fire its change callbacks, and widths are clamped to per-box limits on both read and write.
 * A line style other than solid pins its width to 1, and a style index out of range reads as the
 * default and is not stored.
 */
#include "editor/tools/BgrColor.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>

using namespace pictoly;
using pictoly::test::ToolWorld;

namespace {

struct HexCase {
  int bgr;
  const char* hex;
  int red, green, blue;
};

class HexRgbTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexRgbTest, DigitsRunRedGreenBlue) {
  // 0x0A0B0C has low byte 0x0C, so red is 12 and the hex reads 0C0B0A; 0x10 is red 16, hex 100000.
  // The last check round-trips the value through the colour conversion.
  const HexCase& c = GetParam();
  const HexRgb rgb = getHexRGBColor(c.bgr);
  EXPECT_EQ(rgb.hex, QString::fromLatin1(c.hex));
  EXPECT_EQ(rgb.red, c.red);
  EXPECT_EQ(rgb.green, c.green);
  EXPECT_EQ(rgb.blue, c.blue);
  EXPECT_EQ(colorToBgr(bgrToColor(c.bgr)), c.bgr);
}

INSTANTIATE_TEST_SUITE_P(Colours, HexRgbTest,
                         testing::Values(HexCase{255, "FF0000", 255, 0, 0}, HexCase{0, "000000", 0, 0, 0},
                                         HexCase{0xFFFFFF, "FFFFFF", 255, 255, 255},
                                         HexCase{0x0A0B0C, "0C0B0A", 12, 11, 10},
                                         HexCase{0x00FF00, "00FF00", 0, 255, 0}, HexCase{0x10, "100000", 16, 0, 0}));

TEST(SwatchTexts, ReadOutWithFullWidthSpace) {
  EXPECT_EQ(foregroundSwatchToolTip(255), QStringLiteral("前景颜色 Hex:#FF0000\u3000(R:255 G:0 B:0)"));
  EXPECT_EQ(backgroundSwatchToolTip(0xFFFFFF), QStringLiteral("背景颜色 Hex:#FFFFFF\u3000(R:255 G:255 B:255)"));
  // 0x804020 gives red 0x20 = 32, green 0x40 = 64 and blue 0x80 = 128; a full-width space
  // separates the hex from the channel values.
  EXPECT_EQ(colorReadout(0x804020), QStringLiteral("Hex:#204080\u3000(R:32 G:64 B:128)"));
}

TEST(ToolColours, DefaultsSwapAndDefaultButton) {
  ToolWorld world;
  EXPECT_EQ(world.options.foreColor(), 0);
  EXPECT_EQ(world.options.backColor(), 0xFFFFFF);

  world.options.setForeColor(0x123456);
  world.options.setBackColor(0xABCDEF);
  int foreWrites = 0;
  int backWrites = 0;
  // The callbacks are hooked after the initial writes, so only the two swaps count, each writing
  // both keys once.
  world.settings.onChange("edForeColor", &world.options, [&] { ++foreWrites; });
  world.settings.onChange("edBackColor", &world.options, [&] { ++backWrites; });

  world.options.swapColors();
  EXPECT_EQ(world.options.foreColor(), 0xABCDEF);
  EXPECT_EQ(world.options.backColor(), 0x123456);
  world.options.swapColors();
  EXPECT_EQ(world.options.foreColor(), 0x123456);
  EXPECT_EQ(world.options.backColor(), 0xABCDEF);
  EXPECT_EQ(foreWrites, 2);
  EXPECT_EQ(backWrites, 2);

  // Restoring the defaults gives black on white and writes both colours back to settings.
  world.options.setDefaultColors();
  EXPECT_EQ(world.options.foreColor(), 0);
  EXPECT_EQ(world.options.backColor(), 0xFFFFFF);
  EXPECT_EQ(world.settings.intValue(keys::edBackColor), 0xFFFFFF);
}

struct WidthCase {
  WidthBox box;
  int stored;
  int set;
  int expected;
};

class WidthLimitTest : public testing::TestWithParam<WidthCase> {};

TEST_P(WidthLimitTest, ClampedOnWriteAndOnRead) {
  const WidthCase& c = GetParam();
  ToolWorld world;
  // keys::rbw is indexed in WidthBox order.
  const IntKey key = keys::rbw.at(static_cast<size_t>(c.box));
  world.settings.setInt(key, c.stored);
  // A stored value outside the limits reads clamped: Brush 75 reads 20, SprayDensity -3 reads 1
  // and 500 reads 100, while Rect allows 0. setWidth clamps the same way and stores the clamped
  // value.
  EXPECT_EQ(world.options.width(c.box), std::clamp(c.stored, widthLimits(c.box).low, widthLimits(c.box).high));
  world.options.setWidth(c.box, c.set);
  EXPECT_EQ(world.options.width(c.box), c.expected);
  EXPECT_EQ(world.settings.intValue(key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, WidthLimitTest,
                         testing::Values(WidthCase{WidthBox::Line, 0, 0, 1}, WidthCase{WidthBox::Brush, 75, 75, 20},
                                         WidthCase{WidthBox::SprayDensity, -3, 0, 1},
                                         WidthCase{WidthBox::SprayDensity, 500, 100, 100},
                                         WidthCase{WidthBox::Rect, -1, 0, 0}, WidthCase{WidthBox::Oval, 2, 51, 50},
                                         WidthCase{WidthBox::Eraser, 5, 50, 50}, WidthCase{WidthBox::Arrow, 99, 7, 7}));

TEST(WidthDefaults, AsTheCatalogueHasThem) {
  ToolWorld world;
  // Defaults listed in WidthBox order.
  const std::array<int, kWidthBoxCount> defaults{2, 2, 2, 2, 5, 5, 20, 10, 2};
  for (int i = 0; i < kWidthBoxCount; ++i) EXPECT_EQ(world.options.width(static_cast<WidthBox>(i)), defaults[i]) << i;
}

class LineStyleWidthTest : public testing::TestWithParam<std::pair<StyleChoice, WidthBox>> {};

TEST_P(LineStyleWidthTest, OnlySolidTakesAWidth) {
  const auto [style, box] = GetParam();
  ToolWorld world;
  world.options.setWidth(box, 9);
  // A dashed style forces width 1 and stores it; returning to solid keeps 1 rather than the 9 set
  // before.
  world.options.setStyle(style, 2);  // dashed
  EXPECT_FALSE(world.options.widthEditable(box));
  EXPECT_EQ(world.options.width(box), 1);
  EXPECT_EQ(world.settings.intValue(keys::rbw.at(static_cast<size_t>(box))), 1);
  world.options.setStyle(style, kSolidLine);
  EXPECT_TRUE(world.options.widthEditable(box));
  EXPECT_EQ(world.options.width(box), 1);
}

INSTANTIATE_TEST_SUITE_P(LineAndArrow, LineStyleWidthTest,
                         testing::Values(std::pair{StyleChoice::LineStyle, WidthBox::Line},
                                         std::pair{StyleChoice::ArrowLineStyle, WidthBox::Arrow}));

TEST(StyleChoices, OutOfRangeReadsAsDefaultAndIsNotStored) {
  ToolWorld world;
  // Line style 0 is out of range and reads as solid, and rectangle style 7 reads 0. Brush shape 2
  // is refused, so the stored 0 stays, while selection shape 2 is accepted.
  world.settings.setInt(keys::SLSIdx, 0);
  EXPECT_EQ(world.options.style(StyleChoice::LineStyle), kSolidLine);
  world.settings.setInt(keys::RSIdx, 7);
  EXPECT_EQ(world.options.style(StyleChoice::RectStyle), 0);
  world.options.setStyle(StyleChoice::BrushShape, 2);
  EXPECT_EQ(world.settings.intValue(keys::BSIdx), 0);
  world.options.setStyle(StyleChoice::SelectionShape, 2);
  EXPECT_EQ(world.settings.intValue(keys::GSIdx), 2);
  // Another line style than solid leaves a width of another tool alone.
  world.options.setWidth(WidthBox::Rect, 7);
  world.options.setStyle(StyleChoice::LineStyle, 4);
  EXPECT_EQ(world.options.width(WidthBox::Rect), 7);
  EXPECT_EQ(world.options.width(WidthBox::Arrow), 2);
}

}  // namespace
