/*
 * Drives the stroke tools through ToolWorld and checks what each leaves behind. Every test makes a
 * fresh world, builds a tool by id and feeds it press, move and release events. It then reads the
 * committed image, the working copy the view shows during a stroke, and the count of commits, one
 * per undo state. Spray ticks are stepped by advancing the world's manual timers, and spray dots
 * come from the world's seeded random source, so runs repeat exactly. Parameterised suites pin
 * brush square geometry, spray dot counts and offsets, which tools record a state for a drag or a
 * click, and the registry's names, cursors and panel titles.
 */
#include "editor/tools/BgrColor.h"
#include "editor/tools/BrushTool.h"
#include "editor/tools/SprayTool.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>
#include <QPainter>

using namespace pictoly;
using pictoly::test::countPixels;
using pictoly::test::kBlack;
using pictoly::test::kWhite;
using pictoly::test::ToolWorld;

namespace {

TEST(EraserTool, BackgroundOnLeftForegroundOnRightOneStatePerStroke) {
  // A grey image keeps erased pixels apart from untouched ones: the left button erases to the
  // background colour (white by default) and the right button to the foreground (black). Width 5
  // reaches two pixels either side of the path, so (10,12) is erased while (10,14), (6,10) and
  // (34,20) stay grey.
  ToolWorld world(ToolWorld::blank(QSize(64, 48), 0xFF808080));
  world.options.setWidth(WidthBox::Eraser, 5);
  auto tool = world.tool(ToolId::Eraser);
  tool->press({10, 10}, Qt::LeftButton);
  tool->move({20, 10});
  tool->move({30, 20});
  // The view shows the working copy while the image waits for the release.
  EXPECT_EQ(world.canvas.shown(*tool).pixel(20, 10), kWhite);
  EXPECT_EQ(world.canvas.image().pixel(20, 10), 0xFF808080u);
  tool->release({30, 20}, Qt::LeftButton);
  // Two moves still give a single commit, made on release.
  EXPECT_EQ(world.canvas.commits(), 1);
  const QImage& after = world.canvas.image();
  for (const QPoint p : {QPoint(10, 10), QPoint(12, 10), QPoint(10, 12), QPoint(20, 10), QPoint(25, 15)})
    EXPECT_EQ(after.pixel(p), kWhite) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(10, 14), QPoint(6, 10), QPoint(20, 14), QPoint(34, 20)})
    EXPECT_EQ(after.pixel(p), 0xFF808080u) << p.x() << "," << p.y();

  // A one-point right-button stroke is enough to commit, painting the foreground at the press
  // point.
  ToolWorld::stroke(*tool, {{50, 40}}, Qt::RightButton);
  EXPECT_EQ(world.canvas.commits(), 2);
  EXPECT_EQ(world.canvas.image().pixel(50, 40), kBlack);
}

// With the default brush shape and width 1, a click without moves paints exactly one pixel and
// still commits once.
TEST(BrushTool, RoundBrushClickPaintsADotAndStillRecordsAState) {
  ToolWorld world;
  world.options.setWidth(WidthBox::Brush, 1);
  auto tool = world.tool(ToolId::Brush);
  ToolWorld::stroke(*tool, {{7, 9}});
  EXPECT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(countPixels(world.canvas.image(), kBlack), 1);
  EXPECT_EQ(world.canvas.image().pixel(7, 9), kBlack);
}

struct SquareCase {
  int side;
  QRect square;  // around (20, 20)
};

class BrushSquareTest : public testing::TestWithParam<SquareCase> {};

TEST_P(BrushSquareTest, PressPaintsTheSquareExactly) {
  const auto [side, square] = GetParam();
  // brushSquare puts the top-left at centre minus side/2 in integer division, so odd sides are
  // centred while even ones reach one pixel further up and left: side 4 covers 18..21 around 20,
  // side 5 covers 18..22, side 20 starts at 10.
  EXPECT_EQ(brushSquare({20, 20}, side), square);
  ToolWorld world;
  // Shape index 1 is the square footprint these cases expect.
  world.options.setStyle(StyleChoice::BrushShape, 1);
  world.options.setWidth(WidthBox::Brush, side);
  auto tool = world.tool(ToolId::Brush);
  ToolWorld::stroke(*tool, {{20, 20}});
  // Both counts equal side*side, so the square is full and no painted pixel lies outside it.
  EXPECT_EQ(countPixels(world.canvas.image(), kBlack), side * side);
  EXPECT_EQ(countPixels(world.canvas.image(), kBlack, square), side * side);
}

