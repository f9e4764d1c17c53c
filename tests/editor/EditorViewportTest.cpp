/*
 * Tests EditorViewport, which maps between image and canvas coordinates. It covers scrollbar
 * visibility and maxima, key and wheel scrolling clamped to those maxima, panning, auto-scroll
 * while a stroke goes past the edge, zoom steps that keep the anchor point fixed, and point and
 * rect mapping that matches what a QPainter draws through imageToCanvas(). viewport() sets the
 * image size, the canvas size and the scroll in that order. zoomed() reaches a zoom by stepping
 * zoomIn and zoomOut, because zoomPercent only moves through kZoomLevels.
 */
#include <gtest/gtest.h>

#include "editor/EditorViewport.h"

#include <QPainter>

namespace pictoly {
namespace {

EditorViewport viewport(QSize image, QSize canvas, QPoint scroll = {}) {
  EditorViewport v;
  v.setImageSize(image);
  // The scroll is set after both sizes it is measured against.
  v.setCanvasSize(canvas);
  v.setScroll(scroll);
  return v;
}

EditorViewport zoomed(QSize image, QSize canvas, int zoom, QPoint scroll) {
  EditorViewport v = viewport(image, canvas);
  while (v.zoomPercent() < zoom) v.zoomIn({0, 0});
  while (v.zoomPercent() > zoom) v.zoomOut({0, 0});
  // Zoom steps anchored at (0,0) can move the scroll, so the wanted scroll is set afterwards.
  v.setScroll(scroll);
  return v;
}

struct BarCase {
  const char* name;
  QSize image;
  bool hBar, vBar;
  int hMax, vMax;
};

class ViewportBarsTest : public ::testing::TestWithParam<BarCase> {};

// On a canvas of 1000 x 700 at 100 %, with bars 17 pixels thick (255 twips).
TEST_P(ViewportBarsTest, BarsAndMaxima) {
  const BarCase& c = GetParam();
  const EditorViewport v = viewport(c.image, {1000, 700});
  EXPECT_EQ(v.horizontalBarShown(), c.hBar);
  EXPECT_EQ(v.verticalBarShown(), c.vBar);
  // One bar can bring in the other. At 1200×690, the horizontal bar leaves 683 rows, so a vertical
  // bar appears and the width drops to 983. That gives maxima of 1200-983 = 217 and 690-683 = 7.
  // An image exactly the canvas size needs no bar.
  EXPECT_EQ(v.horizontalMaximum(), c.hMax);
  EXPECT_EQ(v.verticalMaximum(), c.vMax);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewportBarsTest,
                         ::testing::Values(BarCase{"fits", {800, 600}, false, false, 0, 0},
                                           BarCase{"fitsExactly", {1000, 700}, false, false, 0, 0},
                                           BarCase{"widerOnly", {1200, 600}, true, false, 200, 0},
                                           BarCase{"widerAndTheBarHidesTheBottom", {1200, 690}, true, true, 217, 7},
                                           BarCase{"tallerAndTheBarHidesTheRight", {990, 800}, true, true, 7, 117},
                                           BarCase{"tallerOnly", {900, 800}, false, true, 0, 100},
                                           BarCase{"both", {3000, 2000}, true, true, 2017, 1317}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  QPoint from;
  ScrollKey key;
  QPoint to;
};

class ViewportKeysTest : public ::testing::TestWithParam<KeyCase> {};

// A 3000 x 3000 image on a 1000 x 1000 canvas: both bars, maxima 2017.
TEST_P(ViewportKeysTest, ScrollsAndClamps) {
  const KeyCase& c = GetParam();
  EditorViewport v = viewport({3000, 3000}, {1000, 1000}, c.from);
  // scrollByKey returns true only when the scroll actually moved. In these cases a page is 990
  // pixels and an arrow is 90, each clamped to 0..2017.
  EXPECT_EQ(v.scrollByKey(c.key), c.from != c.to);
  EXPECT_EQ(v.scroll(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewportKeysTest,
                         ::testing::Values(KeyCase{"pageDown", {0, 0}, ScrollKey::PageDown, {0, 990}},
                                           KeyCase{"pageDownClamped", {5, 1500}, ScrollKey::PageDown, {5, 2017}},
                                           KeyCase{"pageUp", {0, 1000}, ScrollKey::PageUp, {0, 10}},
                                           KeyCase{"pageUpClamped", {0, 500}, ScrollKey::PageUp, {0, 0}},
                                           KeyCase{"home", {40, 800}, ScrollKey::Home, {40, 0}},
                                           KeyCase{"end", {40, 800}, ScrollKey::End, {40, 2017}},
                                           KeyCase{"right", {100, 0}, ScrollKey::Right, {190, 0}},
                                           KeyCase{"rightClamped", {1990, 0}, ScrollKey::Right, {2017, 0}},
                                           KeyCase{"leftClamped", {50, 0}, ScrollKey::Left, {0, 0}},
                                           KeyCase{"up", {0, 100}, ScrollKey::Up, {0, 10}},
                                           KeyCase{"down", {0, 100}, ScrollKey::Down, {0, 190}},
                                           KeyCase{"downAtTheBottom", {0, 2017}, ScrollKey::Down, {0, 2017}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without bars both maxima are 0, so no key moves anything and a pan stays at (0,0).
TEST(EditorViewportTest, NothingScrollsWhenTheImageFits) {
  EditorViewport v = viewport({400, 300}, {1000, 700});
  for (ScrollKey key : {ScrollKey::PageDown, ScrollKey::End, ScrollKey::Right, ScrollKey::Down}) {
    EXPECT_FALSE(v.scrollByKey(key));
  }
  v.startPan({100, 100});
  v.panTo({0, 0});
  EXPECT_EQ(v.scroll(), QPoint(0, 0));
}

TEST(EditorViewportTest, WheelNotchesBecomeArrows) {
  struct Case {
    const char* name;
    QSize image;
    int vValue;
    bool down;
    ScrollKey key;
  };
  const Case cases[] = {
      {"bothBarsDownInTheMiddle", {3000, 3000}, 500, true, ScrollKey::Down},
      {"bothBarsDownAtTheBottom", {3000, 3000}, 2017, true, ScrollKey::Right},
      {"bothBarsUpInTheMiddle", {3000, 3000}, 500, false, ScrollKey::Up},
      {"bothBarsUpAtTheTop", {3000, 3000}, 0, false, ScrollKey::Left},
      {"verticalOnlyDownAtTheBottom", {900, 3000}, 2000, true, ScrollKey::Down},
      {"verticalOnlyUpAtTheTop", {900, 3000}, 0, false, ScrollKey::Up},
      {"horizontalOnlyDown", {3000, 900}, 0, true, ScrollKey::Right},
      {"horizontalOnlyUp", {3000, 900}, 0, false, ScrollKey::Left},
      {"noBarsDown", {300, 300}, 0, true, ScrollKey::Right},
      {"noBarsUp", {300, 300}, 0, false, ScrollKey::Left},
  };
  for (const Case& c : cases) {
    // The wheel gives Down or Up while a vertical bar exists. When both bars are shown and the
    // vertical one is at its end in that direction, it gives Right or Left instead, as it does
    // when no vertical bar is shown.
    const EditorViewport v = viewport(c.image, {1000, 1000}, {0, c.vValue});
    EXPECT_EQ(v.keyForWheel(c.down), c.key) << c.name;
  }
}

TEST(EditorViewportTest, PanFollowsThePointerWithinTheImage) {
  struct Case {
    QPoint to;
    QPoint scroll;
  };
  // 2000 x 1500 on 1000 x 1000: maxima 1017 and 517; the press at (500, 500) with the view at (100, 100).
  for (const Case& c : {Case{{400, 450}, {200, 150}}, Case{{560, 520}, {40, 80}}, Case{{1500, 1500}, {0, 0}},
                        Case{{-5000, -5000}, {1017, 517}}, Case{{500, 500}, {100, 100}}}) {
    EditorViewport v = viewport({2000, 1500}, {1000, 1000}, {100, 100});
    v.startPan({500, 500});
    // The pan adds the press-minus-pointer distance to the starting scroll, then clamps. Pressing
    // at (500,500) and moving to (400,450) gives (100+100, 100+50) = (200,150). Moving to
    // (1500,1500) clamps to (0,0).
    v.panTo(c.to);
    EXPECT_EQ(v.scroll(), c.scroll) << c.to.x() << "," << c.to.y();
  }
}

TEST(EditorViewportTest, AStrokePastTheEdgeScrollsByTheDistance) {
  struct Case {
    const char* name;
    QSize image;
    QPoint from;
    QPoint pointer;
    QPoint made;
  };
  // Canvas 1000 x 1000; with both bars the visible area is 983 x 983.
  const Case cases[] = {
      {"inside", {3000, 3000}, {100, 100}, {500, 500}, {0, 0}},
      {"rightOfTheVisibleArea", {3000, 3000}, {100, 100}, {1003, 500}, {20, 0}},
      {"belowTheVisibleArea", {3000, 3000}, {100, 100}, {500, 990}, {0, 7}},
      {"leftOfTheCanvas", {3000, 3000}, {100, 100}, {-30, 500}, {-30, 0}},
      {"aboveTheCanvasPastTheTop", {3000, 3000}, {100, 100}, {500, -300}, {0, -100}},
      {"pastTheMaximum", {3000, 3000}, {2000, 0}, {1200, 0}, {17, 0}},
      // The image ends before the canvas does: the visible part of the image ends at its right edge.
      {"rightOfASmallImage", {600, 3000}, {0, 0}, {650, 10}, {0, 0}},
      {"rightOfTheImageEnd", {1500, 3000}, {517, 0}, {990, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    EditorViewport v = viewport(c.image, {1000, 1000}, c.from);
    // The result is how far the pointer is past the visible 983-pixel edge, limited to the scroll
    // that remains. A pointer at 1003 gives 20. A pointer at -300 from scroll 100 gives only -100.
    // A pointer at 1200 from scroll 2000 wants 217, but only 17 remain before the maximum of 2017.
    EXPECT_EQ(v.autoScroll(c.pointer), c.made) << c.name;
    EXPECT_EQ(v.scroll(), c.from + c.made) << c.name;
  }
}

TEST(EditorViewportTest, ZoomStepsAndA4KCaptureFitsA1080pCanvas) {
  EditorViewport v = viewport({3840, 2160}, {1700, 900});
  EXPECT_EQ(v.zoomPercent(), 100);
  EXPECT_TRUE(v.horizontalBarShown());
  while (v.horizontalBarShown() || v.verticalBarShown()) ASSERT_TRUE(v.zoomOut({0, 0}));
  EXPECT_EQ(v.zoomPercent(), 33);
  // At 33 %, 3840×2160 becomes 1268×713, which fits inside 1700×900 with no bars.
  EXPECT_EQ(v.contentSize(), QSize(1268, 713));
  while (v.zoomOut({0, 0})) {
  }
  EXPECT_EQ(v.zoomPercent(), EditorViewport::kZoomLevels.front());
  while (v.zoomIn({0, 0})) {
  }
  EXPECT_EQ(v.zoomPercent(), EditorViewport::kZoomLevels.back());
  // resetZoom returns to 100 % and also puts the scroll back to (0,0).
  v.resetZoom();
  EXPECT_EQ(v.zoomPercent(), 100);
  EXPECT_EQ(v.scroll(), QPoint(0, 0));
}

TEST(EditorViewportTest, ZoomKeepsTheImagePointUnderThePointer) {
  EditorViewport v = viewport({3000, 2000}, {1000, 800}, {700, 400});
  const QPoint anchor(300, 200);
  const QPoint under = v.canvasToImage(anchor);
  // At 100 % with scroll (700,400), the canvas point (300,200) shows image point (1000,600). Each
  // zoom step must keep that image point under the anchor.
  EXPECT_EQ(under, QPoint(1000, 600));
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(v.zoomIn(anchor));
    EXPECT_EQ(v.canvasToImage(anchor), under) << v.zoomPercent();
  }
  ASSERT_TRUE(v.zoomOut(anchor));
  EXPECT_EQ(v.canvasToImage(anchor), under) << v.zoomPercent();
}

// An image whose every pixel has its own colour, painted through the transform as the canvas paints it:
// the point mapping must name the pixel shown under every canvas pixel, at every zoom.
TEST(EditorViewportTest, CanvasPointsMapToThePixelShownUnderThem) {
  QImage image(230, 170, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, 7));
  }
  for (const int zoom : EditorViewport::kZoomLevels) {
    const EditorViewport v = zoomed(image.size(), {90, 70}, zoom, {13, 9});
    QImage canvas(v.canvasSize(), QImage::Format_RGB32);
    canvas.fill(qRgb(255, 255, 255));
    {
      QPainter painter(&canvas);
      painter.setTransform(v.imageToCanvas());
      painter.drawImage(0, 0, image);
    }
    // The loops test only the interior of the content rect, leaving its outermost row and column
    // unchecked.
    const QRect content = v.imageToCanvas(image.rect()).intersected(canvas.rect());
    int checked = 0;
    for (int y = content.top() + 1; y < content.bottom(); ++y) {
      for (int x = content.left() + 1; x < content.right(); ++x) {
        const QPoint pixel = v.canvasToImage(QPoint(x, y));
        ASSERT_EQ(canvas.pixel(x, y), image.pixel(pixel)) << "zoom " << zoom << " at " << x << "," << y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 0) << zoom;
  }
}

TEST(EditorViewportTest, DamagedImageRectsCoverTheirCanvasPixels) {
  const QRect damaged(5, 4, 7, 3);
  for (const int zoom : EditorViewport::kZoomLevels) {
    const EditorViewport v = zoomed({60, 50}, {100, 100}, zoom, {3, 2});
    const QRect canvasRect = v.imageToCanvas(damaged);
    // The scan runs five pixels past each side of the 100×100 canvas. The check then requires the
    // mapping back of the canvas rect to cover the whole damaged rect.
    for (int y = -5; y < 105; ++y) {
      for (int x = -5; x < 105; ++x) {
        if (damaged.contains(v.canvasToImage(QPoint(x, y)))) {
          ASSERT_TRUE(canvasRect.contains(x, y)) << "zoom " << zoom << " at " << x << "," << y;
        }
      }
    }
    EXPECT_TRUE(v.canvasToImage(canvasRect).contains(damaged)) << zoom;
  }
}

}  // namespace
}  // namespace pictoly
