// The adjustable frame's geometry and what the mouse does to its rectangle.
#include "capture/QtGeometryPrinters.h"
#include "frame/AdjustableFrame.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// The 400×300 area shared by the clip, move and bar cases and by every AdjustableFrame below; its
// last pixel column is 399 and its last row 299.
const QSize kArea(400, 300);

// The rectangle always includes the anchor's pixel and stops just short of the pointer's. Anchor
// (60,40) and pointer (10,10) give left and top 11, with right and bottom 60 and 40 inclusive, so
// the size is 50×30. When anchor and pointer share a column, the width is 0.
TEST(FrameGeometry, DrawnRectHoldsTheAnchorPixelButNotThePointers) {
  const struct {
    QPoint anchor, pointer;
    QRect rect;
  } cases[] = {
      {{10, 10}, {60, 40}, QRect(10, 10, 50, 30)},
      {{60, 40}, {10, 10}, QRect(11, 11, 50, 30)},
      {{60, 10}, {10, 40}, QRect(11, 10, 50, 30)},
      {{10, 10}, {10, 40}, QRect(10, 10, 0, 30)},
  };
  for (const auto& c : cases) EXPECT_EQ(drawnRect(c.anchor, c.pointer), c.rect);
}

// Clipping keeps only the part inside kArea. (-20,-5,50,30) spans -20..29 and -5..24, so it
// becomes (0,0,30,25). A rectangle wholly outside, or one with zero width, becomes the null
// QRect(), not a clamped one. The x coordinate is streamed only to tell failing cases apart.
TEST(FrameGeometry, ClipToArea) {
  const struct {
    QRect in, out;
  } cases[] = {
      {QRect(10, 10, 50, 30), QRect(10, 10, 50, 30)},
      {QRect(-20, -5, 50, 30), QRect(0, 0, 30, 25)},
      {QRect(380, 290, 50, 30), QRect(380, 290, 20, 10)},
      {QRect(-10, -10, 500, 400), QRect(0, 0, 400, 300)},
      {QRect(400, 10, 5, 5), QRect()},
      {QRect(10, 10, 0, 30), QRect()},
  };
  for (const auto& c : cases) EXPECT_EQ(clipToArea(c.in, kArea), c.out) << c.in.x();
}