INSTANTIATE_TEST_SUITE_P(Sides, BrushSquareTest,
                         testing::Values(SquareCase{1, QRect(20, 20, 1, 1)}, SquareCase{4, QRect(18, 18, 4, 4)},
                                         SquareCase{5, QRect(18, 18, 5, 5)}, SquareCase{20, QRect(10, 10, 20, 20)}));

// Whether a pixel's centre lies in the area a square of `side` sweeps between two centres.
bool swept(QPointF pixel, QPointF from, QPointF to, int side) {
  // For side 7, half is 3 and the test below compares against half - 0.5 = 2.5, a square half a
  // pixel smaller than the brush on each side, so only pixels well inside the sweep must be black
  // and those on its edge are left free. With 400 samples, the longest move here, about 21 pixels,
  // is checked roughly every 0.05 pixels.
  const double half = side / 2.0 - 0.5;
  for (int step = 0; step <= 400; ++step) {
    const QPointF centre = from + (to - from) * (step / 400.0);
    if (std::abs(pixel.x() - centre.x()) <= half - 0.5 && std::abs(pixel.y() - centre.y()) <= half - 0.5) return true;
  }
  return false;
}

class BrushSweepTest : public testing::TestWithParam<QPoint> {};

TEST_P(BrushSweepTest, SquareMoveLeavesNoGap) {
  const QPoint from(30, 24);
  const QPoint to = GetParam();
  const int side = 7;
  ToolWorld world;
  world.options.setStyle(StyleChoice::BrushShape, 1);
  world.options.setWidth(WidthBox::Brush, side);
  auto tool = world.tool(ToolId::Brush);
  ToolWorld::stroke(*tool, {from, to});
  const QImage& after = world.canvas.image();
  // The bounding rectangle of the two end squares: nothing beyond it may change, while pixels
  // between it and the swept core are not checked.
  const QRect bounds = brushSquare(from, side) | brushSquare(to, side);
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (swept(QPointF(x, y), from, to, side)) {
        ASSERT_EQ(after.pixel(x, y), kBlack) << x << "," << y;
      }
      if (!bounds.contains(x, y)) {
        ASSERT_EQ(after.pixel(x, y), kWhite) << x << "," << y;
      }
    }
  }
}

// The targets cover the four diagonals, a horizontal and a vertical move, and a steep slope off
// the axes.
INSTANTIATE_TEST_SUITE_P(Directions, BrushSweepTest,
                         testing::Values(QPoint(45, 35), QPoint(15, 13), QPoint(45, 13), QPoint(15, 35), QPoint(50, 24),
                                         QPoint(30, 44), QPoint(33, 45)));

TEST(SquareSweep, JoinsLeftAndTopEdgesForEqualSignsElseRightAndTop) {
  // A square of side 5 at (10,10) spans x 8..12. When both deltas have the same sign, as for
  // (20,20) or (0,0), the first edge lies on the left at x 8; otherwise, including a purely
  // horizontal move with dy 0, it lies on the right at x 12. The diagonal case yields ten
  // segments.
  const auto firstSideX = [](QPoint to) { return squareSweep({10, 10}, to, 5).front().p1().x(); };
  EXPECT_EQ(firstSideX({20, 20}), 8);
  EXPECT_EQ(firstSideX({0, 0}), 8);
  EXPECT_EQ(firstSideX({20, 0}), 12);
  EXPECT_EQ(firstSideX({20, 10}), 12);
  EXPECT_EQ(squareSweep({10, 10}, {20, 20}, 5).size(), 10);
}

struct DotsCase {
  int density;
  int dots;
};

