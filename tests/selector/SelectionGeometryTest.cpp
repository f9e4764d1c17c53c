/*
 * Checks the pure geometry the selector relies on, with hand-worked expected rectangles in
 * table-driven gtest cases and a few direct assertions. The cases cover building an inclusive,
 * optionally squared rectangle from two pixels; centring a fixed frame on the pointer inside the
 * window; turning a screen rectangle into selector pixels clipped to the desktop; the strips that
 * row and column locks confine the pointer to; outline painting; and nudging a box back inside the
 * window. None of these tests keep state between calls.
 */
#include "selector/SelectionGeometry.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// The expected rectangle includes both pixels, so a drag from x=100 to x=299 is 299 - 100 + 1 =
// 200 wide.
struct RectCase {
  const char* name;
  QPoint anchor;
  QPoint current;
  bool square;
  QRect expected;
};

class SelectionRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(SelectionRectTest, KeepsBothPixelsInsideAndTheSquareOnTheAnchor) {
  const RectCase& c = GetParam();
  EXPECT_EQ(selectionRect(c.anchor, c.current, c.square), c.expected);
}

// With square set, the side is the shorter span, laid off from the anchor toward the pointer.
// Anchor (50,50) and pointer (45,90) span 6 and 41, so the square covers x 45..50 and y 50..55. A
// single row gives a span of 1, so the result is one pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionRectTest,
    testing::Values(RectCase{"SamePixelIsOneByOne", {40, 30}, {40, 30}, false, QRect(40, 30, 1, 1)},
                    RectCase{"DownRight", {100, 100}, {299, 199}, false, QRect(100, 100, 200, 100)},
                    RectCase{"UpLeftGivesTheSameRectangle", {299, 199}, {100, 100}, false, QRect(100, 100, 200, 100)},
                    RectCase{"UpRight", {10, 50}, {20, 40}, false, QRect(10, 40, 11, 11)},
                    RectCase{"DownLeft", {10, 50}, {5, 52}, false, QRect(5, 50, 6, 3)},
                    RectCase{
                        "SquareDownRightTakesTheShorterSide", {100, 100}, {299, 199}, true, QRect(100, 100, 100, 100)},
                    // Towards the top-left the square ends on the anchor's pixel, not on the pointer's.
                    RectCase{"SquareUpLeftStaysOnTheAnchor", {299, 199}, {100, 100}, true, QRect(200, 100, 100, 100)},
                    RectCase{"SquareUpRight", {50, 50}, {80, 40}, true, QRect(50, 40, 11, 11)},
                    RectCase{"SquareDownLeft", {50, 50}, {45, 90}, true, QRect(45, 50, 6, 6)},
                    RectCase{"SquareOfOneRow", {50, 50}, {10, 50}, true, QRect(50, 50, 1, 1)}),
    [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

struct FrameCase {
  const char* name;
  QPoint pointer;
  QSize frame;
  QRect expected;
};

class FixedFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FixedFrameTest, CentresOnThePointerInsideTheWindow) {
  const FrameCase& c = GetParam();
  // Every frame case shares a 3840 x 1080 window, so the clamping cases hit its right edge at 3840
  // and its bottom edge at 1080.
  EXPECT_EQ(fixedFrameRect(c.pointer, c.frame, QSize(3840, 1080)), c.expected);
}

