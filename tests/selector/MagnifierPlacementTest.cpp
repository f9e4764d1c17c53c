/*
 * Checks the magnifier placement functions against a 1920x1080 window. It covers where each corner
 * puts the panel, the squared reach around the panel, the rule that moves the panel away from a
 * nearby pointer, the rule that moves it off a selection, and placeMagnifier, which picks between
 * the rules by situation. Each parameterised case is named after the behaviour it pins down. The
 * last test sweeps the pointer over the window and feeds each chosen corner back in as the current
 * one.
 */
#include "selector/MagnifierPlacement.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

using C = MagnifierCorner;
// At this size the corner positions below imply a 226x337 panel: 1920 - 1694 = 226 and 1080 - 743
// = 337.
const QSize kWindow(1920, 1080);

TEST(MagnifierPlacementTest, CornerPositions) {
  EXPECT_EQ(magnifierPanelPosition(C::TopLeft, kWindow), QPoint(0, 0));
  EXPECT_EQ(magnifierPanelPosition(C::TopRight, kWindow), QPoint(1694, 0));
  EXPECT_EQ(magnifierPanelPosition(C::BottomRight, kWindow), QPoint(1694, 743));
  EXPECT_EQ(magnifierPanelPosition(C::BottomLeft, kWindow), QPoint(0, 743));
}

// The twips terms are the panel's half width and half height, 113 and 168.5 pixels at 15 twips
// each. Dividing by 225 (15 squared) turns the sum into square pixels, about 44124.
TEST(MagnifierPlacementTest, ClearRadiusIsTheHalfDiagonalPlusTheTwipsMargin) {
  // (1695 twips)² + (2527.5 twips)² + 666666 square twips, in square pixels.
  EXPECT_NEAR(magnifierClearRadiusSquared(), (1695.0 * 1695.0 + 2527.5 * 2527.5 + 666666) / 225, 1e-6);
}

struct PointerCase {
  const char* name;
  C current;
  QPoint pointer;
  C expected;
};

class PointerRuleTest : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerRuleTest, JumpsAwayFromANearPointer) {
  const PointerCase& c = GetParam();
  EXPECT_EQ(applyPointerRule(c.current, c.pointer, kWindow), c.expected);
}

// These cases are checked against that radius squared of about 44124. (226, 337) lies 113 and
// 168.5 from the centre, 41161 squared, so the panel jumps even though the point is off it. (323,
// 168) gives 210² + 0.5² = 44100.25, which is inside; (324, 168) gives 44521.25, which is outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerRuleTest,
    testing::Values(PointerCase{"FarPointerKeepsTopLeft", C::TopLeft, {500, 500}, C::TopLeft},
                    PointerCase{"OnThePanelSendsTopLeftToBottomRight", C::TopLeft, {100, 100}, C::BottomRight},
                    PointerCase{"JustPastThePanelCornerStillJumps", C::TopLeft, {226, 337}, C::BottomRight},
                    // The reach is 210.76 pixels from the panel's centre (113, 168.5).
                    PointerCase{"JustInsideTheReach", C::TopLeft, {323, 168}, C::BottomRight},
                    PointerCase{"JustOutsideTheReach", C::TopLeft, {324, 168}, C::TopLeft},
                    PointerCase{"BottomRightGoesBackToTopLeft", C::BottomRight, {1900, 1060}, C::TopLeft},
                    PointerCase{"TopRightGoesToTopLeft", C::TopRight, {1800, 20}, C::TopLeft},
                    PointerCase{"TopRightStaysForAFarPointer", C::TopRight, {100, 100}, C::TopRight}),
    [](const testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// The selection is the rectangle being drawn, and anchor and pointer are its two ends. Those ends
// decide the corner when no corner is clear.
struct CornerCase {
  const char* name;
  C current;
  QRect selection;
  QPoint anchor;
  QPoint pointer;
  C expected;
};

class CornerRuleTest : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerRuleTest, KeepsTheSelectionClearOfThePanel) {
  const CornerCase& c = GetParam();
  EXPECT_EQ(applyCornerRule(c.current, c.selection, c.anchor, c.pointer, kWindow), c.expected);
}

const QRect kWhole(0, 0, 1920, 1080);