class SprayDotsTest : public testing::TestWithParam<DotsCase> {};

TEST_P(SprayDotsTest, DotsPerTick) {
  // Up to 29 the count is 2*density+1 (1 gives 3, 10 gives 21, 29 gives 59); it jumps at 30 (111)
  // and again at 50 (251), and the table pins the values above that.
  EXPECT_EQ(sprayDotsPerTick(GetParam().density), GetParam().dots);
}

INSTANTIATE_TEST_SUITE_P(Densities, SprayDotsTest,
                         testing::Values(DotsCase{1, 3}, DotsCase{10, 21}, DotsCase{29, 59}, DotsCase{30, 111},
                                         DotsCase{49, 149}, DotsCase{50, 251}, DotsCase{60, 321}, DotsCase{100, 551}));

TEST(SprayOffset, FloorsTowardsMinusInfinity) {
  // The results match floor(r*size - size/2): r 0 and size 5 give floor(-2.5) = -3, while r 0.999
  // and size 20 give floor(9.98) = 9. Offsets for size 20 therefore run from -10 to 9.
  EXPECT_EQ(sprayOffset(0.0, 20), -10);
  EXPECT_EQ(sprayOffset(0.999, 20), 9);
  EXPECT_EQ(sprayOffset(0.0, 5), -3);  // floor(-2.5)
  EXPECT_EQ(sprayOffset(0.5, 5), 0);
  EXPECT_EQ(sprayOffset(0.3, 1), -1);
}

struct SprayWorld : ToolWorld {
  // A 200 by 200 white canvas, with the spray options set before the tool is made.
  SprayWorld(int shape, int size, int density) : ToolWorld(blank(QSize(200, 200))) {
    options.setStyle(StyleChoice::SprayShape, shape);
    options.setWidth(WidthBox::SpraySize, size);
    options.setWidth(WidthBox::SprayDensity, density);
    spray = tool(ToolId::Spray);
  }
  // Counts black pixels in the working copy, where spray dots appear before release.
  int dotsShown() const { return countPixels(canvas.shown(*spray), kBlack); }
  std::unique_ptr<EditorTool> spray;
};

TEST(SprayTool, StopsAfterFiftyStillTicksAndResumesOnMove) {
  // Held still, the spray keeps ticking for 50 ticks and then stops. A tick whose dots all land on
  // earlier ones adds nothing, hence a lower bound of 45 growing ticks rather than 50.
  SprayWorld world(0, 50, 5);  // few dots on a wide circle: each tick adds new ones
  world.spray->press({100, 100}, Qt::LeftButton);
  int previous = 0;
  int growingTicks = 0;
  for (int tick = 0; tick < 80; ++tick) {
    world.timers.advance(SprayTool::kTickMs);
    const int now = world.dotsShown();
    if (now > previous) ++growingTicks;
    previous = now;
  }
  // 50 ticks spray (the last ones may land only on dots already there), then nothing.
  EXPECT_GE(growingTicks, 45);
  EXPECT_LE(growingTicks, 50);
  // Twenty more still ticks add no dots, and nothing is committed while the button stays down.
  world.timers.advance(SprayTool::kTickMs * 20);
  EXPECT_EQ(world.dotsShown(), previous);
  EXPECT_EQ(world.canvas.commits(), 0);

  // A move restarts the ticking, and the new dots fall within 25 pixels of (60,60), half the size
  // of 50.
  world.spray->move({60, 60});
  world.timers.advance(SprayTool::kTickMs);
  EXPECT_GT(world.dotsShown(), previous);
  EXPECT_GT(countPixels(world.canvas.shown(*world.spray), kBlack, QRect(35, 35, 50, 50)), 0);

  world.spray->release({60, 60}, Qt::LeftButton);
  EXPECT_EQ(world.canvas.commits(), 1);
  // The release commits exactly the dots shown, and later ticks add no state once the stroke is
  // over.
  EXPECT_EQ(countPixels(world.canvas.image(), kBlack), world.dotsShown());
  world.timers.advance(SprayTool::kTickMs * 10);
  EXPECT_EQ(world.canvas.commits(), 1);
}