// Left is pointer.x - width/2 with integer division: 500 - 25/2 = 488, and 500 - 24/2 = 488 for
// the even width. A frame past the edge is pushed back: 3835 - 12 + 25 exceeds 3840, so x becomes
// 3840 - 25 = 3815.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFrameTest,
    testing::Values(FrameCase{"Centred", {500, 400}, {25, 25}, QRect(488, 388, 25, 25)},
                    FrameCase{"EvenWidth", {500, 400}, {24, 10}, QRect(488, 395, 24, 10)},
                    FrameCase{"NearTheLeftAndTopEdges", {5, 11}, {25, 25}, QRect(0, 0, 25, 25)},
                    FrameCase{"NearTheBottomRightCorner", {3835, 1075}, {25, 25}, QRect(3815, 1055, 25, 25)},
                    FrameCase{"OnTheLastPixel", {3839, 1079}, {25, 25}, QRect(3815, 1055, 25, 25)},
                    FrameCase{"AsLargeAsTheWindow", {100, 900}, {3840, 1080}, QRect(0, 0, 3840, 1080)}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(ControlFrameTest, MovesIntoSelectorPixelsAndCutsToTheDesktop) {
  // A left monitor at negative x: the selector's origin is the desktop box's top-left corner.
  const QRect desktop(-1920, 0, 3840, 1080);
  // Translating by the desktop's top-left gives -1900 + 1920 = 20, and y is unchanged.
  EXPECT_EQ(controlFrameRect(QRect(-1900, 100, 300, 200), desktop), QRect(20, 100, 300, 200));
  // (-80,-50) is clipped at the origin, which leaves 300 - 80 = 220 by 200 - 50 = 150. The next
  // case starts at 3720 and keeps only 3840 - 3720 = 120 columns and 1080 - 1000 = 80 rows.
  EXPECT_EQ(controlFrameRect(QRect(-2000, -50, 300, 200), desktop), QRect(0, 0, 220, 150));
  EXPECT_EQ(controlFrameRect(QRect(1800, 1000, 300, 200), desktop), QRect(3720, 1000, 120, 80));
  // 2000 + 1920 = 3920 lies wholly right of the desktop, so nothing is left.
  EXPECT_TRUE(controlFrameRect(QRect(2000, 0, 50, 50), desktop).isEmpty());
}

TEST(ConfinementTest, FollowsTheLocks) {
  const QSize window(800, 600);
  EXPECT_EQ(confinementRect({}, window), QRect(0, 0, 800, 600));
  // In these literals the first flag and value lock a row and the second pair lock a column. A
  // locked row is a one-pixel-high strip across the window, and locking both axes leaves a single
  // pixel.
  EXPECT_EQ(confinementRect({true, 40, false, 0}, window), QRect(0, 40, 800, 1));
  EXPECT_EQ(confinementRect({false, 0, true, 70}, window), QRect(70, 0, 1, 600));
  EXPECT_EQ(confinementRect({true, 40, true, 70}, window), QRect(70, 40, 1, 1));
  EXPECT_EQ(clampInto(QPoint(500, 500), confinementRect({true, 40, false, 0}, window)), QPoint(500, 40));
}

TEST(OutlineRegionTest, IsTheBorderInsideTheRectangle) {
  EXPECT_EQ(outlineRegion(QRect(10, 10, 20, 10), 1),
            QRegion(QRect(10, 10, 20, 10)).subtracted(QRegion(QRect(11, 11, 18, 8))));
  // Smaller than two borders: the whole rectangle, each pixel once.
  EXPECT_EQ(outlineRegion(QRect(10, 10, 6, 30), 4), QRegion(QRect(10, 10, 6, 30)));
  // A null rectangle has no border to draw.
  EXPECT_TRUE(outlineRegion(QRect(), 4).isEmpty());
}

TEST(KeepInsideTest, MovesTheLeastNeeded) {
  const QRect window(0, 0, 800, 600);
  EXPECT_EQ(keepInside(QRect(10, 20, 100, 50), window), QRect(10, 20, 100, 50));
  // The box overflows by 50 on the right and 30 at the bottom, so it moves left 50 and up 30 and
  // keeps its size.
  EXPECT_EQ(keepInside(QRect(750, 580, 100, 50), window), QRect(700, 550, 100, 50));
  EXPECT_EQ(keepInside(QRect(-5, -5, 100, 50), window), QRect(0, 0, 100, 50));
}

}  // namespace
