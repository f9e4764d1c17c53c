/*
 * Paints the magnifier lens and the selector overlay onto plain images and checks single pixels
 * against the source picture. The lens tests draw a frozen image in which each pixel has its own
 * colour, so any lens pixel can be traced to exactly one image pixel. The overlay tests paint onto
 * a flat background and compare against it, across several backgrounds from black to white. The
 * last test checks the region selectorOverlayChange reports between two views, so that pointer
 * moves and resizing redraw thin bands rather than the window.
 */
#include "selector/MagnifierLens.h"
#include "selector/SelectorOverlay.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cstdlib>

using namespace pictoly;

namespace {

// Every pixel of its own colour, so that any offset shows.
QImage numbered(int width, int height) {
  // Red carries x and green y, each modulo 256, and blue the 256-pixel tile, so (120, 80) is
  // qRgb(120, 80, 0) and no two pixels below 4096 by 4096 share a colour.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
  return image;
}

// Paints one lens frame into an image of the lens's own view size, so view and lens coordinates
// are the same; the outline is given in image coordinates.
QImage lensOf(const QImage& frozen, QPoint pointer, const QRect& outline, bool cross) {
  QImage view(MagnifierLens::kViewSize, QImage::Format_RGB32);
  QPainter painter(&view);
  MagnifierLens::paint(painter, frozen, pointer, outline, cross);
  return view;
}

TEST(MagnifierLensTest, PointerPixelIsTheCentreBlock) {
  const QImage frozen = numbered(300, 200);
  const QPoint pointer(120, 80);
  const QImage view = lensOf(frozen, pointer, {}, false);
  const QPoint centre = MagnifierLens::kCentreBlock;
  // View offsets 0 to 3 from the centre block all show the pointer's pixel and offset 4 shows its
  // right neighbour, so each image pixel fills a 4 by 4 block.
  for (const QPoint& d : {QPoint(0, 0), QPoint(3, 3), QPoint(0, 3)})
    EXPECT_EQ(view.pixel(centre + d), frozen.pixel(pointer));
  EXPECT_EQ(view.pixel(centre + QPoint(4, 0)), frozen.pixel(pointer + QPoint(1, 0)));
  EXPECT_EQ(view.pixel(centre - QPoint(1, 1)), frozen.pixel(pointer - QPoint(1, 1)));
  // View pixel (0, 0) shows the pixel 18 up and left of the pointer and (142, 142) the one 18 down
  // and right, which fixes where the block grid starts.
  EXPECT_EQ(view.pixel(0, 0), frozen.pixel(pointer - QPoint(18, 18)));
  EXPECT_EQ(view.pixel(142, 142), frozen.pixel(pointer + QPoint(18, 18)));
}

TEST(MagnifierLensTest, OutsideTheImageIsBlack) {
  // With the pointer at the image corner, the upper left of the lens looks at negative
  // coordinates, off the image.
  const QImage view = lensOf(numbered(300, 200), QPoint(0, 0), {}, false);
  EXPECT_EQ(view.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(view.pixel(MagnifierLens::kCentreBlock), qRgb(0, 0, 0)) << "pixel (0,0) of the image is black too";
  // The block diagonally after the centre is image pixel (1, 1), qRgb(1, 1, 0), which shows the
  // lens still reads the image rather than being all black.
  EXPECT_EQ(view.pixel(MagnifierLens::kCentreBlock + QPoint(4, 4)), qRgb(1, 1, 0));
}

TEST(MagnifierLensTest, OutlineLiesOverTheBorderPixels) {
  const QImage frozen = numbered(300, 200);
  const QPoint pointer(120, 80);
  const QRect selection(118, 78, 5, 5);
  const QImage view = lensOf(frozen, pointer, selection, false);
  // The selection runs from (118, 78) to (122, 82), two pixels either side of the pointer, so all
  // of it is in view; toView gives the view rectangle of its pixel blocks.
  const QRect inView = MagnifierLens::toView(selection, pointer);
  const QRgb red = qRgb(255, 0, 0);
  // The whole 4 by 4 block of the top-left border pixel, from its corner to +3, is red, as is the
  // bottom-right view pixel.
  EXPECT_EQ(view.pixel(inView.topLeft()), red);
  EXPECT_EQ(view.pixel(inView.topLeft() + QPoint(3, 3)), red);
  EXPECT_EQ(view.pixel(inView.bottomRight()), red);
  // The block of the next pixel inwards is the image itself.
  EXPECT_EQ(view.pixel(inView.topLeft() + QPoint(4, 4)), frozen.pixel(selection.topLeft() + QPoint(1, 1)));
  // One view pixel up and left of the outline shows image pixel (117, 77), so the outline does not
  // spill outward.
  EXPECT_EQ(view.pixel(inView.topLeft() - QPoint(1, 1)), frozen.pixel(selection.topLeft() - QPoint(1, 1)));
}

TEST(MagnifierLensTest, CrossLetsThePointerPixelShowThrough) {
  const QImage frozen = numbered(300, 200);
  const QImage plain = lensOf(frozen, QPoint(120, 80), {}, false);
  const QImage crossed = lensOf(frozen, QPoint(120, 80), {}, true);
  const QPoint centre = MagnifierLens::kCentreBlock;
  // The cross changes the centre block and the far left pixel of the centre row, so it runs the
  // width of the lens, yet leaves the corner at (0, 0) unchanged.
  EXPECT_NE(crossed.pixel(centre), plain.pixel(centre));
  EXPECT_NE(crossed.pixel(0, centre.y()), plain.pixel(0, centre.y()));
  EXPECT_EQ(crossed.pixel(0, 0), plain.pixel(0, 0));
  // Tinted, not covered: the red of the pixel below still counts.
  EXPECT_GT(qRed(crossed.pixel(centre)), 0);
}

// Half as bright, as the shade leaves it (rounding aside).
bool shadedFrom(QRgb shown, QRgb below) {
  // Doubling the shown channel must come within 2 of the one below, so over 255 both 127 and 128
  // pass.
  const auto half = [](int shownChannel, int belowChannel) { return std::abs(2 * shownChannel - belowChannel) <= 2; };
  return half(qRed(shown), qRed(below)) && half(qGreen(shown), qGreen(below)) && half(qBlue(shown), qBlue(below));
}

// The largest difference over the three channels, so a strong change in one channel alone counts
// as visible.
int contrast(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Black and white, a pure red, mid grey, cyan and a mixed colour, so the marks are tried on both
// extremes and on tones between.
const QList<QRgb> kBackgrounds{qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(255, 0, 0),
                               qRgb(128, 128, 128), qRgb(0, 255, 255),   qRgb(127, 200, 3)};

QImage overlaid(QRgb background, const SelectorView& view) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  paintSelectorOverlay(painter, view, image.size());
  // Ends painting before the image is returned, so every stroke is in it when the caller reads
  // pixels.
  painter.end();
  return image;
}

TEST(SelectorOverlayTest, GuideLinesAndControlFrameShowOnAnyBackground) {
  for (const QRgb background : kBackgrounds) {
    SelectorView view;
    view.guidesVisible = true;
    view.pointer = QPoint(5, 5);
    // Four pixels wide from (10, 10), the control frame covers columns and rows 10 to 13 along its
    // edges, so (13, 12) is on it and (15, 15) inside.
    view.mark = QRect(10, 10, 20, 15);
    view.markWidth = 4;
    const QImage image = overlaid(background, view);
    // (5, 20) lies on the vertical guide through the pointer's x, which inverts each channel: on
    // qRgb(127, 200, 3) it must read qRgb(128, 55, 252).
    EXPECT_EQ(image.pixel(5, 20), qRgb(255 - qRed(background), 255 - qGreen(background), 255 - qBlue(background)))
        << "guide line";
    EXPECT_NE(image.pixel(13, 12), background) << "control frame";
    EXPECT_EQ(qAlpha(image.pixel(13, 12)), 255);
    EXPECT_EQ(image.pixel(15, 15), background) << "inside the frame";
    EXPECT_EQ(image.pixel(2, 2), background) << "nothing is shaded around a control";
  }
}

// A selection keeps its own pixels as they are and darkens the rest; its frame lies just outside it,
// light next to it and dark beyond, so that one of the two stands out on white, on black and on
// anything between.
TEST(SelectorOverlayTest, SelectionIsFramedInTwoTonesAndTheRestShaded) {
  for (const QRgb background : kBackgrounds) {
    SelectorView view;
    // The selection covers x 10 to 29 and y 10 to 24; the light ring lies one pixel outside it, at
    // x 9 and 30 and y 9 and 25, and the dark ring one pixel further out.
    view.mark = QRect(10, 10, 20, 15);
    view.selectionMark = true;
    const QImage image = overlaid(background, view);
    for (const QPoint& inside : {QPoint(10, 10), QPoint(29, 24), QPoint(20, 17)})
      EXPECT_EQ(image.pixel(inside), background) << "inside " << inside.x() << "," << inside.y();
    for (const QPoint& outside : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 3), QPoint(35, 17)})
      EXPECT_TRUE(shadedFrom(image.pixel(outside), background)) << "outside " << outside.x() << "," << outside.y();
    const QRgb light = image.pixel(9, 17);
    const QRgb dark = image.pixel(8, 17);
    EXPECT_EQ(light, qRgb(255, 255, 255));
    EXPECT_EQ(dark, qRgb(0, 0, 0));
    for (const QPoint& ring : {QPoint(9, 9), QPoint(30, 25), QPoint(20, 9), QPoint(30, 12)})
      EXPECT_EQ(image.pixel(ring), light) << "light ring " << ring.x() << "," << ring.y();
    for (const QPoint& ring : {QPoint(8, 8), QPoint(31, 26), QPoint(20, 26), QPoint(31, 12)})
      EXPECT_EQ(image.pixel(ring), dark) << "dark ring " << ring.x() << "," << ring.y();
    // Against the selection itself and against the shade beyond.
    EXPECT_GE(std::max(contrast(light, background), contrast(dark, background)), 127);
    // (7, 17) is shade just past the dark ring; with pure white and black rings the two contrasts
    // add to at least 255, about 64 plus 191 on a grey of 128.
    EXPECT_GE(contrast(dark, image.pixel(7, 17)) + contrast(light, image.pixel(7, 17)), 127);
  }
}

