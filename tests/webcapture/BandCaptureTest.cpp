/*
 * Tests capture of a whole web page by scrolling, using FakeWebPage, a pretend page whose every
 * row has its own colour. planBands turns the page's scroll state, the view's place on the screen
 * and the user's choices into a BandPlan: either a single view, or an image height, a scroll step
 * and left and right insets. BandCapture then carries out the plan, scrolling the page and
 * grabbing screen rectangles through the function it is given, and returns a WebShot or records a
 * Failure. Checks compare each image row with the page row it should show, and afterwards look at
 * the page's scroll position and header.
 */
#include "webcapture/BandCapture.h"

#include "webcapture/FakeWebPage.h"

#include <gtest/gtest.h>

namespace pictoly {
namespace {

using test::FakeWebPage;

const QRect kScreen(0, 0, 1920, 1080);
// The content part is 815 - 15 = 800 pixels wide, the width every band image is expected to have.
const QRect kView(100, 200, 815, 600);  // a 600-row view with a 15-pixel scroll bar

PagePlacement placementOf(const QRect& view, int scrollBar = 15) {
  return {view, kScreen, 0, scrollBar};
}

// Only fromScrolledPosition is set to false. The plain {} used in other cases keeps the default,
// which those cases call "from the scrolled position".
WebCaptureChoices fromTop() {
  return {.fromScrolledPosition = false};
}

// The first image row whose pixels differ from the page's row `firstPageRow + row`; -1 when all match.
int firstWrongRow(const QImage& image, int firstPageRow, int fromRow = 0) {
  for (int y = fromRow; y < image.height(); ++y) {
    // The scan line is read as 32-bit QRgb. OR-ing in 0xff000000 makes the alpha byte opaque, so a
    // pixel compares equal to rowColour (which qRgb makes opaque) whatever its top byte holds.
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] | 0xff000000) != FakeWebPage::rowColour(firstPageRow + y)) return y;
  }
  return -1;
}

// Keeps the failure next to the shot, so a test can see why a run returned nothing.
struct Outcome {
  std::optional<WebShot> shot;
  BandCapture::Failure failure;
};

// Plans from the page's current scroll state and expects a run of bands, not a single view. The
// page must not be hung, since its scroll state is dereferenced. Grabs go through page.grab, so
// the fake's lag applies.
Outcome capture(FakeWebPage& page, const WebCaptureChoices& choices, const QRect& view = kView) {
  const BandPlan plan = planBands(*page.scrollState(), placementOf(view), choices);
  BandCapture bands(page, [&page](const QRect& r) { return page.grab(r); });
  EXPECT_FALSE(plan.singleView);
  std::optional<WebShot> shot = bands.run(plan, std::nullopt);
  return {std::move(shot), bands.failure()};
}

// The document element is chosen unless the body's client height is lower than the document
// element's, or the document element's client height is 0. Equal heights ({600, 600}) keep the
// document element. scrollHeight comes from whichever element is chosen: 4000 for the body, 5000
// for the document element.
TEST(ScrollElement, DocumentElementUnlessTheBodyIsLowerOrItHasNoHeight) {
  struct Case {
    int bodyClient, docClient;
    WebPage::Scroller expected;
  } cases[] = {
      {3000, 600, WebPage::Scroller::DocumentElement},  // standards mode
      {600, 600, WebPage::Scroller::DocumentElement},
      {600, 3000, WebPage::Scroller::Body},  // quirks mode: the body is the view
      {600, 0, WebPage::Scroller::Body},
  };
  for (const Case& c : cases) {
    PageScrollState s;
    s.body = {c.bodyClient, 4000, 11, 800};
    s.documentElement = {c.docClient, 5000, 22, 790};
    const ScrollFigures f = scrollElementOf(s);
    EXPECT_EQ(f.scroller, c.expected) << c.bodyClient << " " << c.docClient;
    EXPECT_EQ(f.scrollHeight, c.expected == WebPage::Scroller::Body ? 4000 : 5000);
  }
}

// Moving from the top, 3000 - 600 = 2400 rows still lie above the view, so bands are needed. From
// the scrolled position nothing lies below it. The cut-off between a single view and bands falls
// between view heights of 89 and 90.
TEST(BandPlan, SingleViewWhenThereIsNothingToScroll) {
  struct Case {
    const char* what;
    int pageHeight, viewHeight, top;
    WebCaptureChoices choices;
    bool single;
  } cases[] = {
      {"page shorter than its view", 500, 600, 0, fromTop(), true},
      {"page as high as its view", 600, 600, 0, fromTop(), true},
      {"scrolled fully down, from the scrolled position", 3000, 600, 2400, {}, true},
      {"scrolled fully down, from the top", 3000, 600, 2400, fromTop(), false},
      {"view too low for the top rows", 3000, 89, 0, fromTop(), true},
      {"view just high enough", 3000, 90, 0, fromTop(), false},
  };
  for (const Case& c : cases) {
    // Only the page's view height changes here, and it reaches planBands through the scroll state;
    // the placement stays at kView.
    FakeWebPage page(c.pageHeight, QRect(kView.topLeft(), QSize(kView.width(), c.viewHeight)));
    page.scrollTo(c.top);
    const BandPlan plan = planBands(*page.scrollState(), placementOf(kView), c.choices);
    EXPECT_EQ(plan.singleView, c.single) << c.what;
  }
}