// These cases fix the search order as TopLeft, TopRight, BottomRight, BottomLeft, whatever the
// current corner. A 1800x100 strip at the top overlaps both top panels (y 0..336), so BottomRight
// wins over BottomLeft. When the whole window is selected, the panel goes to the anchor's corner,
// the one opposite the pointer.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornerRuleTest,
    testing::Values(
        CornerCase{"ClearSelectionKeepsThePanel", C::TopLeft, {400, 400, 100, 100}, {400, 400}, {499, 499}, C::TopLeft},
        CornerCase{"TakesTheFirstClearCorner", C::TopLeft, {100, 100, 300, 200}, {100, 100}, {399, 299}, C::TopRight},
        CornerCase{
            "SkipsCornersThatAreNotClear", C::TopLeft, {50, 50, 1800, 100}, {50, 50}, {1849, 149}, C::BottomRight},
        CornerCase{"SearchStartsAtTopLeftFromAnotherCorner",
                   C::BottomRight,
                   {1500, 800, 400, 200},
                   {1500, 800},
                   {1899, 999},
                   C::TopLeft},
        CornerCase{"NoneClearRightAndDown", C::TopRight, kWhole, {0, 0}, {1919, 1079}, C::TopLeft},
        CornerCase{"NoneClearRightAndUp", C::TopLeft, kWhole, {0, 1079}, {1919, 0}, C::BottomLeft},
        CornerCase{"NoneClearLeftAndDown", C::TopLeft, kWhole, {1919, 0}, {0, 1079}, C::TopRight},
        CornerCase{"NoneClearLeftAndUp", C::TopLeft, kWhole, {1919, 1079}, {0, 0}, C::BottomRight}),
    [](const testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

TEST(PlaceMagnifierTest, UsesTheRuleOfEachSituation) {
  MagnifierInput in;
  in.window = kWindow;
  in.pointer = QPoint(100, 100);
  // Only the window and pointer are set here. (100, 100) lies on the top-left panel, so the panel
  // moves to BottomRight.
  EXPECT_EQ(placeMagnifier(in), C::BottomRight) << "before the first click only the pointer counts";

  // A square whose corner is clear, while the pointer (off the square) is on the panel.
  in.situation = MagnifierSituation::Selecting;
  // The square spans x 600..900 and y 0..300, clear of the top-left panel (x 0..225). The pointer
  // (100, 300) still lies on that panel.
  in.selection = QRect(600, 0, 301, 301);
  in.anchor = QPoint(900, 0);
  in.pointer = QPoint(100, 300);
  EXPECT_EQ(placeMagnifier(in), C::TopLeft) << "without Shift the pointer is the selection's corner";
  in.shift = true;
  // With Shift the same input gives BottomRight, away from the pointer that sits on the top-left
  // panel.
  EXPECT_EQ(placeMagnifier(in), C::BottomRight);

  in = MagnifierInput{MagnifierSituation::FixedFrame,
                      C::TopLeft,
                      QRect(10, 10, 25, 25),
                      QPoint(22, 22),
                      QPoint(22, 22),
                      false,
                      kWindow};
  // The braces follow MagnifierInput's member order: situation, corner, selection, anchor,
  // pointer, shift, window. The 25x25 frame at (10, 10) overlaps the top-left panel, so the first
  // clear corner, TopRight, is taken.
  EXPECT_EQ(placeMagnifier(in), C::TopRight);
}

// Whatever the pointer does, the panel is never under it once placed.
TEST(PlaceMagnifierTest, NeverCoversThePointer) {
  const QSize window(1920, 1080);
  for (const bool selecting : {false, true}) {
    MagnifierCorner corner = C::TopLeft;
    const QPoint anchor(960, 540);
    // Steps of 37 and 53 wrap round the width and height at different rates, scattering the 401
    // pointers over the window.
    for (int i = 0; i <= 400; ++i) {
      // A sweep through all four corners and across the panel positions.
      const QPoint pointer((i * 37) % window.width(), (i * 53) % window.height());
      MagnifierInput in{selecting ? MagnifierSituation::Selecting : MagnifierSituation::BeforeFirstClick,
                        corner,
                        QRect(anchor, pointer).normalized(),
                        anchor,
                        pointer,
                        false,
                        window};
      // The chosen corner becomes the next step's current corner, so each rule is exercised from
      // wherever the previous step left the panel.
      corner = placeMagnifier(in);
      // QRect::contains counts edge pixels, so a pointer on the panel's border also fails.
      const QRect panel(magnifierPanelPosition(corner, window), kMagnifierPanelSize);
      ASSERT_FALSE(panel.contains(pointer)) << "pointer " << pointer.x() << "," << pointer.y();
    }
  }
}

}  // namespace
