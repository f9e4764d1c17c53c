#include "editor/tools/SelectTool.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>

using namespace pictoly;
using pictoly::test::kWhite;
using pictoly::test::ToolWorld;

namespace {

struct BandCase {
  const char* name;
  int shapeChoice;
  std::vector<QPoint> path;  // press, moves, release at the last
  std::optional<QRect> frame;
  FrameShape shape;
};

class SelectionBandTest : public testing::TestWithParam<BandCase> {};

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

TEST(SelectTool, FrameShowsWhileDrawnAndThePointersFollowIt) {
  ToolWorld world;
  SelectTool tool(world.context);
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemCross);
  tool.press({10, 10}, Qt::LeftButton);
  EXPECT_FALSE(tool.frame());
  tool.move({20, 15});
  ASSERT_TRUE(tool.frame());
  EXPECT_TRUE(tool.drawingFrame());
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemCross);  // not the sizing pointer while drawing
  EXPECT_TRUE(world.canvas.repainted.contains(QRect(10, 10, 10, 5)));
  tool.release({20, 15}, Qt::LeftButton);
  EXPECT_FALSE(tool.drawingFrame());

  tool.move({15, 12});
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemSizeAll);
  tool.move({40, 40});
  EXPECT_EQ(tool.cursor(), ToolCursor::SystemCross);

  // Inside the frame a press does not start a new band (it moves the frame); outside it does.
  tool.press({15, 12}, Qt::LeftButton);
  EXPECT_FALSE(tool.strokeActive());
  EXPECT_EQ(tool.frame()->rect, QRect(10, 10, 10, 5));
  tool.press({40, 40}, Qt::RightButton);
  EXPECT_FALSE(tool.strokeActive());
  tool.press({40, 40}, Qt::LeftButton);
  EXPECT_FALSE(tool.frame());
  tool.release({40, 40}, Qt::LeftButton);
  EXPECT_FALSE(tool.frame());
}

TEST(SelectTool, BandPreviewInvertsWhileDrawnAndIsDottedAfter) {
  ToolWorld world;
  SelectTool tool(world.context);
  tool.press({10, 10}, Qt::LeftButton);
  tool.move({30, 20});
  const QImage drawing = world.canvas.shown(tool);
  EXPECT_EQ(drawing.pixel(20, 10), 0xFF000000u);  // white inverted
  EXPECT_EQ(drawing.pixel(20, 15), kWhite);       // inside stays
  tool.release({30, 20}, Qt::LeftButton);
  const QImage shown = world.canvas.shown(tool);
  int navy = 0;
  for (int x = 10; x <= 30; ++x) navy += shown.pixel(x, 10) == qRgb(0, 0, 128);
  EXPECT_GT(navy, 3);
  EXPECT_LT(navy, 21);  // dotted
  tool.clearFrame();
  EXPECT_EQ(world.canvas.shown(tool), world.canvas.image());
}

}  // namespace