// The step is 300 for a 600-row view, but no more than the rows left below the view: a 700-row
// page gives a step of 100. Two screens give 2 × 600 = 1200. Fifty screens count as 10, giving
// 6000. From 1800 there are 3000 - 1800 = 1200 rows left.
TEST(BandPlan, HeightLimitStepAndInsets) {
  struct Case {
    const char* what;
    int pageHeight, top;
    WebCaptureChoices choices;
    QRect view;
    int height, step, left, right;
  } cases[] = {
      {"from the top", 3000, 500, fromTop(), kView, 3000, 300, 0, 15},
      {"two screens", 3000, 0, {false, true, 2}, kView, 1200, 300, 0, 15},
      {"screens above 10 count as 10", 30000, 0, {false, true, 50}, kView, 6000, 300, 0, 15},
      {"from the scrolled position", 3000, 1800, {}, kView, 1200, 300, 0, 15},
      {"the highest image", 20000, 0, fromTop(), kView, kMaxWebImageHeight, 300, 0, 15},
      {"step no more than the rest", 700, 0, fromTop(), kView, 700, 100, 0, 15},
      {"view 5 pixels beyond the right edge", 3000, 0, fromTop(), kView.translated(1010, 0), 3000, 300, 0, 10},
      {"scroll bar off the screen", 3000, 0, fromTop(), kView.translated(1200, 0), 3000, 300, 0, 0},
      {"view beyond the left edge", 3000, 0, fromTop(), kView.translated(-150, 0), 3000, 300, 0, 15},
  };
  for (const Case& c : cases) {
    FakeWebPage page(c.pageHeight, c.view);
    page.scrollTo(c.top);
    const BandPlan plan = planBands(*page.scrollState(), placementOf(c.view), c.choices);
    ASSERT_FALSE(plan.singleView) << c.what;
    EXPECT_EQ(plan.imageHeight, c.height) << c.what;
    EXPECT_EQ(plan.step, c.step) << c.what;
    // Shifted by 1010 the view spans 1110 to 1925, 5 pixels past the screen's 1920, so only 10 of
    // the scroll bar's 15 columns remain. Shifted by 1200 the bar starts at 2100, fully off the
    // screen, so the inset is 0.
    EXPECT_EQ(plan.leftInset, c.left) << c.what;
    EXPECT_EQ(plan.rightInset, c.right) << c.what;
    // The plan's view is clipped to the screen: shifted by -150, it keeps x from 0 to 765.
    EXPECT_EQ(plan.view, c.view.intersected(kScreen)) << c.what;
  }
}

// The first page row is 0 when capturing from the top, even when the page was scrolled to 500.
// Afterwards the page must be back at its old position. The odd height of 3001 checks that a last
// band shorter than a step is still copied.
TEST(BandCapture, CopiesEveryRowOfThePageOnceAndRestoresTheScrollPosition) {
  struct Case {
    const char* what;
    int pageHeight, top;
    WebCaptureChoices choices;
    int height, firstPageRow;
  } cases[] = {
      {"from the top", 3000, 500, fromTop(), 3000, 0},
      {"two screens from the top", 3000, 500, {false, true, 2}, 1200, 0},
      {"from the scrolled position", 3000, 1800, {}, 1200, 1800},
      {"an odd height", 3001, 0, fromTop(), 3001, 0},
      {"a page barely longer than its view", 700, 0, fromTop(), 700, 0},
      {"a long page", 10000, 4321, fromTop(), 10000, 0},
      {"the highest image", 20000, 0, fromTop(), kMaxWebImageHeight, 0},
  };
  for (const Case& c : cases) {
    FakeWebPage page(c.pageHeight, kView);
    page.scrollTo(c.top);
    const Outcome run = capture(page, c.choices);
    ASSERT_TRUE(run.shot) << c.what;
    EXPECT_EQ(run.shot->image.size(), QSize(800, c.height)) << c.what;
    EXPECT_EQ(firstWrongRow(run.shot->image, c.firstPageRow), -1) << c.what;
    EXPECT_EQ(run.shot->area, QRect(kView.topLeft(), QSize(800, c.height))) << c.what;
    EXPECT_EQ(page.top(), c.top) << c.what;
    EXPECT_FALSE(page.headerHidden()) << c.what;
    // settleMs records the longest wait the capture asked for.
    EXPECT_LE(page.settleMs, kBandSettleMs) << c.what;
  }
}

TEST(BandCapture, FixedHeaderOnceAtTheTop) {
  FakeWebPage page(3000, kView);
  page.header = 60;
  const Outcome run = capture(page, fromTop());
  ASSERT_TRUE(run.shot);
  const QImage& image = run.shot->image;
  // Red appears only in image rows 0 to 59, so the header shows once, at the top, and is hidden
  // for the later bands. The check below compares the rows after it with the page.
  for (int y = 0; y < image.height(); ++y) ASSERT_EQ(image.pixel(0, y) == FakeWebPage::kHeader, y < 60) << "row " << y;
  EXPECT_EQ(firstWrongRow(image, 0, 60), -1);
  EXPECT_FALSE(page.headerHidden());
}

