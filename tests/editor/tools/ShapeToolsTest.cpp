/*
 * Drives the rectangle, oval, rounded-rectangle, line and arrow tools through ToolWorld's options,
 * canvas and tool factory with press, move and release, then reads canvas pixels and the commit
 * count. Colour options go in as 0x00BBGGRR ints, while pixels are checked as opaque QRgb values.
 * The cases check several things: nothing reaches the image before the release, the preview equals
 * what the release commits, and the button chooses the colours. They also cover styles, widths,
 * and that tiny drags or clicks draw nothing. The arrow-head geometry is checked directly through
 * arrowHead before the arrow tool's drawing is tested.
 */
#include "editor/tools/ArrowHead.h"
#include "editor/tools/BgrColor.h"
#include "editor/tools/ShapeTool.h"
#include "editor/tools/StraightLineTool.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>
#include <QLineF>

using namespace pictoly;
using pictoly::test::countPixels;
using pictoly::test::kBlack;
using pictoly::test::kWhite;
using pictoly::test::ToolWorld;

namespace {

constexpr int kRed = 0x0000FF;   // 0x00BBGGRR
constexpr int kBlue = 0xFF0000;  // 0x00BBGGRR
// The same red and blue as the image stores them, fully opaque in ARGB order, so kRed set as an
// option reads back as kRedPixel.
constexpr QRgb kRedPixel = 0xFFFF0000;
constexpr QRgb kBluePixel = 0xFF0000FF;

struct ShapeCase {
  const char* name;
  ToolId tool;
  int style;
  int width;
  Qt::MouseButton button;
  QPoint from;
  QPoint to;
  // Whether the release commits exactly once; when false, border and inside are unused and left 0.
  bool drawn;
  QRgb border;  // the colour on the shape's left edge at mid-height, when drawn
  QRgb inside;  // the colour at the shape's centre
};

class ShapeToolTest : public testing::TestWithParam<ShapeCase> {};

// Any tool other than Rect and Oval falls to the rounded-rectangle choice, so only those three
// tools belong in the table.
StyleChoice styleOf(ToolId tool) {
  return tool == ToolId::Rect   ? StyleChoice::RectStyle
         : tool == ToolId::Oval ? StyleChoice::OvalStyle
                                : StyleChoice::RoundRectStyle;
}

WidthBox widthOf(ToolId tool) {
  return tool == ToolId::Rect ? WidthBox::Rect : tool == ToolId::Oval ? WidthBox::Oval : WidthBox::RoundRect;
}

TEST_P(ShapeToolTest, StylesWidthsAndTheOnePixelRule) {
  const ShapeCase& c = GetParam();
  ToolWorld world;
  world.options.setForeColor(kRed);
  world.options.setBackColor(kBlue);
  world.options.setStyle(styleOf(c.tool), c.style);
  world.options.setWidth(widthOf(c.tool), c.width);
  auto tool = world.tool(c.tool);
  tool->press(c.from, c.button);
  tool->move(c.to);
  const QImage preview = world.canvas.shown(*tool);
  // 64 * 48 is every pixel of the default world's canvas, so the image is still all white while
  // only the preview shows the shape.
  EXPECT_EQ(countPixels(world.canvas.image(), kWhite), 64 * 48) << "nothing reaches the image before the release";
  tool->release(c.to, c.button);

  const QImage& after = world.canvas.image();
  ASSERT_EQ(world.canvas.commits(), c.drawn ? 1 : 0);
  if (!c.drawn) {
    EXPECT_EQ(countPixels(after, kWhite), 64 * 48);
    return;
  }
  EXPECT_EQ(after, preview) << "the preview showed what the release drew";
  // normalized() lets the cases dragged from 40,30 to 10,10 sample the same span as the ones
  // dragged the other way.
  const QRect span = QRect(c.from, c.to).normalized();
  EXPECT_EQ(after.pixel(span.left(), span.center().y()), c.border);
  EXPECT_EQ(after.pixel(span.center()), c.inside);
  // For width 2 and right edge 40 this samples x = 43, which must be white, so the outline spreads
  // only about half its width beyond the edge.
  EXPECT_EQ(after.pixel(span.right() + c.width / 2 + 2, span.center().y()), kWhite) << "outline centred on the edge";
}

// Style 0 draws the outline only, 1 draws the outline and fill, and 2 draws the fill only. The
// left button outlines in the fore colour and fills in the back colour, and the right button swaps
// them. Width 0 leaves a filled shape bordered in its fill colour. A drag of one pixel each way,
// as from 10,10 to 11,11, commits nothing, while 10,10 to 12,11 is drawn.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeToolTest,
    testing::Values(
        ShapeCase{"RectOutline", ToolId::Rect, 0, 2, Qt::LeftButton, {10, 10}, {40, 30}, true, kRedPixel, kWhite},
        ShapeCase{"RectOutlineRightButton",
                  ToolId::Rect,
                  0,
                  3,
                  Qt::RightButton,
                  {40, 30},
                  {10, 10},
                  true,
                  kBluePixel,
                  kWhite},
        ShapeCase{"RectFilled", ToolId::Rect, 1, 4, Qt::LeftButton, {10, 10}, {40, 30}, true, kRedPixel, kBluePixel},
        ShapeCase{"RectFilledNoBorderTakesFill",
                  ToolId::Rect,
                  1,
                  0,
                  Qt::LeftButton,
                  {10, 10},
                  {40, 30},
                  true,
                  kBluePixel,
                  kBluePixel},
        ShapeCase{"RectFillOnly", ToolId::Rect, 2, 5, Qt::LeftButton, {10, 10}, {40, 30}, true, kBluePixel, kBluePixel},
        ShapeCase{"RectFillOnlyRightButton",
                  ToolId::Rect,
                  2,
                  0,
                  Qt::RightButton,
                  {10, 10},
                  {40, 30},
                  true,
                  kRedPixel,
                  kRedPixel},
        ShapeCase{
            "RectOutlineWidthZeroDrawsNothing", ToolId::Rect, 0, 0, Qt::LeftButton, {10, 10}, {40, 30}, false, 0, 0},
        ShapeCase{"RectOnePixelDrawsNothing", ToolId::Rect, 1, 2, Qt::LeftButton, {10, 10}, {11, 11}, false, 0, 0},
        ShapeCase{"RectTwoPixelsWideIsDrawn",
                  ToolId::Rect,
                  1,
                  1,
                  Qt::LeftButton,
                  {10, 10},
                  {12, 11},
                  true,
                  kRedPixel,
                  kRedPixel},
        ShapeCase{"OvalFilled", ToolId::Oval, 1, 2, Qt::LeftButton, {10, 10}, {40, 30}, true, kRedPixel, kBluePixel},
        ShapeCase{
            "OvalOutlineWidthZeroDrawsNothing", ToolId::Oval, 0, 0, Qt::LeftButton, {5, 5}, {50, 40}, false, 0, 0},
        ShapeCase{"OvalOnePixelDrawsNothing", ToolId::Oval, 2, 3, Qt::RightButton, {20, 20}, {21, 19}, false, 0, 0},
        ShapeCase{
            "RoundRectOutline", ToolId::RoundRect, 0, 1, Qt::LeftButton, {10, 10}, {50, 40}, true, kRedPixel, kWhite},
        ShapeCase{"RoundRectFillOnly",
                  ToolId::RoundRect,
                  2,
                  2,
                  Qt::RightButton,
                  {50, 40},
                  {10, 10},
                  true,
                  kRedPixel,
                  kRedPixel}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Pixel 10,10 is the rounded corner and stays white; 30,10 lies on the straight top edge.
TEST(ShapeTool, RoundedCornersLeaveTheCornerPixel) {
  ToolWorld world;
  world.options.setStyle(StyleChoice::RoundRectStyle, 2);
  auto tool = world.tool(ToolId::RoundRect);
  ToolWorld::stroke(*tool, {{10, 10}, {50, 40}}, Qt::RightButton);  // filled in the foreground colour
  EXPECT_EQ(world.canvas.image().pixel(10, 10), kWhite);
  EXPECT_NE(world.canvas.image().pixel(30, 10), kWhite);
}

// The drag runs past the 64x48 image, so the commit area ends at 63,47. Its left side may start at
// or before 49 because the outline straddles x = 50. With default options the edge pixel 50,40 is
// black.
TEST(ShapeTool, CommitCoversOnlyTheShapeAndClipsToTheImage) {
  ToolWorld world;
  auto tool = world.tool(ToolId::Rect);
  ToolWorld::stroke(*tool, {{50, 30}, {90, 70}});
  ASSERT_EQ(world.canvas.commits(), 1);
  const QRect area = world.canvas.commitAreas.front();
  EXPECT_TRUE(world.canvas.image().rect().contains(area));
  EXPECT_LE(area.left(), 49);
  EXPECT_EQ(area.bottomRight(), QPoint(63, 47));
  EXPECT_EQ(world.canvas.image().pixel(50, 40), 0xFF000000u);
}

struct LineCase {
  const char* name;
  int style;
  int width;
  QPoint from;
  QPoint to;
  int commits;
};

class LineToolTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineToolTest, DrawsWhenAtLeastOnePixelLong) {
  const LineCase& c = GetParam();
  ToolWorld world;
  world.options.setStyle(StyleChoice::LineStyle, c.style);
  world.options.setWidth(WidthBox::Line, c.width);
  auto tool = world.tool(ToolId::Line);
  ToolWorld::stroke(*tool, {c.from, c.to});
  EXPECT_EQ(world.canvas.commits(), c.commits);
  const QImage& after = world.canvas.image();
  if (c.commits == 0) {
    EXPECT_EQ(countPixels(after, kWhite), 64 * 48);
    return;
  }
  // The start pixel is black under the default options.
  EXPECT_EQ(after.pixel(c.from), 0xFF000000u);
  // Along a horizontal line: gaps for the broken styles, none for solid.
  int gaps = 0;
  for (int x = std::min(c.from.x(), c.to.x()); x <= std::max(c.from.x(), c.to.x()); ++x)
    gaps += after.pixel(x, c.from.y()) == kWhite;
  // A solid line must leave no white pixel on its row, and every broken style at least one.
  EXPECT_EQ(gaps > 0, c.style != kSolidLine) << gaps;
}

INSTANTIATE_TEST_SUITE_P(Lines, LineToolTest,
                         testing::Values(LineCase{"Solid", 1, 3, {5, 20}, {55, 20}, 1},
                                         LineCase{"Dashed", 2, 1, {5, 20}, {55, 20}, 1},
                                         LineCase{"Dotted", 3, 1, {55, 20}, {5, 20}, 1},
                                         LineCase{"DashDot", 4, 1, {5, 20}, {55, 20}, 1},
                                         LineCase{"OnePixelIsALine", 1, 1, {5, 20}, {6, 20}, 1},
                                         LineCase{"ClickDrawsNothing", 1, 2, {5, 20}, {5, 20}, 0}),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The first stroke paints white on white and leaves the pixels unchanged, yet it still commits,
// hence two commits. The blue column at x = 30 then measures the stroke width of 5.
TEST(LineTool, WidthOfTheStroke) {
  ToolWorld world;
  world.options.setWidth(WidthBox::Line, 5);
  auto tool = world.tool(ToolId::Line);
  ToolWorld::stroke(*tool, {{10, 20}, {50, 20}}, Qt::RightButton);  // background colour: white on white
  world.options.setBackColor(kBlue);
  ToolWorld::stroke(*tool, {{10, 20}, {50, 20}}, Qt::RightButton);
  int column = 0;
  for (int y = 0; y < 48; ++y) column += world.canvas.image().pixel(30, y) == kBluePixel;
  EXPECT_EQ(column, 5);
  EXPECT_EQ(world.canvas.commits(), 2);
}

struct HeadCase {
  int width;
  double length;
};

class ArrowHeadTest : public testing::TestWithParam<HeadCase> {};

// The table expects four times the width as the head length, except 6 for width 1.
TEST_P(ArrowHeadTest, LengthAlongTheLine) {
  const auto [width, length] = GetParam();
  EXPECT_DOUBLE_EQ(arrowHeadLength(width), length);
  for (const QPointF from : {QPointF(0, 0), QPointF(100, 37), QPointF(-20, 80)}) {
    const QPointF tip(40, 40);
    for (const ArrowHeadKind kind : {ArrowHeadKind::Ordinary, ArrowHeadKind::Triangle}) {
      const ArrowHead head = arrowHead(from, tip, width, kind);
      // An ordinary head is two arms; a triangle adds four more strokes.
      ASSERT_EQ(head.strokes.size(), kind == ArrowHeadKind::Ordinary ? 2 : 6);
      const QLineF axis(tip, from);
      const QLineF unit = axis.unitVector();
      const QPointF direction = unit.p2() - unit.p1();
      // The first two strokes are the arms from the tip. Each reaches the head length back along
      // the line toward from and half that length sideways, measured by the cross product with the
      // unit direction.
      for (const QLineF& stroke : head.strokes.mid(0, 2)) {
        EXPECT_EQ(stroke.p1(), tip);
        const QPointF arm = stroke.p2() - tip;
        EXPECT_NEAR(QPointF::dotProduct(arm, direction), length, 1e-9);
        EXPECT_NEAR(std::abs(arm.x() * direction.y() - arm.y() * direction.x()), length / 2, 1e-9);
      }
      if (kind == ArrowHeadKind::Triangle) {
        // The third stroke closes the triangle between the two arm ends. A width-1 triangle head
        // is drawn at width 2.
        EXPECT_EQ(head.strokes[2], QLineF(head.strokes[0].p2(), head.strokes[1].p2()));
        EXPECT_NEAR(head.strokes[5].length(), length, 1e-9);
        EXPECT_EQ(head.width, width == 1 ? 2 : width);
      } else {
        EXPECT_EQ(head.width, width);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, ArrowHeadTest,
                         testing::Values(HeadCase{1, 6}, HeadCase{2, 8}, HeadCase{5, 20}, HeadCase{50, 200}));

TEST(ArrowHead, NoneForAZeroLengthLine) {
  // Equal from and tip give no direction, so no strokes come back.
  EXPECT_TRUE(arrowHead({3, 3}, {3, 3}, 2, ArrowHeadKind::Triangle).strokes.isEmpty());
}

TEST(ArrowTool, DrawsLineAndHeadOnlyWhenLongEnough) {
  ToolWorld world(ToolWorld::blank(QSize(100, 60)));
  world.options.setStyle(StyleChoice::ArrowHeadKind, 1);
  auto tool = world.tool(ToolId::Arrow);
  // A press and release on one point commits nothing.
  ToolWorld::stroke(*tool, {{10, 30}});
  EXPECT_EQ(world.canvas.commits(), 0);
  ToolWorld::stroke(*tool, {{10, 30}, {80, 30}});
  ASSERT_EQ(world.canvas.commits(), 1);
  const QImage& after = world.canvas.image();
  // The width-2 arrow's head is 8 pixels long; its filled triangle reaches 3 pixels off the line.
  EXPECT_EQ(after.pixel(75, 28), 0xFF000000u);
  // These two points lie beside the line but before the head, so the line's width alone must not
  // reach them.
  EXPECT_EQ(after.pixel(60, 25), kWhite);
  EXPECT_EQ(after.pixel(45, 27), kWhite);
}

// The preview aims the head from the press point 20,20, but the committed head aims from 19,19, so
// the two images differ. Each image is checked against the arms computed from its own start point.
TEST(ArrowTool, CommittedHeadAimsFromOnePixelUpAndLeft) {
  ToolWorld world;
  world.options.setWidth(WidthBox::Arrow, 1);
  auto tool = world.tool(ToolId::Arrow);
  tool->press({20, 20}, Qt::LeftButton);
  tool->move({26, 20});
  const QImage preview = world.canvas.shown(*tool);
  tool->release({26, 20}, Qt::LeftButton);
  const QImage& after = world.canvas.image();
  EXPECT_NE(after, preview);
  for (const QPointF from : {QPointF(19, 19), QPointF(20, 20)}) {
    const QImage& image = from == QPointF(19, 19) ? after : preview;
    for (const QLineF& arm : arrowHead(from, QPointF(26, 20), 1, ArrowHeadKind::Ordinary).strokes) {
      // The arm reaches its end's pixel (rounded either way).
      const QPoint end = arm.p2().toPoint();
      // Fewer than 9 white pixels in the 3x3 box around each arm end means the arm reached that
      // end whichever way its coordinates round.
      EXPECT_LT(pictoly::test::countPixels(image, kWhite, QRect(end - QPoint(1, 1), QSize(3, 3))), 9)
          << arm.p2().x() << "," << arm.p2().y();
    }
  }
}

TEST(ArrowTool, DashedArrowKeepsASolidHead) {
  ToolWorld world(ToolWorld::blank(QSize(100, 60)));
  world.options.setStyle(StyleChoice::ArrowLineStyle, 2);
  auto tool = world.tool(ToolId::Arrow);
  ToolWorld::stroke(*tool, {{10, 30}, {80, 30}});
  const QImage& after = world.canvas.image();
  int gaps = 0;
  for (int x = 10; x <= 70; ++x) gaps += after.pixel(x, 30) == kWhite;
  EXPECT_GT(gaps, 0);
  // Row 30 must show gaps along the dashed shaft, but from x = 76 to the tip at 80 the head keeps
  // it solid black.
  for (int x = 76; x <= 80; ++x) EXPECT_EQ(after.pixel(x, 30), 0xFF000000u) << x;
}

}  // namespace
