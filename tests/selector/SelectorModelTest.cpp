/*
 * Drives SelectorModel, the input state machine behind the screen selector, with scripted pointer,
 * key, modifier and timer events, then inspects what it reports. A Step describes one event and
 * apply() forwards it to the matching model method. The flow cases compare the final result and
 * its rectangle: none yet, abandoned, accepted, or accepted for direct output. Other tests read
 * view() for what would be drawn, and takeWarp() for moves the model asks the real cursor to make.
 * Control mode receives a fake ControlLocator and a desktop origin, so hits convert from screen
 * pixels to selector pixels.
 */
#include "selector/SelectorModel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pictoly;

namespace {

// There is one enumerator per model entry point. Shift and Unshift set the modifier state rather
// than sending a key.
enum class Op { Move, Press, Double, Right, Key, Shift, Unshift, Timeout, Tick };

// Only Move, Press and Double read at, and only Key reads key. The remaining ops ignore both, so
// constants such as kRight leave them defaulted.
struct Step {
  Op op;
  QPoint at{};
  SelectorKey key = SelectorKey::Enter;
};

// These builders fill the op and position and leave key at Enter, which pointer steps never read.
Step move(int x, int y) {
  return {Op::Move, {x, y}};
}
Step press(int x, int y) {
  return {Op::Press, {x, y}};
}
Step dbl(int x, int y) {
  return {Op::Double, {x, y}};
}
Step key(SelectorKey k) {
  return {Op::Key, {}, k};
}
// These steps carry only their op.
const Step kRight{Op::Right};
const Step kShift{Op::Shift};
const Step kTimeout{Op::Timeout};
const Step kEnter = key(SelectorKey::Enter);

// No entry point returns anything, so outcomes are read afterwards through result(), view() and
// takeWarp().
void apply(SelectorModel& model, const Step& step) {
  switch (step.op) {
    case Op::Move:
      model.pointerMoved(step.at);
      break;
    case Op::Press:
      model.leftPressed(step.at);
      break;
    case Op::Double:
      model.doubleClicked(step.at);
      break;
    case Op::Right:
      model.rightReleased();
      break;
    case Op::Key:
      model.keyPressed(step.key);
      break;
    case Op::Shift:
      model.setShift(true);
      break;
    case Op::Unshift:
      model.setShift(false);
      break;
    case Op::Timeout:
      model.doubleClickTimedOut();
      break;
    case Op::Tick:
      model.tick();
      break;
  }
}

// Each model gets an 800 x 600 window with the pointer at (400,300). That is why fixed-frame cases
// without a move land at (388,288). dblClickRegion makes an accepting click wait for a possible
// double-click before it takes effect.
SelectorModel::Options options(SnapMode mode, bool dblClickRegion = false) {
  SelectorModel::Options o;
  o.mode = mode;
  o.window = QSize(800, 600);
  o.pointer = QPoint(400, 300);
  o.dblClickRegion = dblClickRegion;
  return o;
}

// Open means no result. Abandoned is a result with accepted false. Direct is an accepted result
// flagged directOutput, and Accepted is one without the flag.
enum class End { Open, Accepted, Direct, Abandoned };

struct FlowCase {
  const char* name;
  SnapMode mode;
  bool dblClickRegion;
  std::vector<Step> steps;
  End end;
  QRect rect;  // of an accepted selection
};

class SelectorFlowTest : public testing::TestWithParam<FlowCase> {};

// Steps run in order on a fresh model. In the region flows, a second press at (299,199) after
// (100,100) accepts 200 x 100, and Shift turns that into the 100 x 100 square ending on the
// anchor's pixel. Right or Escape after the anchor drops only the rectangle; before any anchor,
// Right or Escape abandons.
TEST_P(SelectorFlowTest, EndsAsExpected) {
  const FlowCase& c = GetParam();
  SelectorModel model(options(c.mode, c.dblClickRegion));
  for (const Step& step : c.steps) apply(model, step);
  const std::optional<SelectorResult>& result = model.result();
  switch (c.end) {
    case End::Open:
      EXPECT_FALSE(result.has_value());
      break;
    case End::Abandoned:
      ASSERT_TRUE(result.has_value());
      EXPECT_FALSE(result->accepted);
      break;
    case End::Accepted:
    case End::Direct:
      ASSERT_TRUE(result.has_value());
      EXPECT_TRUE(result->accepted);
      EXPECT_EQ(result->directOutput, c.end == End::Direct);
      EXPECT_EQ(result->rect, c.rect);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Region, SelectorFlowTest,
    testing::Values(
        FlowCase{"PressDragLeavesTheSelectionOpen",
                 SnapMode::Region,
                 false,
                 {press(100, 100), move(200, 150)},
                 End::Open,
                 {}},
        FlowCase{"SecondPressAccepts",
                 SnapMode::Region,
                 false,
                 {press(100, 100), move(250, 150), press(299, 199)},
                 End::Accepted,
                 QRect(100, 100, 200, 100)},
        FlowCase{"SamePixelTwiceIsOneByOne",
                 SnapMode::Region,
                 false,
                 {press(40, 40), press(40, 40)},
                 End::Accepted,
                 QRect(40, 40, 1, 1)},
        FlowCase{"ShiftEndsOnTheSquaresCorner",
                 SnapMode::Region,
                 false,
                 {press(299, 199), kShift, press(100, 100)},
                 End::Accepted,
                 QRect(200, 100, 100, 100)},
        FlowCase{"RightCancelsOnlyTheRectangle",
                 SnapMode::Region,
                 false,
                 {press(10, 10), kRight, press(50, 60), press(59, 64)},
                 End::Accepted,
                 QRect(50, 60, 10, 5)},
        FlowCase{
            "RightBeforeTheFirstClickAbandons", SnapMode::Region, false, {move(10, 10), kRight}, End::Abandoned, {}},
        FlowCase{"EscapeBeforeTheFirstClickAbandons",
                 SnapMode::Region,
                 false,
                 {key(SelectorKey::Escape)},
                 End::Abandoned,
                 {}},
        FlowCase{"EscapeWhileSelectingCancelsOnly",
                 SnapMode::Region,
                 false,
                 {press(10, 10), key(SelectorKey::Escape)},
                 End::Open,
                 {}},
        FlowCase{"EnterSetsTheAnchorAndAccepts",
                 SnapMode::Region,
                 false,
                 {move(30, 30), kEnter, move(40, 35), kEnter},
                 End::Accepted,
                 QRect(30, 30, 11, 6)},
        // A double-click arrives as press, release, double-click, release: its second press is the
        // double-click itself.
        FlowCase{"DoubleClickWithoutTheOptionIsAnOrdinaryEnd",
                 SnapMode::Region,
                 false,
                 {press(10, 10), dbl(10, 10)},
                 End::Accepted,
                 QRect(10, 10, 1, 1)},
        FlowCase{"AcceptingClickWaitsForTheDoubleClickTime",
                 SnapMode::Region,
                 true,
                 {press(10, 10), press(20, 20)},
                 End::Open,
                 {}},
        FlowCase{"WaitRunsOutIntoAnOrdinaryEnd",
                 SnapMode::Region,
                 true,
                 {press(10, 10), press(20, 20), move(90, 90), kTimeout},
                 End::Accepted,
                 QRect(10, 10, 11, 11)},
        FlowCase{"DoubleClickFirstOutputsOnePixelDirectly",
                 SnapMode::Region,
                 true,
                 {press(70, 80), dbl(70, 80)},
                 End::Direct,
                 QRect(70, 80, 1, 1)},
        FlowCase{"DoubleClickWhileSelectingOutputsDirectly",
                 SnapMode::Region,
                 true,
                 {press(10, 10), press(30, 20), dbl(30, 20)},
                 End::Direct,
                 QRect(10, 10, 21, 11)},
        FlowCase{"SlowSecondPressKeepsTheSelectionOpen",
                 SnapMode::Region,
                 true,
                 {press(10, 10), press(20, 20), press(20, 20), kTimeout},
                 End::Open,
                 {}},
        FlowCase{"PressAfterTheToggleWaitsAgain",
                 SnapMode::Region,
                 true,
                 {press(10, 10), press(20, 20), press(20, 20), press(25, 25), kTimeout},
                 End::Accepted,
                 QRect(10, 10, 16, 16)},
        FlowCase{"QuickSecondEnterIsTheKeyboardDoubleClick",
                 SnapMode::Region,
                 true,
                 {move(5, 5), kEnter, move(9, 9), kEnter, kEnter},
                 End::Direct,
                 QRect(5, 5, 5, 5)},
        FlowCase{"RightDuringTheWaitCancelsIt",
                 SnapMode::Region,
                 true,
                 {press(10, 10), press(20, 20), kRight, kTimeout},
                 End::Open,
                 {}}),
    [](const testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// The frame is 25 x 25 unless fixedFrame says otherwise. Enter at (5,590) clamps x to 0, and since
// 590 - 12 + 25 exceeds 600, y becomes 600 - 25 = 575. With the option a click only waits, and a
// double-click outputs directly.
INSTANTIATE_TEST_SUITE_P(
    Fixed, SelectorFlowTest,
    testing::Values(FlowCase{"ClickAcceptsTheFrame",
                             SnapMode::FixedRegion,
                             false,
                             {move(400, 300), press(400, 300)},
                             End::Accepted,
                             QRect(388, 288, 25, 25)},
                    FlowCase{"EnterAcceptsTheFrameAtThePointer",
                             SnapMode::FixedRegion,
                             false,
                             {move(5, 590), kEnter},
                             End::Accepted,
                             QRect(0, 575, 25, 25)},
                    FlowCase{"ClickWaitsWithTheOption", SnapMode::FixedRegion, true, {press(400, 300)}, End::Open, {}},
                    FlowCase{"DoubleClickOutputsDirectly",
                             SnapMode::FixedRegion,
                             true,
                             {press(400, 300), dbl(400, 300)},
                             End::Direct,
                             QRect(388, 288, 25, 25)},
                    FlowCase{
                        "RightAbandons", SnapMode::FixedRegion, false, {move(100, 100), kRight}, End::Abandoned, {}}),
    [](const testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// The direct result is taken first, then a timeout, press, right click and double-click follow.
// None of them replaces it or restarts a double-click wait.
TEST(SelectorModelTest, FinishesOnceAndIgnoresWhatFollows) {
  SelectorModel model(options(SnapMode::Region, true));
  for (const Step& step : {press(10, 10), press(20, 20), dbl(20, 20)}) apply(model, step);
  ASSERT_TRUE(model.result().has_value());
  const SelectorResult first = *model.result();
  for (const Step& step : {kTimeout, press(300, 300), kRight, dbl(5, 5)}) apply(model, step);
  EXPECT_EQ(model.result()->rect, first.rect);
  EXPECT_TRUE(model.result()->directOutput);
  EXPECT_FALSE(model.doubleClickPending());
}

// Each case lists keys pressed in order from a pointer at (100,100), with the expected final
// position.
struct KeyCase {
  const char* name;
  std::vector<SelectorKey> keys;
  QPoint pointer;
};

class PointerKeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(PointerKeysTest, MoveThePointerOnePixelUnlessLocked) {
  const KeyCase& c = GetParam();
  SelectorModel::Options o = options(SnapMode::Region);
  o.pointer = QPoint(100, 100);
  SelectorModel model(o);
  // Only the newest warp is kept. When no key moves the pointer, no warp arrives and the fallback
  // is the start, so the fully locked case still compares equal.
  std::optional<QPoint> lastWarp;
  for (SelectorKey k : c.keys) {
    model.keyPressed(k);
    if (std::optional<QPoint> warp = model.takeWarp()) lastWarp = warp;
  }
  EXPECT_EQ(model.view().pointer, c.pointer);
  // Every move of the pointer by a key is a move of the real pointer too.
  EXPECT_EQ(lastWarp.value_or(QPoint(100, 100)), c.pointer);
}

using K = SelectorKey;
// X locks the row, so Up and Down are dropped. Y locks the column, and pressing X a second time
// frees it again. Two Rights and a Down from (100,100) give (102,101).
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerKeysTest,
    testing::Values(KeyCase{"ArrowsMoveOnePixel", {K::Right, K::Right, K::Down}, {102, 101}},
                    KeyCase{"RowLockStopsUpAndDown", {K::X, K::Up, K::Down, K::Left}, {99, 100}},
                    KeyCase{"ColumnLockStopsLeftAndRight", {K::Y, K::Left, K::Right, K::Up}, {100, 99}},
                    KeyCase{"BothLocksHoldThePointer", {K::X, K::Y, K::Left, K::Up, K::Right, K::Down}, {100, 100}},
                    KeyCase{"LockSwitchedOffFreesTheAxis", {K::X, K::X, K::Up}, {100, 99}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// (0,599) is the left column and bottom row of the 800 x 600 window, so Left and Down would leave
// it. The pointer stays put and no warp is requested.
TEST(SelectorModelTest, ArrowsStopAtTheWindowEdge) {
  SelectorModel::Options o = options(SnapMode::Region);
  o.pointer = QPoint(0, 599);
  SelectorModel model(o);
  model.keyPressed(SelectorKey::Left);
  model.keyPressed(SelectorKey::Down);
  EXPECT_EQ(model.view().pointer, QPoint(0, 599));
  EXPECT_FALSE(model.takeWarp().has_value());
}

// With the anchor at (120,80) and row 80 locked, a move to (300,250) is pulled to (300,80) and the
// cursor is warped there. The mark is 300 - 120 + 1 = 181 wide and one pixel high.
TEST(SelectorModelTest, LockedRowConfinesMouseMovesAndEscapeFreesIt) {
  SelectorModel model(options(SnapMode::Region));
  model.pointerMoved(QPoint(120, 80));
  model.leftPressed(QPoint(120, 80));
  model.keyPressed(SelectorKey::X);
  model.pointerMoved(QPoint(300, 250));
  EXPECT_EQ(model.view().pointer, QPoint(300, 80));
  EXPECT_EQ(model.takeWarp(), QPoint(300, 80));
  EXPECT_EQ(model.view().mark, QRect(120, 80, 181, 1));

  // Escape both drops the selection and lifts the lock, so the confinement returns to the whole
  // window.
  model.keyPressed(SelectorKey::Escape);
  EXPECT_EQ(model.confinement(), QRect(0, 0, 800, 600));
  EXPECT_FALSE(model.selecting());
  model.pointerMoved(QPoint(300, 250));
  EXPECT_EQ(model.view().pointer, QPoint(300, 250));
}

// The guide lines follow whether an anchor exists, and showCurLine false suppresses them from the
// start.
TEST(SelectorModelTest, GuideLinesShowOnlyBeforeTheFirstClick) {
  SelectorModel model(options(SnapMode::Region));
  EXPECT_TRUE(model.view().guidesVisible);
  model.leftPressed(QPoint(10, 10));
  EXPECT_FALSE(model.view().guidesVisible);
  model.rightReleased();
  EXPECT_TRUE(model.view().guidesVisible);

  SelectorModel::Options off = options(SnapMode::Region);
  off.showCurLine = false;
  EXPECT_FALSE(SelectorModel(off).view().guidesVisible);
}

// The size reads 0×0 until an anchor exists. Shift squares the 200 x 100 drag to its shorter side,
// 100.
TEST(SelectorModelTest, ReadoutShowsThePointerAndTheSelectionSize) {
  SelectorModel model(options(SnapMode::Region));
  model.pointerMoved(QPoint(100, 100));
  EXPECT_EQ(model.view().readout, QStringLiteral("X=100,Y=100,0×0"));
  model.leftPressed(QPoint(100, 100));
  model.pointerMoved(QPoint(299, 199));
  EXPECT_EQ(model.view().readout, QStringLiteral("X=299,Y=199,200×100"));
  model.setShift(true);
  EXPECT_EQ(model.view().readout, QStringLiteral("X=299,Y=199,100×100"));
  EXPECT_EQ(model.view().mark, QRect(100, 100, 100, 100)) << "Shift takes effect without a move";
}

// The region outline stays empty until an anchor exists, then spans 520 - 500 + 1 = 21 by 11.
// Fixed mode outlines its frame with no cross, and a 30 x 20 frame or control mode shows no
// magnifier.
TEST(SelectorModelTest, MagnifierShowsTheSelectionOfEachMode) {
  SelectorModel region(options(SnapMode::Region));
  EXPECT_TRUE(region.view().magnifierVisible);
  EXPECT_TRUE(region.view().crossVisible);
  EXPECT_TRUE(region.view().outline.isEmpty());
  region.leftPressed(QPoint(500, 400));
  region.pointerMoved(QPoint(520, 410));
  EXPECT_EQ(region.view().outline, QRect(500, 400, 21, 11));

  SelectorModel fixed(options(SnapMode::FixedRegion));
  EXPECT_TRUE(fixed.view().magnifierVisible);
  EXPECT_FALSE(fixed.view().crossVisible);
  EXPECT_EQ(fixed.view().outline, QRect(388, 288, 25, 25));

  SelectorModel::Options large = options(SnapMode::FixedRegion);
  large.fixedFrame = QSize(30, 20);
  EXPECT_FALSE(SelectorModel(large).view().magnifierVisible);

  EXPECT_FALSE(SelectorModel(options(SnapMode::Control)).view().magnifierVisible);
}

// F8 toggles dispFD in region mode and dispFD1 in fixed mode, and the magnifier follows that flag.
TEST(SelectorModelTest, F8TogglesTheMagnifierOfItsMode) {
  SelectorModel region(options(SnapMode::Region));
  region.keyPressed(SelectorKey::F8);
  EXPECT_FALSE(region.dispFD());
  EXPECT_FALSE(region.view().magnifierVisible);
  region.keyPressed(SelectorKey::F8);
  EXPECT_TRUE(region.dispFD());

  SelectorModel small(options(SnapMode::FixedRegion));
  small.keyPressed(SelectorKey::F8);
  EXPECT_FALSE(small.dispFD1());
  EXPECT_FALSE(small.view().magnifierVisible);

  SelectorModel::Options o = options(SnapMode::FixedRegion);
  o.fixedFrame = QSize(30, 20);
  SelectorModel large(o);
  large.keyPressed(SelectorKey::F8);
  EXPECT_TRUE(large.dispFD1()) << "F8 changes nothing for a frame above 25 x 25";
}

// With the option and tipAlreadyShown false, the tip appears at the first press, 4 pixels right of
// and below the pointer: (120,130) gives (124,134). At (790,590) it is clamped to 800 - 300 = 500
// and 600 - 60 = 540. A right release hides it for good.
TEST(SelectorModelTest, TipBoxShowsOncePerMode) {
  SelectorModel::Options o = options(SnapMode::Region, true);
  o.tipSize = QSize(300, 60);
  SelectorModel model(o);
  EXPECT_FALSE(model.view().tipVisible);
  model.leftPressed(QPoint(100, 100));
  EXPECT_TRUE(model.view().tipVisible);
  EXPECT_TRUE(model.tipShown());
  model.pointerMoved(QPoint(120, 130));
  EXPECT_EQ(model.view().tipPos, QPoint(124, 134)) << "follows the pointer";
  model.pointerMoved(QPoint(790, 590));
  EXPECT_EQ(model.view().tipPos, QPoint(500, 540)) << "stays on the window";
  model.rightReleased();
  EXPECT_FALSE(model.view().tipVisible);
  model.leftPressed(QPoint(100, 100));
  EXPECT_FALSE(model.view().tipVisible) << "only once";

  o.tipAlreadyShown = true;
  SelectorModel shownBefore(o);
  shownBefore.leftPressed(QPoint(10, 10));
  EXPECT_FALSE(shownBefore.view().tipVisible);
  // Without the double-click option the tip is never marked as shown.
  EXPECT_FALSE(SelectorModel(options(SnapMode::Region, false)).tipShown());
}

// Fixed mode shows the tip at once, under the frame: x at the frame's left 388 and y = 288 + 25 +
// 4 = 317. At (600,100) the frame's left 588 plus 300 passes 800, so x becomes 500 and y is 88 +
// 25 + 4 = 117.
TEST(SelectorModelTest, FixedTipSitsUnderTheFrame) {
  SelectorModel::Options o = options(SnapMode::FixedRegion, true);
  o.tipSize = QSize(300, 60);
  SelectorModel model(o);
  EXPECT_TRUE(model.view().tipVisible);
  EXPECT_TRUE(model.tipShown());
  EXPECT_EQ(model.view().tipPos, QPoint(388, 317));
  model.pointerMoved(QPoint(600, 100));
  EXPECT_EQ(model.view().tipPos, QPoint(500, 117));
}

// The tooltip appears with the anchor, and Shift dismisses it. tooltipTick time adds up across
// selections rather than restarting with each anchor.
TEST(SelectorModelTest, ShiftTooltipFollowsTheSelection) {
  SelectorModel model(options(SnapMode::Region));
  EXPECT_FALSE(model.view().tooltipVisible);
  model.leftPressed(QPoint(10, 10));
  EXPECT_TRUE(model.view().tooltipVisible);
  model.setShift(true);
  EXPECT_FALSE(model.view().tooltipVisible);
  model.setShift(false);
  EXPECT_FALSE(model.view().tooltipVisible) << "ended for this selection";

  SelectorModel timed(options(SnapMode::Region));
  timed.leftPressed(QPoint(10, 10));
  for (int i = 0; i < 20; ++i) timed.tooltipTick();
  timed.rightReleased();
  EXPECT_FALSE(timed.view().tooltipVisible);
  timed.leftPressed(QPoint(10, 10));
  EXPECT_TRUE(timed.view().tooltipVisible) << "20 ticks shown: offered again";
  timed.tooltipTick();
  timed.rightReleased();
  timed.leftPressed(QPoint(10, 10));
  EXPECT_FALSE(timed.view().tooltipVisible) << "21 ticks shown: not again";
}

// A fake control finder: the first window containing the point, like a stacking order.
class FakeLocator final : public ControlLocator {
 public:
  // Windows are searched in vector order, so an earlier entry covers a later one at shared points.
  // No match gives nullopt.
  std::vector<ControlHit> windows;
  std::optional<ControlHit> hitAt(QPoint screenPoint) const override {
    for (const ControlHit& w : windows)
      if (w.rect.contains(screenPoint)) return w;
    return std::nullopt;
  }
};

class ControlModeTest : public testing::Test {
 protected:
  // The first window sits on the left monitor, and the second runs past the desktop's bottom-right
  // corner. The selector covers the whole 3840 x 1080 desktop. The start pointer maps to screen
  // (-1920,0), which hits neither window.
  ControlModeTest() {
    locator.windows = {{0x51, QRect(-1800, 100, 400, 300)}, {0x77, QRect(1700, 900, 400, 300)}};
    o = options(SnapMode::Control);
    o.window = QSize(3840, 1080);
    o.pointer = QPoint(0, 0);
  }

  // A left monitor at negative x: the selector starts at -1920.
  const QPoint origin{-1920, 0};
  FakeLocator locator;
  // Each test builds its models from this. FlashesWhenAsked switches flashControlFrame off before
  // building its second model.
  SelectorModel::Options o;
};

// Pointer (200,150) plus origin (-1920,0) hits the first window, whose mark is -1800 + 1920 = 120
// across. The second move hits handle 0x77 at 1700 + 1920 = 3620, which is clipped to 3840 - 3620
// = 220 by 1080 - 900 = 180. A press accepts that clipped box with its handle.
TEST_F(ControlModeTest, HighlightsTheControlUnderThePointerInSelectorPixels) {
  SelectorModel model(o, &locator, origin);
  EXPECT_TRUE(model.view().mark.isEmpty());
  model.pointerMoved(QPoint(200, 150));  // screen -1720,150
  EXPECT_EQ(model.view().mark, QRect(120, 100, 400, 300));
  EXPECT_EQ(model.view().markWidth, 4);
  model.pointerMoved(QPoint(3700, 1000));  // partly off the desktop's bottom-right
  EXPECT_EQ(model.view().mark, QRect(3620, 900, 220, 180));
  model.leftPressed(QPoint(3700, 1000));
  ASSERT_TRUE(model.result().has_value());
  EXPECT_EQ(model.result()->handle, quintptr(0x77));
  EXPECT_EQ(model.result()->rect, QRect(3620, 900, 220, 180));
}

// With flashing on, each tick swaps the mark between the frame and nothing. With flashing off, the
// mark stays through ticks.
TEST_F(ControlModeTest, FlashesWhenAsked) {
  SelectorModel flashing(o, &locator, origin);
  flashing.pointerMoved(QPoint(200, 150));
  const QRect frame = flashing.view().mark;
  flashing.tick();
  EXPECT_TRUE(flashing.view().mark.isEmpty());
  flashing.tick();
  EXPECT_EQ(flashing.view().mark, frame);
  flashing.tick();
  flashing.keyPressed(SelectorKey::Enter);
  EXPECT_EQ(flashing.result()->rect, frame) << "a hidden phase still accepts the frame";

  o.flashControlFrame = false;
  SelectorModel steady(o, &locator, origin);
  steady.pointerMoved(QPoint(200, 150));
  steady.tick();
  EXPECT_EQ(steady.view().mark, frame);
}

// 1000 - 1920 = -920 hits no window, so a click finishes nothing, while a right release still
// abandons. Without a locator, Enter finds nothing either.
TEST_F(ControlModeTest, NothingUnderThePointerIsNoCapture) {
  SelectorModel model(o, &locator, origin);
  model.pointerMoved(QPoint(1000, 500));
  model.leftPressed(QPoint(1000, 500));
  EXPECT_FALSE(model.result().has_value());
  model.rightReleased();
  EXPECT_FALSE(model.result()->accepted);

  SelectorModel withoutLocator(o);
  withoutLocator.keyPressed(SelectorKey::Enter);
  EXPECT_FALSE(withoutLocator.result().has_value());
}

// Every other mode listed is rejected, so only these three have the selector opened for them.
TEST(SelectorModeTest, OnlyTheRegionFixedAndControlModesOpenTheSelector) {
  for (const SnapMode mode : {SnapMode::Region, SnapMode::FixedRegion, SnapMode::Control})
    EXPECT_TRUE(isSelectorMode(mode)) << static_cast<int>(mode);
  for (const SnapMode mode : {SnapMode::WholeScreen, SnapMode::ActiveWindow, SnapMode::Menu, SnapMode::WebPage})
    EXPECT_FALSE(isSelectorMode(mode)) << static_cast<int>(mode);
}

}  // namespace