TEST(BandCapture, APageThatStopsScrollingEndsTheLoop) {
  FakeWebPage page(3000, kView);
  // Once the page sticks, scrollBy keeps returning 1000. The run must stop there with a shorter
  // image and still scroll the page back to 0.
  page.stuckAt = 1000;
  const Outcome run = capture(page, fromTop());
  ASSERT_TRUE(run.shot);
  // The image ends with what the last position showed: the view's bottom at 1000 + 380.
  EXPECT_EQ(run.shot->image.height(), 1380);
  EXPECT_EQ(firstWrongRow(run.shot->image, 0), -1);
  EXPECT_LT(page.scrolls, 10);
  EXPECT_EQ(page.top(), 0);
}

TEST(BandCapture, AScreenLaggingBehindTheScrollIsGrabbedAgain) {
  // The browser has drawn the new position, the screen still shows the old one for a grab or two.
  for (int lag : {1, 3}) {
    FakeWebPage page(3000, kView);
    // After each scroll that moves the page, the next `lag` grabs still show the old position.
    // Both lags must still give all 3000 rows right.
    page.lagGrabs = lag;
    const Outcome run = capture(page, fromTop());
    ASSERT_TRUE(run.shot) << lag;
    EXPECT_EQ(run.shot->image.height(), 3000) << lag;
    EXPECT_EQ(firstWrongRow(run.shot->image, 0), -1) << lag;
  }
  // A screen that never catches up is taken as it is after a bounded wait, not waited on for ever.
  FakeWebPage stuck(3000, kView);
  stuck.lagGrabs = 1000;
  const Outcome run = capture(stuck, fromTop());
  ASSERT_TRUE(run.shot);
  // Fewer than 100 scrolls for a 3000-row page shows the wait for each band has a bound.
  EXPECT_LT(stuck.scrolls, 100);
}

TEST(BandCapture, APageThatStopsAnsweringFailsAndIsGivenItsPositionBack) {
  FakeWebPage page(3000, kView);
  page.scrollTo(700);
  const BandPlan plan = planBands(*page.scrollState(), placementOf(kView), {});
  // gone is set after planning, so the plan comes from a live page and the loss shows up only when
  // run calls scrollBy.
  page.gone = true;
  BandCapture bands(page, [&page](const QRect& r) { return page.grab(r); });
  EXPECT_FALSE(bands.run(plan, std::nullopt));
  EXPECT_EQ(bands.failure(), BandCapture::Failure::PageLost);
  EXPECT_FALSE(page.headerHidden());
}

// The 2×2 green cursor has its hotspot at (1, 1) and sits at view point (51, 41), so its top-left
// lands at (50, 40). With the page scrolled to 1000, that becomes image rows 1040 to 1041 and
// columns 50 to 51; (52, 1042) lies just outside it.
TEST(BandCapture, CursorDrawnWhereItWasOnThePage) {
  FakeWebPage page(3000, kView);
  page.scrollTo(1000);
  CursorImage cursor{QImage(2, 2, QImage::Format_ARGB32_Premultiplied), QPoint(1, 1), kView.topLeft() + QPoint(51, 41)};
  cursor.image.fill(0xff00ff00);
  const BandPlan plan = planBands(*page.scrollState(), placementOf(kView), fromTop());
  BandCapture bands(page, [&page](const QRect& r) { return page.grab(r); });
  const std::optional<WebShot> shot = bands.run(plan, cursor);
  ASSERT_TRUE(shot);
  // The view's row 40 showed page row 1040 when the capture began.
  EXPECT_EQ(shot->image.pixel(50, 1040), 0xff00ff00u);
  EXPECT_EQ(shot->image.pixel(51, 1041), 0xff00ff00u);
  EXPECT_NE(shot->image.pixel(52, 1042), 0xff00ff00u);
}

// A single view is grabbed whole, scroll bar included: the rightmost column is grey. A 1×1 cursor
// with its hotspot at (0, 0) lands on view pixel (5, 6).
TEST(SingleView, TheViewAsItIsWithTheCursor) {
  FakeWebPage page(500, kView);
  CursorImage cursor{QImage(1, 1, QImage::Format_ARGB32_Premultiplied), QPoint(0, 0), kView.topLeft() + QPoint(5, 6)};
  cursor.image.fill(0xff00ff00);
  const WebShot shot = singleViewShot(
      kView, [&page](const QRect& r) { return page.grab(r); }, cursor);
  EXPECT_EQ(shot.image.size(), kView.size());
  EXPECT_EQ(shot.area, kView);
  EXPECT_EQ(shot.image.pixel(5, 6), 0xff00ff00u);
  EXPECT_EQ(shot.image.pixel(kView.width() - 1, 0), FakeWebPage::kScrollBar);
}

}  // namespace
}  // namespace pictoly
