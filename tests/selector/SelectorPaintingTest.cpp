#include "selector/MagnifierLens.h"
#include "selector/SelectorOverlay.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace pictoly;

namespace {

// Every pixel of its own colour, so that any offset shows.
QImage numbered(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
  return image;
}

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
  for (const QPoint& d : {QPoint(0, 0), QPoint(3, 3), QPoint(0, 3)})
    EXPECT_EQ(view.pixel(centre + d), frozen.pixel(pointer));
  EXPECT_EQ(view.pixel(centre + QPoint(4, 0)), frozen.pixel(pointer + QPoint(1, 0)));
  EXPECT_EQ(view.pixel(centre - QPoint(1, 1)), frozen.pixel(pointer - QPoint(1, 1)));
  EXPECT_EQ(view.pixel(0, 0), frozen.pixel(pointer - QPoint(18, 18)));
  EXPECT_EQ(view.pixel(142, 142), frozen.pixel(pointer + QPoint(18, 18)));
}

TEST(MagnifierLensTest, OutsideTheImageIsBlack) {
  const QImage view = lensOf(numbered(300, 200), QPoint(0, 0), {}, false);
  EXPECT_EQ(view.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(view.pixel(MagnifierLens::kCentreBlock), qRgb(0, 0, 0)) << "pixel (0,0) of the image is black too";
  EXPECT_EQ(view.pixel(MagnifierLens::kCentreBlock + QPoint(4, 4)), qRgb(1, 1, 0));
}

TEST(MagnifierLensTest, OutlineLiesOverTheBorderPixels) {
  const QImage frozen = numbered(300, 200);
  const QPoint pointer(120, 80);
  const QRect selection(118, 78, 5, 5);
  const QImage view = lensOf(frozen, pointer, selection, false);
  const QRect inView = MagnifierLens::toView(selection, pointer);
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_EQ(view.pixel(inView.topLeft()), red);
  EXPECT_EQ(view.pixel(inView.topLeft() + QPoint(3, 3)), red);
  EXPECT_EQ(view.pixel(inView.bottomRight()), red);
  // The block of the next pixel inwards is the image itself.
  EXPECT_EQ(view.pixel(inView.topLeft() + QPoint(4, 4)), frozen.pixel(selection.topLeft() + QPoint(1, 1)));
  EXPECT_EQ(view.pixel(inView.topLeft() - QPoint(1, 1)), frozen.pixel(selection.topLeft() - QPoint(1, 1)));
}

TEST(MagnifierLensTest, CrossLetsThePointerPixelShowThrough) {
  const QImage frozen = numbered(300, 200);
  const QImage plain = lensOf(frozen, QPoint(120, 80), {}, false);
  const QImage crossed = lensOf(frozen, QPoint(120, 80), {}, true);
  const QPoint centre = MagnifierLens::kCentreBlock;
  EXPECT_NE(crossed.pixel(centre), plain.pixel(centre));
  EXPECT_NE(crossed.pixel(0, centre.y()), plain.pixel(0, centre.y()));
  EXPECT_EQ(crossed.pixel(0, 0), plain.pixel(0, 0));
  // Tinted, not covered: the red of the pixel below still counts.
  EXPECT_GT(qRed(crossed.pixel(centre)), 0);
}

TEST(SelectorOverlayTest, ShowsOnAnyBackground) {
  for (const QRgb background : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(128, 128, 128),
                                qRgb(0, 255, 255), qRgb(127, 200, 3)}) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(background);
    SelectorView view;
    view.guidesVisible = true;
    view.pointer = QPoint(5, 5);
    view.mark = QRect(10, 10, 20, 15);
    QPainter painter(&image);
    paintSelectorOverlay(painter, view, image.size());
    painter.end();
    EXPECT_NE(image.pixel(5, 20), background) << "guide line";
    EXPECT_EQ(image.pixel(5, 20), qRgb(255 - qRed(background), 255 - qGreen(background), 255 - qBlue(background)));
    EXPECT_NE(image.pixel(10, 12), background) << "rectangle";
    EXPECT_EQ(qAlpha(image.pixel(10, 12)), 255);
    EXPECT_EQ(image.pixel(15, 15), background) << "inside the rectangle";
  }
}

TEST(SelectorOverlayTest, PointerMoveRepaintsThinLinesOnly) {
  const QSize window(7680, 2160);
  SelectorView before;
  before.guidesVisible = true;
  before.pointer = QPoint(1000, 1000);
  SelectorView after = before;
  after.pointer = QPoint(1003, 1001);
  const QRegion guides = selectorOverlayChange(before, after, window);
  EXPECT_TRUE(guides.contains(QPoint(0, 1000)) && guides.contains(QPoint(7679, 1001)));
  EXPECT_TRUE(guides.contains(QPoint(1000, 0)) && guides.contains(QPoint(1003, 2159)));
  EXPECT_FALSE(guides.contains(QPoint(500, 500)));

  // A growing rectangle repaints its moved edges, not what it keeps.
  before = SelectorView{};
  before.mark = QRect(100, 100, 2000, 1000);
  after = before;
  after.mark = QRect(100, 100, 2001, 1002);
  const QRegion grown = selectorOverlayChange(before, after, window);
  EXPECT_FALSE(grown.contains(QPoint(100, 100)));
  EXPECT_FALSE(grown.contains(QPoint(1000, 500)));
  EXPECT_TRUE(grown.contains(QPoint(2099, 500)) && grown.contains(QPoint(2100, 500)));
  EXPECT_TRUE(selectorOverlayChange(after, after, window).isEmpty());
}

}  // namespace