// The new top-left is the pointer minus the grab offset, clamped so the 50×40 rectangle stays in
// kArea. For example, (200,150)-(10,10) gives (190,140), and far past the corner the top-left is
// limited to (400-50, 300-40). Tracing the edge rule: a pointer at x=0 is taken as 5, so 5-2 gives
// 3; a pointer at y=0 is taken as 4, so 4-1 gives 3.
TEST(FrameGeometry, MovingKeepsTheRectangleInsideAndThePointerOffTheEdges) {
  const QSize size(50, 40);
  const struct {
    const char* name;
    QPoint pointer, grab, topLeft;
  } cases[] = {
      {"free", {200, 150}, {10, 10}, {190, 140}},
      {"past the left edge", {-30, 150}, {10, 10}, {0, 140}},
      {"past the bottom-right corner", {900, 900}, {10, 10}, {350, 260}},
      // At the edge the pointer counts as 5 pixels (4 at the top) inside the window.
      {"pointer at the left edge", {0, 150}, {2, 10}, {3, 140}},
      {"pointer at the top edge", {200, 0}, {10, 1}, {190, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(movedTopLeft(c.pointer, c.grab, size, kArea), c.topLeft) << c.name;
}

// Handles are 5×5 and are indexed in the FrameHandle enum order, clockwise from the top-left
// corner. For (100,50,201,101), the right and bottom edges are at 300 and 150, so the far handles
// start at 296 and 146. The middle handles start at 100+(201-5)/2 = 198 and 50+(101-5)/2 = 98.
TEST(FrameGeometry, HandlesClockwiseFromTheTopLeftCorner) {
  const QRect rect(100, 50, 201, 101);
  const QPoint expected[] = {{100, 50}, {198, 50}, {296, 50}, {296, 98}, {296, 146}, {198, 146}, {100, 146}, {100, 98}};
  for (int i = 0; i < kFrameHandleCount; ++i)
    EXPECT_EQ(handleRect(rect, FrameHandle(i)), QRect(expected[i], QSize(5, 5))) << i;
}

// Edges are exclusive here: right = x+width, so the start rectangle spans 100..300. handleAt is
// the handle's top-left, so a right or bottom edge lands 5 past it: Right at 395 puts the edge at
// 400, giving width 300. A left or top edge lands on it directly. Passing the opposite edge swaps
// the two edges: Right at 45 gives an edge at 50, so the rectangle becomes 50..100. Bottom at 95
// gives an edge at 100, which meets the top and leaves height 0.
TEST(FrameGeometry, ResizingMovesTheHandlesEdgesAndTurnsOver) {
  const QRect start(100, 100, 200, 100);  // right edge 300, bottom edge 200
  const struct {
    const char* name;
    FrameHandle handle;
    QPoint handleAt;
    QRect rect;
  } cases[] = {
      {"top-left inwards", FrameHandle::TopLeft, {150, 120}, QRect(150, 120, 150, 80)},
      {"top-left past the bottom-right corner", FrameHandle::TopLeft, {350, 260}, QRect(300, 200, 50, 60)},
      {"right edge outwards", FrameHandle::Right, {395, 0}, QRect(100, 100, 300, 100)},
      {"right edge past the left one", FrameHandle::Right, {45, 130}, QRect(50, 100, 50, 100)},
      {"top edge past the bottom", FrameHandle::Top, {0, 230}, QRect(100, 200, 200, 30)},
      {"bottom-left corner", FrameHandle::BottomLeft, {90, 245}, QRect(90, 100, 210, 150)},
      {"bottom edge onto the top", FrameHandle::Bottom, {0, 95}, QRect(100, 100, 200, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(resizedRect(start, c.handle, c.handleAt), c.rect) << c.name;
}

// The 150×30 bar is right-aligned to the rectangle's exclusive right edge and sits 3 pixels below
// it. For (100,50,200,100), x is 300-150 = 150 and y is 150+3 = 153. Its x is clamped at 0. If
// 280+3+30 passes 300, the bar goes above the rectangle at 200-3-30 = 167. If neither side fits,
// it stays at y=0.
TEST(FrameGeometry, BarBelowOrAboveTheRectangle) {
  const QSize bar(150, 30);
  const struct {
    const char* name;
    QRect rect;
    QPoint bar;
  } cases[] = {
      {"below, right-aligned", QRect(100, 50, 200, 100), {150, 153}},
      {"never left of the window", QRect(10, 50, 100, 100), {0, 153}},
      {"above when below would pass the bottom", QRect(100, 200, 200, 80), {150, 167}},
      {"at the top when there is no room", QRect(100, 20, 200, 270), {150, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(barPosition(c.rect, bar, kArea), c.bar) << c.name;
}

// Region text is "x1,y1-x2,y2" with an exclusive second corner (100+200, 50+150). Position text is
// the top-left plus the size. The parser accepts corners in either order, blanks around numbers,
// and fractions rounded (10.6 becomes 11). Text with no "-" gives no rectangle. Coordinates up to
// 16777215 are accepted; 16777216 and larger give nullopt, whatever the sign or digit count.
TEST(FrameGeometry, RegionText) {
  EXPECT_EQ(regionText(QRect(100, 50, 200, 150)), QStringLiteral("100,50-300,200"));
  EXPECT_EQ(positionText(QRect(100, 50, 200, 150)), QStringLiteral("100,50 200×150"));
  const struct {
    std::string text;
    std::optional<QRect> rect;
  } cases[] = {
      {"100,50-300,200", QRect(100, 50, 200, 150)},
      {" 100 , 50 - 300 , 200 ", QRect(100, 50, 200, 150)},
      {"300,200-100,50", QRect(100, 50, 200, 150)},
      {"10.6,5-20,9x", QRect(11, 5, 9, 4)},
      {"abc-12", QRect(0, 0, 12, 0)},
      {"", std::nullopt},
      {"-5,5", std::nullopt},
      {"100,50", std::nullopt},
      // Out of range is no rectangle, not a wrapped or clamped one.
      {"16777215,0-0,16777215", QRect(0, 0, 16777215, 16777215)},
      {"16777216,0-0,0", std::nullopt},
      {"0,0-2147483647,100", std::nullopt},
      {"2147483647,2147483647-2147483647,2147483647", std::nullopt},
      {"0,0-99999999999999999999999999,5", std::nullopt},
      {"0,0-5,1e999", QRect(0, 0, 5, 1)},                    // the number ends at "e": 1
      {"-16777215,0-16777215,0", QRect(0, 0, 16777215, 0)},  // the leading "-" splits off an empty corner
      {"0,+16777216-5,5", std::nullopt},
      {"0,0-5," + std::string(400, '9'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseRegionText(QString::fromStdString(c.text)), c.rect) << c.text;
}

// A gesture: the left button pressed, moved and released, or a right click.
struct Step {
  // The point is used by Press, Move and RightClick; Release ignores it.
  enum { Press, Move, Release, RightClick } kind;
  QPoint p;
};

// Each case starts a fresh frame over kArea and replays its steps. Every case must end with no
// drag in progress, and resultText must be regionText of the expected rectangle, or empty without
// one. Traced: the top-left handle pressed at (101,101) keeps a grab of (1,1), so a move to
// (181,191) puts that edge at (180,190). That is past the corner (150,150), so the rectangle
// becomes (150,150,30,40). The bottom-right handle starts at 145. Pressed at 147 and moved to 500,
// it sets the edge at 498+5 = 503, which release clips to 400.
TEST(AdjustableFrame, Gestures) {
  const struct {
    const char* name;
    std::optional<QRect> start;
    std::vector<Step> steps;
    std::optional<QRect> rect;
  } cases[] = {
      {"draw",
       std::nullopt,
       {{Step::Press, {10, 10}}, {Step::Move, {60, 40}}, {Step::Release, {}}},
       QRect(10, 10, 50, 30)},
      {"draw past the window's corner: clipped on release",
       std::nullopt,
       {{Step::Press, {380, 280}}, {Step::Move, {450, 350}}, {Step::Release, {}}},
       QRect(380, 280, 20, 20)},
      {"a click draws nothing", std::nullopt, {{Step::Press, {10, 10}}, {Step::Release, {}}}, std::nullopt},
      {"back to the anchor: nothing",
       std::nullopt,
       {{Step::Press, {10, 10}}, {Step::Move, {60, 40}}, {Step::Move, {10, 40}}, {Step::Release, {}}},
       std::nullopt},
      {"move",
       QRect(100, 100, 50, 50),
       {{Step::Press, {120, 120}}, {Step::Move, {220, 170}}, {Step::Release, {}}},
       QRect(200, 150, 50, 50)},
      {"move stops at the right edge",
       QRect(100, 100, 50, 50),
       {{Step::Press, {120, 120}}, {Step::Move, {1000, 120}}, {Step::Release, {}}},
       QRect(350, 100, 50, 50)},
      {"a press outside does nothing",
       QRect(100, 100, 50, 50),
       {{Step::Press, {10, 10}}, {Step::Move, {60, 60}}, {Step::Release, {}}},
       QRect(100, 100, 50, 50)},
      {"top-left handle past the bottom-right corner",
       QRect(100, 100, 50, 50),
       {{Step::Press, {101, 101}}, {Step::Move, {181, 191}}, {Step::Release, {}}},
       QRect(150, 150, 30, 40)},
      {"bottom-right handle past the window's edge: clipped",
       QRect(100, 100, 50, 50),
       {{Step::Press, {147, 147}}, {Step::Move, {500, 147}}, {Step::Release, {}}},
       QRect(100, 100, 300, 50)},
      {"right click outside removes", QRect(100, 100, 50, 50), {{Step::RightClick, {10, 10}}}, std::nullopt},
      {"right click inside keeps", QRect(100, 100, 50, 50), {{Step::RightClick, {120, 120}}}, QRect(100, 100, 50, 50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdjustableFrame frame(kArea);
    frame.setRect(c.start);
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Press:
          frame.press(s.p);
          break;
        case Step::Move:
          frame.move(s.p);
          break;
        case Step::Release:
          frame.release();
          break;
        case Step::RightClick:
          // Every right click here leaves the window open: removing a rectangle is not closing.
          EXPECT_FALSE(frame.rightClick(s.p));
          break;
      }
    }
    EXPECT_EQ(frame.rect(), c.rect);
    EXPECT_EQ(frame.drag(), AdjustableFrame::Drag::None);
    EXPECT_EQ(frame.resultText(), c.rect ? regionText(*c.rect) : QString());
  }
}

// rightClick returns true only when there is no rectangle. (148,124) lies on the Right handle,
// which spans x 145..149 and y 122..126 for this rectangle. Pressing inside starts a move, so
// handles hide and handleAt returns nothing until release.
TEST(AdjustableFrame, HandlesOnlyWhileNothingIsDragged) {
  AdjustableFrame frame(kArea);
  EXPECT_TRUE(frame.rightClick(QPoint(5, 5)));  // no rectangle: the window closes
  frame.setRect(QRect(100, 100, 50, 50));
  EXPECT_EQ(frame.handleAt(QPoint(148, 124)), FrameHandle::Right);
  frame.press(QPoint(120, 120));
  EXPECT_FALSE(frame.handlesShown());
  EXPECT_FALSE(frame.handleAt(QPoint(148, 124)));
  EXPECT_FALSE(frame.rightClick(QPoint(5, 5)));  // ignored while moving
  frame.release();
  EXPECT_TRUE(frame.handlesShown());
}

}  // namespace
