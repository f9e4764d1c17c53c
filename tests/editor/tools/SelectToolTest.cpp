/*
 * Exercises SelectTool on a 64 x 48 ToolWorld image. It covers drawing a selection band, moving
 * and resizing the frame, the pointers and preview shown, and the frame kept in step with the
 * canvas selection. It also covers the context menu and pasted pictures that float until merged.
 * In these tests a selection alone commits nothing; only merging a pasted picture does.
 */
#include "editor/tools/SelectTool.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>

using namespace pictoly;
using pictoly::test::kWhite;
using pictoly::test::ToolWorld;

namespace {

// One band drag: the selection shape style to set (0 rectangle, 1 rounded rectangle, 2 ellipse),
// the pointer path, and the frame expected after release, absent when none.
struct BandCase {
  const char* name;
  int shapeChoice;
  std::vector<QPoint> path;  // press, moves, release at the last
  std::optional<QRect> frame;
  FrameShape shape;
};

class SelectionBandTest : public testing::TestWithParam<BandCase> {};

// The frame is normalised whichever way the drag goes and is clipped to the image; a drag ending
// where it began leaves none. A press beyond the image starts at its edges, so (90, 70) becomes
// (64, 48) and a drag to (50, 40) gives QRect(50, 40, 14, 8). A band wholly right of the image
// clips to zero width and leaves none.
TEST_P(SelectionBandTest, FrameAfterTheRelease) {
  const BandCase& c = GetParam();
  ToolWorld world;  // 64 x 48
  world.options.setStyle(StyleChoice::SelectionShape, c.shapeChoice);
  SelectTool tool(world.context);
  tool.press(c.path.front(), Qt::LeftButton);
  for (size_t i = 1; i < c.path.size(); ++i) tool.move(c.path[i]);
  tool.release(c.path.back(), Qt::LeftButton);
  const std::optional<SelectionFrame> frame = tool.frame();
  ASSERT_EQ(frame.has_value(), c.frame.has_value());
  if (frame) {
    EXPECT_EQ(frame->rect, *c.frame);
    EXPECT_EQ(frame->shape, c.shape);
  }
  EXPECT_EQ(world.canvas.commits(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SelectionBandTest,
    testing::Values(
        BandCase{"DownRight", 0, {{10, 10}, {30, 20}}, QRect(10, 10, 20, 10), FrameShape::Rect},
        BandCase{"UpLeftIsNormalised", 0, {{30, 20}, {10, 10}}, QRect(10, 10, 20, 10), FrameShape::Rect},
        BandCase{"UpRight", 1, {{10, 20}, {30, 5}}, QRect(10, 5, 20, 15), FrameShape::RoundRect},
        BandCase{"Ellipse", 2, {{30, 5}, {10, 20}}, QRect(10, 5, 20, 15), FrameShape::Ellipse},
        BandCase{"ClickLeavesNone", 0, {{10, 10}}, std::nullopt, FrameShape::Rect},
        BandCase{"BackToThePressPointLeavesNone", 0, {{10, 10}, {20, 20}, {10, 10}}, std::nullopt, FrameShape::Rect},
        BandCase{"ClippedAtTheRightAndBottom", 0, {{40, 30}, {90, 70}}, QRect(40, 30, 24, 18), FrameShape::Rect},
        BandCase{"ClippedAtTheLeftAndTop", 0, {{20, 20}, {-15, -8}}, QRect(0, 0, 20, 20), FrameShape::Rect},
        // A press beyond the image starts at its right and bottom edges.
        BandCase{"PressBeyondStartsAtTheEdge", 0, {{90, 70}, {50, 40}}, QRect(50, 40, 14, 8), FrameShape::Rect},
        BandCase{"AllOutsideLeavesNone", 0, {{70, 10}, {90, 30}}, std::nullopt, FrameShape::Rect}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

// The frame appears only once the pointer moves, and the band's area is repainted. After release
// the pointer is the move pointer inside the frame and the cross outside. A press inside drags
// instead of drawing, and a release without a move keeps the frame. A press outside drops the
// frame at once.
TEST(SelectTool, FrameShowsWhileDrawnAndThePointersFollowIt) {
  ToolWorld world;
  SelectTool tool(world.context);
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemCross);
  tool.press({10, 10}, Qt::LeftButton);
  EXPECT_FALSE(tool.frame());
  tool.move({40, 30});
  ASSERT_TRUE(tool.frame());
  EXPECT_TRUE(tool.drawingFrame());
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemCross);  // not the sizing pointer while drawing
  EXPECT_TRUE(world.canvas.repainted.contains(QRect(10, 10, 30, 20)));
  tool.release({40, 30}, Qt::LeftButton);
  EXPECT_FALSE(tool.drawingFrame());

  tool.move({25, 20});
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemSizeAll);
  tool.move({50, 40});
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemCross);

  // Inside the frame a press does not start a new band (it moves the frame); outside it does.
  tool.press({25, 20}, Qt::LeftButton);
  EXPECT_FALSE(tool.drawingFrame());
  EXPECT_TRUE(tool.dragging());
  tool.release({25, 20}, Qt::LeftButton);
  EXPECT_EQ(tool.frame()->rect, QRect(10, 10, 30, 20));
  tool.press({50, 40}, Qt::LeftButton);
  EXPECT_FALSE(tool.frame());
  tool.release({50, 40}, Qt::LeftButton);
  EXPECT_FALSE(tool.frame());
}

// While it is drawn, the band inverts the pixels under its edge and leaves the inside alone. Once
// released, the edge is dotted in navy, so some but not all of the 12 pixels between two handles
// are navy. Clearing the frame returns the preview to the image itself.
TEST(SelectTool, BandPreviewInvertsWhileDrawnAndIsDottedAfter) {
  ToolWorld world;
  SelectTool tool(world.context);
  tool.press({10, 10}, Qt::LeftButton);
  tool.move({50, 30});
  const QImage drawing = world.canvas.shown(tool);
  EXPECT_EQ(drawing.pixel(20, 10), 0xFF000000u);  // white inverted
  EXPECT_EQ(drawing.pixel(20, 15), kWhite);       // inside stays
  tool.release({50, 30}, Qt::LeftButton);
  const QImage shown = world.canvas.shown(tool);
  // Between the handles (x 10-14, 27-31 and 45-49) the top edge is dotted.
  int navy = 0;
  for (int x = 15; x <= 26; ++x) navy += shown.pixel(x, 10) == qRgb(0, 0, 128);
  EXPECT_GT(navy, 3);
  EXPECT_LT(navy, 12);
  tool.clearFrame();
  EXPECT_EQ(world.canvas.shown(tool), world.canvas.image());
}

// A frame drawn by the band, then dragged.
struct DragCase {
  const char* name;
  QRect frame;                 // drawn first on the 64 x 48 image
  std::vector<QPoint> path;    // press, moves, release at the last
  QRect during;                // the frame before the release
  std::optional<QRect> after;  // after the release
};

class FrameDragTest : public testing::TestWithParam<DragCase> {};

// The frame is first drawn by one stroke from its top-left to its exclusive bottom-right. During
// the drag the canvas selection must equal the tool's frame, and clipping to the image happens
// only at release. In "TopLeftTurnsOver" the press is 1 pixel inside the corner, so (40, 35) puts
// that corner at (39, 34), against the fixed (30, 26): 9 x 8.
TEST_P(FrameDragTest, MovesOrResizesAndClipsOnRelease) {
  const DragCase& c = GetParam();
  ToolWorld world;
  SelectTool tool(world.context);
  ToolWorld::stroke(tool, {c.frame.topLeft(), c.frame.topLeft() + QPoint(c.frame.width(), c.frame.height())});
  ASSERT_EQ(tool.frame()->rect, c.frame);
  tool.press(c.path.front(), Qt::LeftButton);
  for (size_t i = 1; i < c.path.size(); ++i) tool.move(c.path[i]);
  ASSERT_TRUE(tool.frame());
  EXPECT_EQ(tool.frame()->rect, c.during);
  EXPECT_EQ(world.canvas.selection()->rect, c.during) << "the document holds the frame";
  tool.release(c.path.back(), Qt::LeftButton);
  ASSERT_EQ(tool.frame().has_value(), c.after.has_value());
  if (c.after) {
    EXPECT_EQ(tool.frame()->rect, *c.after);
  }
  EXPECT_EQ(world.canvas.commits(), 0);
}

// A move by (10, 6) shifts QRect(10, 10, 20, 16) to (20, 16). In "MoveRightIsClipped" the grab
// point, 10 pixels from the left edge, stops at 64 - 6 = 58, so the left edge is 48; release cuts
// the frame to x 48-63. A resize keeps the pointer's offset from the corner and is not held inside
// the image until release. So (80, 60) puts the corner at (82, 62), and clipping then leaves 54 x
// 38.
INSTANTIATE_TEST_SUITE_P(
    Drags, FrameDragTest,
    testing::Values(
        DragCase{"Move",
                 QRect(10, 10, 20, 16),
                 {{20, 18}, {25, 20}, {30, 24}},
                 QRect(20, 16, 20, 16),
                 QRect(20, 16, 20, 16)},
        // The grab point stops 6 pixels (80 twips) before the right edge; the frame beyond it is cut off.
        DragCase{"MoveRightIsClipped",
                 QRect(10, 10, 20, 16),
                 {{20, 18}, {90, 18}},
                 QRect(48, 10, 20, 16),
                 QRect(48, 10, 16, 16)},
        DragCase{"GrabPointStaysOffTheLeftEdge",
                 QRect(10, 10, 20, 16),
                 {{20, 18}, {-40, 18}},
                 QRect(-4, 10, 20, 16),
                 QRect(0, 10, 16, 16)},
        // 4 pixels (60 twips) from the top and bottom.
        DragCase{"GrabPointStaysOffTheTopEdge",
                 QRect(10, 10, 20, 16),
                 {{20, 18}, {20, -30}},
                 QRect(10, -4, 20, 16),
                 QRect(10, 0, 20, 12)},
        DragCase{"GrabPointStaysOffTheBottomEdge",
                 QRect(10, 10, 20, 16),
                 {{20, 18}, {20, 90}},
                 QRect(10, 36, 20, 16),
                 QRect(10, 36, 20, 12)},
        // Handle 4 (bottom-right) pressed 2 pixels inside the corner keeps that offset.
        DragCase{"ResizeBottomRight",
                 QRect(10, 10, 20, 16),
                 {{28, 24}, {38, 30}},
                 QRect(10, 10, 30, 22),
                 QRect(10, 10, 30, 22)},
        DragCase{"ResizeTopEdgeOnly",
                 QRect(10, 10, 20, 16),
                 {{20, 11}, {35, 5}},
                 QRect(10, 4, 20, 22),
                 QRect(10, 4, 20, 22)},
        // Handle 0 dragged past the bottom-right corner: the frame turns over.
        DragCase{
            "TopLeftTurnsOver", QRect(10, 10, 20, 16), {{11, 11}, {40, 35}}, QRect(30, 26, 9, 8), QRect(30, 26, 9, 8)},
        DragCase{"LeftEdgePastTheRight",
                 QRect(10, 10, 20, 16),
                 {{11, 18}, {50, 18}},
                 QRect(30, 10, 19, 16),
                 QRect(30, 10, 19, 16)},
        DragCase{"ResizedBeyondTheImageIsClipped",
                 QRect(10, 10, 20, 16),
                 {{28, 24}, {80, 60}},
                 QRect(10, 10, 72, 52),
                 QRect(10, 10, 54, 38)}),
    [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

// On QRect(10, 10, 20, 16) the top handle spans x 17-21 and the right handle y 15-19, which is why
// (20, 11) and (28, 18) hit them. Opposite handles share a pointer: 0 and 4 the forward diagonal,
// 2 and 6 the backward diagonal, 1 and 5 vertical, 3 and 7 horizontal.
TEST(SelectTool, HandlesShowTheSizingPointersAndHideWhileDragging) {
  ToolWorld world;
  SelectTool tool(world.context);
  ToolWorld::stroke(tool, {{10, 10}, {30, 26}});
  const struct {
    QPoint at;
    ToolCursor cursor;
  } cases[] = {{{11, 11}, ToolCursor::SystemSizeForwardDiagonal},
               {{20, 11}, ToolCursor::SystemSizeVertical},
               {{28, 11}, ToolCursor::SystemSizeBackwardDiagonal},
               {{28, 18}, ToolCursor::SystemSizeHorizontal},
               {{28, 24}, ToolCursor::SystemSizeForwardDiagonal},
               {{20, 24}, ToolCursor::SystemSizeVertical},
               {{11, 24}, ToolCursor::SystemSizeBackwardDiagonal},
               {{11, 18}, ToolCursor::SystemSizeHorizontal},
               {{20, 18}, ToolCursor::SystemSizeAll},
               {{40, 40}, ToolCursor::SystemCross}};
  for (const auto& c : cases) {
    tool.move(c.at);
    EXPECT_EQ(tool.cursor(), c.cursor) << c.at.x() << "," << c.at.y();
  }
  // A handle is white inside a black border, drawn only while the frame stands still.
  EXPECT_EQ(world.canvas.shown(tool).pixel(12, 12), kWhite);
  EXPECT_EQ(world.canvas.shown(tool).pixel(10, 14), test::kBlack);
  // A one-pixel move hides the handles. After release they return on the moved frame, whose
  // top-left handle border now lies at x = 11.
  tool.press({20, 18}, Qt::LeftButton);
  tool.move({21, 18});
  EXPECT_NE(world.canvas.shown(tool).pixel(11, 15), test::kBlack) << "no handles during a move";
  tool.release({21, 18}, Qt::LeftButton);
  EXPECT_EQ(world.canvas.shown(tool).pixel(11, 14), test::kBlack);
}

// Clearing the selection in the canvas leaves the tool with no frame and the cross pointer, and a
// new band is drawn as usual.
TEST(SelectTool, FollowsTheDocumentsFrame) {
  ToolWorld world;
  SelectTool tool(world.context);
  ToolWorld::stroke(tool, {{10, 10}, {30, 26}});
  // An undo or a new image removes the frame in the document; the tool shows none and draws a new one.
  world.canvas.setSelection(std::nullopt);
  EXPECT_FALSE(tool.frame());
  tool.move({20, 18});
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemCross);
  ToolWorld::stroke(tool, {{20, 18}, {25, 22}});
  EXPECT_EQ(tool.frame()->rect, QRect(20, 18, 5, 4));
  // A frame the document sets (select all) is moved like one drawn.
  world.canvas.setSelection(SelectionFrame{QRect(0, 0, 64, 48), FrameShape::Rect});
  // The whole-image frame moved by (5, 2) is clipped back to QRect(5, 2, 59, 46).
  ToolWorld::stroke(tool, {{30, 30}, {35, 32}});
  EXPECT_EQ(tool.frame()->rect, QRect(5, 2, 59, 46)) << "clipped back onto the image";
}

// A right click opens the menu whether or not it lands in the frame. Inside, the frame is kept;
// outside, it is removed.
TEST(SelectTool, RightButtonOpensTheMenuAndOutsideRemovesTheFrameFirst) {
  ToolWorld world;
  SelectTool tool(world.context);
  ToolWorld::stroke(tool, {{10, 10}, {30, 26}});
  ToolWorld::stroke(tool, {{20, 18}}, Qt::RightButton);
  EXPECT_EQ(world.canvas.menus, 1);
  EXPECT_TRUE(tool.frame());
  ToolWorld::stroke(tool, {{50, 40}}, Qt::RightButton);
  EXPECT_EQ(world.canvas.menus, 2);
  EXPECT_FALSE(tool.frame());
}

// Pasted pictures are built in a premultiplied ARGB format so that they can carry transparent
// pixels.
QImage square(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

// A pasted picture starts at (0, 0) and shows in the preview but not in the image. Dragging moves
// it by the pointer's change, with no edge limit or clipping: (2, 2) to (-3, 44) shifts it by (-5,
// 42), and only the changed area is repainted. A press outside merges it in one commit over its
// frame. The transparent column at x = 20 lets white through, leaving 80 - 8 = 72 red pixels.
TEST(SelectTool, FloatingPictureMovesFreelyAndMergesOnAPressOutside) {
  ToolWorld world;
  SelectTool tool(world.context);
  // A 10 x 8 red picture whose middle column is transparent.
  QImage picture = square(QSize(10, 8), qRgb(255, 0, 0));
  for (int y = 0; y < 8; ++y) picture.setPixel(5, y, 0);
  tool.startPaste(picture);
  ASSERT_TRUE(tool.pasteFloats());
  EXPECT_TRUE(tool.hasPendingObject());
  EXPECT_EQ(tool.frame()->rect, QRect(0, 0, 10, 8));
  EXPECT_EQ(world.canvas.shown(tool).pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(world.canvas.image().pixel(2, 2), kWhite) << "not merged yet";

  // Unrestrained: the grab point may leave the image, and the frame is not clipped.
  world.canvas.repainted = QRect();
  ToolWorld::stroke(tool, {{2, 2}, {1, 30}, {-3, 44}});
  EXPECT_EQ(tool.frame()->rect, QRect(-5, 42, 10, 8));
  EXPECT_TRUE(world.canvas.repainted.contains(QRect(0, 0, 10, 8))) << "the old place is repainted";
  EXPECT_FALSE(world.canvas.repainted.contains(QRect(30, 0, 10, 8))) << "only the changed area";
  EXPECT_EQ(world.canvas.commits(), 0);

  // Moving from (2, 44) to (22, 24) shifts the picture by (20, -20), to (15, 22).
  ToolWorld::stroke(tool, {{2, 44}, {22, 24}});  // back onto the image
  EXPECT_EQ(tool.frame()->rect, QRect(15, 22, 10, 8));
  tool.press({50, 5}, Qt::LeftButton);
  EXPECT_FALSE(tool.pasteFloats());
  ASSERT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(world.canvas.commitAreas.front(), QRect(15, 22, 10, 8));
  const QImage& merged = world.canvas.image();
  EXPECT_EQ(merged.pixel(15, 22), qRgb(255, 0, 0));
  EXPECT_EQ(merged.pixel(20, 25), kWhite) << "the transparent column lets the image through";
  EXPECT_EQ(merged.pixel(24, 29), qRgb(255, 0, 0));
  EXPECT_EQ(merged.pixel(25, 29), kWhite);
  EXPECT_EQ(test::countPixels(merged, qRgb(255, 0, 0)), 72);
}

// A pasted picture has no sizing pointers. Dragged by (59, 43), it sits at (59, 43) and reaches
// past the image. commitPendingObject merges it, and both the commit area and the blue pixels are
// clipped to the 5 x 5 part inside, 25 pixels.
TEST(SelectTool, FloatingPictureHasNoHandlesAndMergesPartlyOffTheImage) {
  ToolWorld world;
  SelectTool tool(world.context);
  tool.startPaste(square(QSize(10, 8), qRgb(0, 0, 255)));
  tool.move({1, 1});
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemSizeAll) << "no sizing pointers: its size never changes";
  ToolWorld::stroke(tool, {{1, 1}, {60, 44}});
  EXPECT_EQ(tool.frame()->rect, QRect(59, 43, 10, 8));
  tool.commitPendingObject();
  EXPECT_FALSE(tool.frame());
  ASSERT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(world.canvas.commitAreas.front(), QRect(59, 43, 5, 5));
  EXPECT_EQ(test::countPixels(world.canvas.image(), qRgb(0, 0, 255)), 25);
}

}  // namespace