// Before the first press there is no selection: nothing is shaded.
TEST(SelectorOverlayTest, NoSelectionNoShade) {
  // selectionMark is set but mark keeps its default, so there is no selection; (20, 20) is also
  // off both guides through (5, 5).
  SelectorView view;
  view.selectionMark = true;
  view.guidesVisible = true;
  view.pointer = QPoint(5, 5);
  const QImage image = overlaid(qRgb(200, 100, 50), view);
  EXPECT_EQ(image.pixel(20, 20), qRgb(200, 100, 50));
}

TEST(SelectorOverlayTest, PointerMoveRepaintsThinLinesOnly) {
  const QSize window(7680, 2160);
  SelectorView before;
  before.guidesVisible = true;
  before.pointer = QPoint(1000, 1000);
  SelectorView after = before;
  after.pointer = QPoint(1003, 1001);
  const QRegion guides = selectorOverlayChange(before, after, window);
  // The guides move from row 1000 to 1001 and column 1000 to 1003; old and new lines are repainted
  // edge to edge, while (500, 500), off every line, is not.
  EXPECT_TRUE(guides.contains(QPoint(0, 1000)) && guides.contains(QPoint(7679, 1001)));
  EXPECT_TRUE(guides.contains(QPoint(1000, 0)) && guides.contains(QPoint(1003, 2159)));
  EXPECT_FALSE(guides.contains(QPoint(500, 500)));

  // A growing rectangle repaints its moved edges, not what it keeps.
  before = SelectorView{};
  before.mark = QRect(100, 100, 2000, 1000);
  after = before;
  // The right edge moves from x 2099 to 2100 and the bottom from 1099 to 1101; the region holds
  // both right edges but not the unchanged top-left corner or the interior.
  after.mark = QRect(100, 100, 2001, 1002);
  const QRegion grown = selectorOverlayChange(before, after, window);
  EXPECT_FALSE(grown.contains(QPoint(100, 100)));
  EXPECT_FALSE(grown.contains(QPoint(1000, 500)));
  EXPECT_TRUE(grown.contains(QPoint(2099, 500)) && grown.contains(QPoint(2100, 500)));
  EXPECT_TRUE(selectorOverlayChange(after, after, window).isEmpty());

  // A selection: the bands it gained or lost and its frame's moved edges; the shade it keeps and its
  // own pixels stay.
  before.selectionMark = true;
  after.selectionMark = true;
  const QRegion band = selectorOverlayChange(before, after, window);
  // Kept: the interior, the shade at (50, 50) and (5000, 2000), and the ring corners (99, 99)
  // light and (98, 98) dark, because the top and left edges do not move.
  for (const QPoint& kept : {QPoint(1000, 500), QPoint(50, 50), QPoint(99, 99), QPoint(98, 98), QPoint(5000, 2000)})
    EXPECT_FALSE(band.contains(kept)) << kept.x() << "," << kept.y();
  // At the right edge x 2100 turns from light ring to inside, 2101 from dark to light and 2102
  // from shade to dark; at the bottom 1100 and 1101 turn to inside and 1103 from shade to dark.
  for (const QPoint& changed : {QPoint(2100, 500), QPoint(2101, 500), QPoint(2102, 500), QPoint(1000, 1100),
                                QPoint(1000, 1101), QPoint(1000, 1103)})
    EXPECT_TRUE(band.contains(changed)) << changed.x() << "," << changed.y();
  qint64 area = 0;
  for (const QRect& r : band) area += qint64(r.width()) * r.height();
  // 8 times the sum of the edge lengths, 24000 pixels, allows a few narrow bands along the moved
  // edges against two million pixels in the rectangle.
  EXPECT_LT(area, 8 * (2000 + 1000)) << "a few lines along its edges";
}

}  // namespace
