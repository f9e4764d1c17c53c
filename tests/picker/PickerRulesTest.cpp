/*
 * Checks the picker's pure rules: the hex text and tooltip of a colour, where a floating panel is
 * placed beside the pointer in a window, and which screen rectangle the picker covers. The colour
 * and placement rules are table-driven, with each case named after what it shows.
 */
#include "picker/PickerRules.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

struct ColourCase {
  const char* name;
  QRgb colour;
  const char* hex;
  const char* tooltip;
};

class ColourTexts : public testing::TestWithParam<ColourCase> {};

// The hex text is RRGGBB, two upper-case digits per channel, zero-padded (15 gives 0F), and alpha
// is dropped. The tooltip puts that text after "Hex:", then an ideographic space (U+3000), then
// the decimal channels.
TEST_P(ColourTexts, HexAndTooltip) {
  EXPECT_EQ(colourHexText(GetParam().colour), QString::fromUtf8(GetParam().hex));
  EXPECT_EQ(colourTooltipText(GetParam().colour), QString::fromUtf8(GetParam().tooltip));
}

INSTANTIATE_TEST_SUITE_P(
    Picker, ColourTexts,
    testing::Values(ColourCase{"LowValuesPadded", qRgb(0, 15, 255), "000FFF", "Hex:000FFF\u3000(R:0 G:15 B:255)"},
                    ColourCase{"RedFirst", qRgb(255, 8, 0), "FF0800", "Hex:FF0800\u3000(R:255 G:8 B:0)"},
                    ColourCase{"Black", qRgb(0, 0, 0), "000000", "Hex:000000\u3000(R:0 G:0 B:0)"},
                    ColourCase{"UpperCaseDigits", qRgb(171, 205, 239), "ABCDEF", "Hex:ABCDEF\u3000(R:171 G:205 B:239)"},
                    ColourCase{"AlphaIgnored", qRgba(1, 2, 3, 0), "010203", "Hex:010203\u3000(R:1 G:2 B:3)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlacementCase {
  const char* name;
  QPoint pointer;
  QPoint panel;
};

class FloatingPanel : public testing::TestWithParam<PlacementCase> {};

// A window of 800 x 600 and a panel of 200 x 250.
TEST_P(FloatingPanel, SitsBesideThePointerByQuarter) {
  // From the cases, the panel starts 7 pixels right of and below a pointer in the left or upper
  // half; otherwise it ends 7 pixels left of or above it. Pointer (700, 500) gives x 700 - 7 - 200
  // = 493 and y 500 - 7 - 250 = 243, and the middle (400, 300) already counts as right and lower,
  // giving (193, 43).
  EXPECT_EQ(floatingPanelPosition(GetParam().pointer, QSize(800, 600), QSize(200, 250)), GetParam().panel);
}

INSTANTIATE_TEST_SUITE_P(Picker, FloatingPanel,
                         testing::Values(PlacementCase{"UpperLeft", {100, 100}, {107, 107}},
                                         PlacementCase{"UpperRight", {700, 100}, {493, 107}},
                                         PlacementCase{"LowerLeft", {100, 500}, {107, 243}},
                                         PlacementCase{"LowerRight", {700, 500}, {493, 243}},
                                         PlacementCase{"JustLeftOfAndAboveTheMiddle", {399, 299}, {406, 306}},
                                         PlacementCase{"OnTheMiddleCountsAsRightAndLower", {400, 300}, {193, 43}},
                                         PlacementCase{"TopLeftCorner", {0, 0}, {7, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With one monitor the picker gets the primary rectangle, maximised. With several it gets the
// first rectangle in the list, here the left screen rather than the primary, and is not maximised.
// An empty list falls back to the primary rectangle.
TEST(PickerArea, OneMonitorIsThePrimaryScreenMaximisedSeveralTheFirstOfTheList) {
  const QRect primary(0, 0, 1920, 1080);
  const PickerArea one = pickerArea({primary}, primary);
  EXPECT_EQ(one.rect, primary);
  EXPECT_TRUE(one.maximised);

  const QRect left(-1280, 0, 1280, 1024);
  const PickerArea two = pickerArea({left, primary}, primary);
  EXPECT_EQ(two.rect, left);
  EXPECT_FALSE(two.maximised);

  const PickerArea none = pickerArea({}, primary);
  EXPECT_EQ(none.rect, primary);
}

}  // namespace