struct ShapeCase {
  int shape;
  bool roundOnly;
};

class SprayShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(SprayShapeTest, DotsStayWithinTheSprayShape) {
  const int size = 40;
  SprayWorld world(GetParam().shape, size, 100);
  world.spray->press({100, 100}, Qt::RightButton);
  world.options.setBackColor(0);  // the ink is taken at the press: white on white, then black
  world.spray->release({100, 100}, Qt::RightButton);
  world.spray->press({100, 100}, Qt::RightButton);
  for (int tick = 0; tick < 10; ++tick) world.timers.advance(SprayTool::kTickMs);
  world.spray->release({100, 100}, Qt::RightButton);
  const QImage& after = world.canvas.image();
  int inCorners = 0;
  int total = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (after.pixel(x, y) != kBlack) continue;
      ++total;
      const int a = x - 100;
      const int b = y - 100;
      // Size 40 gives offsets from -20 to 19 per sprayOffset, so every dot stays in this square
      // around (100,100). Dots farther than 20 from the centre appear for the square shape 1 and
      // never for the round shape 0.
      ASSERT_TRUE(a >= -20 && a < 20 && b >= -20 && b < 20) << a << "," << b;
      if (a * a + b * b > 400) ++inCorners;
    }
  }
  EXPECT_GT(total, 1000);
  EXPECT_EQ(inCorners == 0, GetParam().roundOnly) << inCorners;
  // The first stroke, white on white, still counts as a commit, so the two strokes give two.
  EXPECT_EQ(world.canvas.commits(), 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SprayShapeTest, testing::Values(ShapeCase{0, true}, ShapeCase{1, false}));

TEST(SprayTool, SeededRunsAreRepeatable) {
  // Each run builds a new world whose engine starts from the same seed, so both images must match.
  // Three ticks of 21 dots at density 10 give at most 63 black pixels, fewer where dots overlap.
  const auto run = [] {
    SprayWorld world(0, 20, 10);
    world.spray->press({50, 50}, Qt::LeftButton);
    world.timers.advance(SprayTool::kTickMs * 3);
    world.spray->release({50, 50}, Qt::LeftButton);
    return world.canvas.image();
  };
  const QImage first = run();
  EXPECT_EQ(first, run());
  EXPECT_GT(countPixels(first, kBlack), 21);
  EXPECT_LE(countPixels(first, kBlack), 3 * 21);
}

TEST(PanTool, ScrollsSoThePressedPixelStaysUnderThePointerLeftButtonOnly) {
  ToolWorld world;
  auto tool = world.tool(ToolId::Pan);
  EXPECT_EQ(tool->cursor(), ToolCursor::Pan);
  tool->press({30, 30}, Qt::RightButton);
  EXPECT_FALSE(tool->strokeActive());
  tool->press({30, 30}, Qt::LeftButton);
  EXPECT_EQ(tool->cursor(), ToolCursor::PanDragging);
  // Each scroll is the pressed point minus the current pointer point, not the step from the
  // previous move: (30-25, 30-33) = (5,-3), then (30-28, 30-31) = (2,-1). The right button starts
  // no drag, the release adds no scroll, and panning commits nothing.
  tool->move({25, 33});
  tool->move({28, 31});
  tool->release({28, 31}, Qt::LeftButton);
  EXPECT_EQ(tool->cursor(), ToolCursor::Pan);
  EXPECT_EQ(world.canvas.scrolls, (std::vector<QPoint>{{5, -3}, {2, -1}}));
  EXPECT_EQ(world.canvas.commits(), 0);
}

