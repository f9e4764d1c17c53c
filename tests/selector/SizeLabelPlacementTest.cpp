/*
 * Places the size label for drags in every direction and at each window edge and corner, and
 * checks each placement. The label must keep its size, lie wholly in the window, stay 10 pixels
 * clear of the pointer, sit on the expected side of it and stay near it. sizeLabelRect takes
 * pointer, selection, label size and window size; selectionSizeText formats the size.
 */
#include "selector/SizeLabelPlacement.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

const QSize kWindow(1000, 700);
const QSize kLabel(80, 20);

struct PlacementCase {
  const char* name;
  QPoint anchor;
  QPoint pointer;
  // Which side of the pointer the label takes: +1 after it (right, down), -1 before it.
  int xSide;
  int ySide;
};

class SizeLabelPlacementTest : public testing::TestWithParam<PlacementCase> {};

// On the screen, clear of the pointer and its crosshair, and off the selection where there is room.
TEST_P(SizeLabelPlacementTest, BesideThePointerOnTheWindow) {
  const PlacementCase& c = GetParam();
  // The anchor is where the drag began and the pointer where it is now; QRect from two corners is
  // inclusive, so equal points give a 1 by 1 selection, and normalized fixes drags up or left.
  const QRect selection = QRect(c.anchor, c.pointer).normalized();
  const QRect label = sizeLabelRect(c.pointer, selection, kLabel, kWindow);
  EXPECT_EQ(label.size(), kLabel);
  EXPECT_TRUE(QRect(QPoint(0, 0), kWindow).contains(label));
  // Growing the label by 10 on every side keeps a gap between it and the pointer.
  EXPECT_FALSE(label.adjusted(-10, -10, 10, 10).contains(c.pointer)) << "covers the pointer";
  EXPECT_EQ(c.xSide > 0 ? label.left() > c.pointer.x() : label.right() < c.pointer.x(), true) << "x side";
  EXPECT_EQ(c.ySide > 0 ? label.top() > c.pointer.y() : label.bottom() < c.pointer.y(), true) << "y side";
  // The label faces away from the selection only when its side matches the drag direction on both
  // axes; turned inward at an edge it may overlap, so only outward cases check that.
  const bool outward =
      c.xSide == (c.pointer.x() >= c.anchor.x() ? 1 : -1) && c.ySide == (c.pointer.y() >= c.anchor.y() ? 1 : -1);
  if (outward) {
    EXPECT_FALSE(label.intersects(selection)) << "covers the selection";
  }
  // Near: within reach of the eye following the pointer.
  EXPECT_LT((label.center() - c.pointer).manhattanLength(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeLabelPlacementTest,
                         testing::Values(PlacementCase{"DraggedDownRight", {100, 100}, {400, 300}, 1, 1},
                                         PlacementCase{"DraggedUpLeft", {400, 300}, {100, 100}, -1, -1},
                                         PlacementCase{"DraggedUpRight", {100, 300}, {400, 100}, 1, -1},
                                         PlacementCase{"DraggedDownLeft", {400, 100}, {100, 300}, -1, 1},
                                         PlacementCase{"OnePixelSelection", {500, 400}, {500, 400}, 1, 1},
                                         // Where the window ends the label turns to the pointer's inner side.
                                         PlacementCase{"AtTheRightEdge", {500, 300}, {995, 400}, -1, 1},
                                         PlacementCase{"AtTheBottomEdge", {500, 300}, {700, 690}, 1, -1},
                                         PlacementCase{"AtTheBottomRightCorner", {500, 300}, {999, 699}, -1, -1},
                                         PlacementCase{"AtTheTopLeftCorner", {500, 300}, {0, 0}, 1, 1},
                                         PlacementCase{"AtTheTopRightCorner", {500, 300}, {999, 0}, -1, 1},
                                         PlacementCase{"AtTheBottomLeftCorner", {500, 300}, {0, 699}, 1, -1}),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(SizeLabelPlacementTest, StaysInAWindowTooSmallForEitherSide) {
  // An 80 by 20 label in a 90 by 25 window cannot sit clear on either side of a pointer at (30,
  // 10), so only staying inside the window is required.
  const QRect label = sizeLabelRect(QPoint(30, 10), QRect(0, 0, 31, 11), kLabel, QSize(90, 25));
  EXPECT_TRUE(QRect(0, 0, 90, 25).contains(label));
}

TEST(SizeLabelPlacementTest, TextIsWidthTimesHeight) {
  // Spaces stand on both sides of the times sign, unlike the compact readout.
  EXPECT_EQ(selectionSizeText(QSize(1920, 1080)), QStringLiteral("1920 × 1080"));
  EXPECT_EQ(selectionSizeText(QSize(1, 1)), QStringLiteral("1 × 1"));
}

}  // namespace
