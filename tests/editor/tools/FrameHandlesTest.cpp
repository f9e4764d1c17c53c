/*
 * Checks the frame geometry shared by frame tools: where the eight handles sit, which handle a
 * point hits, and how dragging a handle resizes a frame. It also checks what FrameDrag starts on a
 * press and returns from follow, with and without holding the grab point inside an image.
 */
#include "editor/tools/FrameHandles.h"

#include "editor/tools/EditorTool.h"
#include "editor/tools/FrameDrag.h"

#include <gtest/gtest.h>

namespace pictoly {
namespace {

// Each handle is a 5 x 5 square inside the frame, numbered clockwise from the top-left. For
// QRect(10, 20, 40, 30) the far squares start at 10 + 40 - 5 = 45 across. The middle ones start at
// 10 + (40 - 5) / 2 = 27 across and 20 + (30 - 5) / 2 = 32 down. The frame's centre and a point
// just left of it hit none.
TEST(FrameHandlesTest, HandlesLieInsideTheFrameClockwiseFromTopLeft) {
  const QRect frame(10, 20, 40, 30);
  const QPoint expected[kHandleCount] = {{10, 20}, {27, 20}, {45, 20}, {45, 32},
                                         {45, 45}, {27, 45}, {10, 45}, {10, 32}};
  for (int handle = 0; handle < kHandleCount; ++handle) {
    EXPECT_EQ(handleRect(frame, handle), QRect(expected[handle], QSize(5, 5))) << handle;
    EXPECT_TRUE(frame.contains(handleRect(frame, handle))) << handle;
    EXPECT_EQ(handleAt(frame, expected[handle] + QPoint(2, 2)), handle);
  }
  EXPECT_EQ(handleAt(frame, QPoint(30, 30)), std::nullopt);
  EXPECT_EQ(handleAt(frame, QPoint(9, 20)), std::nullopt);
}

struct ResizeCase {
  const char* name;
  int handle;
  QPoint pointer;
  QRect expected;
};

class ResizeByHandleTest : public testing::TestWithParam<ResizeCase> {};

// The side or corner opposite the handle stays at the start's exclusive edges, and dragging past
// it swaps the sides. Handle 7 dragged to x = 70 makes the old right edge 50 the new left, giving
// QRect(50, 20, 20, 30). Handle 2 dropped on its fixed corner (10, 50) leaves an empty frame
// there.
TEST_P(ResizeByHandleTest, OppositeSideStaysAndTheFrameTurnsOver) {
  const QRect start(10, 20, 40, 30);  // right edge 50, bottom edge 50
  EXPECT_EQ(resizedByHandle(start, GetParam().handle, GetParam().pointer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Handles, ResizeByHandleTest,
                         testing::Values(ResizeCase{"BottomRightGrows", 4, {70, 60}, QRect(10, 20, 60, 40)},
                                         ResizeCase{"TopLeftShrinks", 0, {20, 30}, QRect(20, 30, 30, 20)},
                                         ResizeCase{"TopMovesOnlyTheTop", 1, {999, 10}, QRect(10, 10, 40, 40)},
                                         ResizeCase{"RightMovesOnlyTheRight", 3, {30, -5}, QRect(10, 20, 20, 30)},
                                         ResizeCase{"LeftPastTheRightTurnsOver", 7, {70, 0}, QRect(50, 20, 20, 30)},
                                         ResizeCase{"BottomPastTheTopTurnsOver", 5, {0, 5}, QRect(10, 5, 40, 15)},
                                         ResizeCase{"BottomLeftPastBoth", 6, {60, 0}, QRect(50, 0, 10, 20)},
                                         ResizeCase{"TopRightOntoTheFixedCorner", 2, {10, 50}, QRect(10, 50, 0, 0)}),
                         [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

// What a press starts on a frame, and that a click (press and release without a move) changes nothing.
TEST(FrameDragStartTest, APressOnAHandleResizesInsideMovesElsewhereNothing) {
  // A press on the bottom-right handle resizes only while handles are shown; otherwise it moves
  // the frame, as a press anywhere inside does. A press outside starts nothing, and the hover
  // pointer falls back to the one passed in. Following back to the press point returns the frame
  // unchanged.
  const QRect frame(10, 20, 40, 30);
  struct Case {
    QPoint at;
    bool handlesShown;
    FrameDrag::Kind kind;
    ToolCursor cursor;
  };
  const Case cases[] = {
      {{47, 47}, true, FrameDrag::Kind::Resize, handleCursor(4)},
      {{47, 47}, false, FrameDrag::Kind::Move, ToolCursor::SystemSizeAll},  // handles hidden: inside is inside
      {{30, 35}, true, FrameDrag::Kind::Move, ToolCursor::SystemSizeAll},
      {{5, 35}, true, FrameDrag::Kind::None, ToolCursor::Text},
  };
  for (const Case& c : cases) {
    FrameDrag drag;
    EXPECT_EQ(drag.press(frame, c.at, c.handlesShown), c.kind != FrameDrag::Kind::None) << c.at.x();
    EXPECT_EQ(drag.kind(), c.kind) << c.at.x();
    EXPECT_EQ(FrameDrag::hoverCursor(frame, c.at, c.handlesShown, ToolCursor::Text), c.cursor) << c.at.x();
    if (drag.active()) {
      EXPECT_EQ(drag.dragCursor(), c.cursor) << c.at.x();
      EXPECT_EQ(drag.follow(c.at, frame.size()), frame) << c.at.x();
    }
  }
}

// The grab point sits (20, 15) from the top-left corner. With a 200 x 100 image size given, the
// grab point is held 6 pixels from the left and right and 4 from the top and bottom. So (-50, -50)
// puts it at (6, 4) and the frame at (-14, -11), and (500, 500) puts it at (194, 96). Without an
// image size the frame simply follows, to (-70, -65).
TEST(FrameDragStartTest, AMovedFrameKeepsItsGrabPointOffTheImageEdgesOnlyWhenAskedTo) {
  const QRect frame(10, 20, 40, 30);
  FrameDrag drag;
  ASSERT_TRUE(drag.press(frame, QPoint(30, 35)));  // grabbed 20, 15 from the corner
  // 80 twips from the sides, 60 from top and bottom: 6 and 4 pixels.
  EXPECT_EQ(drag.follow(QPoint(-50, -50), frame.size(), QSize(200, 100)), QRect(QPoint(6 - 20, 4 - 15), frame.size()));
  EXPECT_EQ(drag.follow(QPoint(500, 500), frame.size(), QSize(200, 100)),
            QRect(QPoint(194 - 20, 96 - 15), frame.size()));
  EXPECT_EQ(drag.follow(QPoint(-50, -50), frame.size()), QRect(QPoint(-70, -65), frame.size()));
  // Resizing follows the dragged corner, from the frame at the press.
  ASSERT_TRUE(drag.press(frame, QPoint(48, 48)));  // bottom-right handle, 1 pixel inside the corner
  // The press at (48, 48) lies 2 pixels before the exclusive corner (50, 50), and that offset is
  // kept. A pointer at (68, 58) therefore puts the corner at (70, 60).
  EXPECT_EQ(drag.follow(QPoint(68, 58), frame.size(), QSize(200, 100)), QRect(10, 20, 60, 40));
}

}  // namespace
}  // namespace pictoly