TEST(StrokeRules, ASecondButtonDuringAStrokeIsIgnored) {
  ToolWorld world;
  auto tool = world.tool(ToolId::Rect);
  // A right press during the left stroke is ignored, and so is its release. The stroke stays
  // active and the outline runs from (10,10) to (30,30) in the left button's colour, with (10,20)
  // on its left edge. A middle press starts nothing.
  tool->press({10, 10}, Qt::LeftButton);
  tool->press({12, 12}, Qt::RightButton);
  tool->move({30, 30});
  tool->release({30, 30}, Qt::RightButton);
  EXPECT_TRUE(tool->strokeActive());
  tool->release({30, 30}, Qt::LeftButton);
  EXPECT_FALSE(tool->strokeActive());
  ASSERT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(world.canvas.image().pixel(10, 20), kBlack);  // the left button's outline
  tool->press({5, 5}, Qt::MiddleButton);
  EXPECT_FALSE(tool->strokeActive());
}

struct UndoCase {
  ToolId tool;
  int afterDrag;
  int afterClick;
};

class UndoPerStrokeTest : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoPerStrokeTest, OneStatePerStrokeThatChangedTheImage) {
  const UndoCase& c = GetParam();
  ToolWorld world;
  auto tool = world.tool(c.tool);
  // Line, rectangle, oval, highlight and arrow tools record a state only for a drag. Brush,
  // eraser, fill and spray record one for a click too, and pan, select, eyedropper, text and stamp
  // record none from these strokes. The timers are advanced after the drag so any timer-driven
  // work has run before commits are counted.
  ToolWorld::stroke(*tool, {{10, 10}, {14, 12}, {20, 18}, {30, 25}});
  world.timers.advance(50);
  EXPECT_EQ(world.canvas.commits(), c.afterDrag);
  ToolWorld::stroke(*tool, {{40, 40}});
  EXPECT_EQ(world.canvas.commits(), c.afterDrag + c.afterClick);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, UndoPerStrokeTest,
    testing::Values(UndoCase{ToolId::Pan, 0, 0}, UndoCase{ToolId::Select, 0, 0}, UndoCase{ToolId::Eraser, 1, 1},
                    UndoCase{ToolId::Line, 1, 0}, UndoCase{ToolId::Brush, 1, 1}, UndoCase{ToolId::RoundRect, 1, 0},
                    UndoCase{ToolId::Eyedropper, 0, 0}, UndoCase{ToolId::Rect, 1, 0}, UndoCase{ToolId::Oval, 1, 0},
                    UndoCase{ToolId::Highlight, 1, 0}, UndoCase{ToolId::Fill, 1, 1}, UndoCase{ToolId::Spray, 1, 1},
                    UndoCase{ToolId::Text, 0, 0}, UndoCase{ToolId::Arrow, 1, 0}, UndoCase{ToolId::Stamp, 0, 0}));

TEST(ToolRegistry, NamesAndCursorsByIndex) {
  ToolWorld world;
  const std::array<const char*, kToolCount> names{"PanTool",   "SelectTool",    "EraserTool",     "LineTool",
                                                  "BrushTool", "RoundRectTool", "EyedropperTool", "RectTool",
                                                  "OvalTool",  "HighlightTool", "FillTool",       "SprayTool",
                                                  "TextTool",  "ArrowTool",     "StampTool"};
  for (int i = 0; i < kToolCount; ++i) {
    const auto id = static_cast<ToolId>(i);
    EXPECT_STREQ(toolInfo(id).name, names[i]);
    // Pan keeps its own cursor and Select uses the system cross. Every later tool's cursor is the
    // ToolCursor whose value is its index plus one, so the eraser, index 2, gets value 3.
    const ToolCursor expected = i == 0   ? ToolCursor::Pan
                                : i == 1 ? ToolCursor::SystemCross
                                         : static_cast<ToolCursor>(i + 1);
    EXPECT_EQ(world.tool(id)->cursor(), expected) << i;
  }
  EXPECT_EQ(toolInfo(ToolId::Line).toolTip, QStringLiteral("直线工具"));
  EXPECT_EQ(toolInfo(ToolId::Line).panelTitle, QStringLiteral("属性-直线工具"));
  // These four tools have an empty panel title.
  for (const ToolId none : {ToolId::Pan, ToolId::Eyedropper, ToolId::Highlight, ToolId::Fill})
    EXPECT_TRUE(toolInfo(none).panelTitle.isEmpty());
}

}  // namespace
