/*
 * Tests the pixel-level transforms of the editor: whole turns, mirroring of the image or a framed
 * block, greying, inverting inside a frame shape, and turning by any angle with its output size.
 * It also tests the large-image allocator those results use. Most checks compare every output
 * pixel with the source pixel the transform should bring there. The helper fills a picture so that
 * pixels differ in red or green for sizes up to 256 by 256, which makes any misplaced pixel show.
 */
#include "common/LargeImage.h"
#include "editor/transforms/ColourTransforms.h"
#include "editor/transforms/FreeRotation.h"
#include "editor/transforms/PixelMoves.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace pictoly {
namespace {

// A picture whose every pixel is different: red = x, green = y, blue = a running number.
QImage numbered(int w, int h) {
  // RGB32 stores one 32-bit value per pixel, so pixel() returns exactly what setPixel wrote.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y, (y * w + x) & 0xff));
  return image;
}

// A big result lives in its own buffer; it behaves as any image: the size, the lines, writable pixels,
// a copy that detaches.
TEST(LargeImage, BigAndSmallImagesAreOrdinaryImages) {
  // Sizes include a tiny image and two over 2000 pixels on a side, one of them with an odd width.
  for (const QSize size : {QSize(5, 3), QSize(2100, 2100), QSize(4001, 1100)}) {
    QImage image = newLargeImage(size, QImage::Format_RGB32);
    ASSERT_EQ(image.size(), size);
    // Width times four bytes means rows carry no padding for RGB32.
    EXPECT_EQ(image.bytesPerLine(), size.width() * 4);
    image.fill(qRgb(1, 2, 3));
    image.setPixel(size.width() - 1, size.height() - 1, qRgb(9, 8, 7));
    // Writing to the original after copying must leave the copy's pixels as they were, so the copy
    // shares no buffer once written to.
    const QImage copy = image;
    image.setPixel(0, 0, qRgb(4, 5, 6));
    EXPECT_EQ(copy.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(copy.pixel(size.width() - 1, size.height() - 1), qRgb(9, 8, 7));
    EXPECT_EQ(image.pixel(0, 0), qRgb(4, 5, 6));
  }
  // A zero width yields a null image rather than an empty buffer.
  EXPECT_TRUE(newLargeImage(QSize(0, 10), QImage::Format_RGB32).isNull());
}

TEST(RightAngleTurn, EveryPixelMovesToItsPlace) {
  struct Case {
    const char* name;
    RightAngle turn;
    QSize size;
    // Where the source pixel (x, y) of a w x h picture lands.
    QPoint (*target)(int x, int y, int w, int h);
  };
  // Each target formula maps a source pixel to its place. Clockwise sends (x, y) to (h-1-y, x), so
  // in a 3x2 image (0, 1) lands on (0, 0). A half turn sends it to (w-1-x, h-1-y).
  const std::vector<Case> cases = {
      {"clockwise", RightAngle::Clockwise, {2, 3}, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); }},
      {"half", RightAngle::Half, {3, 2}, [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); }},
      {"counter-clockwise",
       RightAngle::CounterClockwise,
       {2, 3},
       [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); }},
  };
  // Bigger than one tile, not a multiple of it, to reach the tiles' edges.
  for (const QSize source : {QSize(3, 2), QSize(130, 67)}) {
    const QImage image = numbered(source.width(), source.height());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const QImage turned = rotatedRightAngle(image, c.turn);
      // Quarter turns swap width and height, while a half turn keeps them.
      const QSize expected = c.turn == RightAngle::Half ? source : source.transposed();
      ASSERT_EQ(turned.size(), expected);
      for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
          ASSERT_EQ(turned.pixel(c.target(x, y, source.width(), source.height())), image.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(RightAngleTurn, ThreeByTwoClockwisePutsTheBottomLeftPixelTopLeft) {
  const QImage image = numbered(3, 2);
  const QImage turned = rotatedRightAngle(image, RightAngle::Clockwise);
  EXPECT_EQ(turned.size(), QSize(2, 3));
  // By the clockwise rule, (0, 1) goes to (2-1-1, 0) = (0, 0), so the bottom-left source pixel
  // becomes the top-left one.
  EXPECT_EQ(turned.pixel(0, 0), image.pixel(0, 1));
}

TEST(Mirror, WholeImageAndRectangleBlock) {
  const QImage image = numbered(6, 5);
  const QImage h = mirrored(image, MirrorAxis::Horizontal);
  const QImage v = mirrored(image, MirrorAxis::Vertical);
  // The block covers columns 1..3 and rows 1..2.
  const SelectionFrame block{QRect(1, 1, 3, 2), FrameShape::Rect};
  const QImage hb = mirrored(image, MirrorAxis::Horizontal, block);
  const QImage vb = mirrored(image, MirrorAxis::Vertical, block);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(h.pixel(x, y), image.pixel(5 - x, y));
      EXPECT_EQ(v.pixel(x, y), image.pixel(x, 4 - y));
      const bool in = block.rect.contains(x, y);
      // Inside the block a column x takes the source column left + width - 1 - (x - left), so
      // column 1 takes 3 and column 3 takes 1. Outside the block pixels are untouched.
      EXPECT_EQ(hb.pixel(x, y), in ? image.pixel(1 + 3 - 1 - (x - 1), y) : image.pixel(x, y)) << x << "," << y;
      // Vertically row 1 takes row 2 and row 2 takes row 1.
      EXPECT_EQ(vb.pixel(x, y), in ? image.pixel(x, 1 + 2 - 1 - (y - 1)) : image.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(Mirror, AnEllipseLeavesTheBlocksCornersAndFlipsItsMiddle) {
  const QImage image = numbered(20, 12);
  // The frame spans columns 2..17 and rows 1..10, so a horizontal flip sends column x to 19 - x.
  const SelectionFrame ellipse{QRect(2, 1, 16, 10), FrameShape::Ellipse};
  const QImage out = mirrored(image, MirrorAxis::Horizontal, ellipse);
  // The ellipse leaves the rectangle's corners out, so they keep their pixels.
  for (const QPoint corner : {QPoint(2, 1), QPoint(17, 1), QPoint(2, 10), QPoint(17, 10)})
    EXPECT_EQ(out.pixel(corner), image.pixel(corner)) << corner.x() << "," << corner.y();
  // The middle row is inside from edge to edge.
  EXPECT_EQ(out.pixel(2, 6), image.pixel(17, 6));
  // Column 10 takes 19 - 10 = 9.
  EXPECT_EQ(out.pixel(10, 6), image.pixel(9, 6));
  // Only pixels of the shape changed.
  const QImage mask = frameShapeMask(ellipse.rect.size(), ellipse.shape);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      // The mask is indexed relative to the frame's top-left, hence y - 1 and x - 2. The contains
      // test short-circuits, so the mask is read only inside the frame. A zero mask byte marks a
      // pixel outside the ellipse.
      if (!ellipse.rect.contains(x, y) || mask.constScanLine(y - 1)[x - 2] == 0) {
        ASSERT_EQ(out.pixel(x, y), image.pixel(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(Mirror, ABlockReachingOffTheImageKeepsPixelsWhoseMirrorIsOff) {
  const QImage image = numbered(6, 4);
  const QImage out = mirrored(image, MirrorAxis::Horizontal, SelectionFrame{QRect(4, 0, 4, 4), FrameShape::Rect});
  // Columns 4 and 5 mirror columns 7 and 6, which are off the image.
  EXPECT_EQ(out, image);
}

// The expected grey is the mean of the three channels rounded to the nearest value. For example
// 255 / 3 = 85, 61 / 3 = 20.3 gives 20, and 302 / 3 = 100.7 gives 101.
TEST(Grey, IsTheRoundedMeanOfTheChannels) {
  struct Case {
    QRgb in;
    int grey;
  };
  const std::vector<Case> cases = {
      {qRgb(255, 0, 0), 85},  {qRgb(0, 0, 0), 0},         {qRgb(255, 255, 255), 255},
      {qRgb(1, 0, 0), 0},     {qRgb(1, 1, 0), 1},  // 2/3 rounds up
      {qRgb(10, 20, 31), 20}, {qRgb(100, 101, 101), 101},
  };
  // All cases sit on one row, one pixel each, so one call greys them all.
  QImage image(int(cases.size()), 1, QImage::Format_RGB32);
  for (size_t i = 0; i < cases.size(); ++i) image.setPixel(int(i), 0, cases[i].in);
  const QImage out = greyed(image);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(out.pixel(int(i), 0), qRgb(cases[i].grey, cases[i].grey, cases[i].grey)) << i;
}

TEST(Invert, ChangesOnlyTheShapeAndTwiceRestores) {
  const QImage image = numbered(12, 9);
  struct Case {
    const char* name;
    SelectionFrame frame;
  };
  // The last frame starts at x = -3 and runs past the bottom, so only its part on the image can
  // change.
  const std::vector<Case> cases = {
      {"rectangle", {QRect(2, 3, 5, 4), FrameShape::Rect}},
      {"ellipse", {QRect(1, 1, 10, 7), FrameShape::Ellipse}},
      {"rounded", {QRect(0, 0, 12, 9), FrameShape::RoundRect}},
      {"off the image", {QRect(-3, 5, 8, 10), FrameShape::Rect}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage once = inverted(image, c.frame);
    const QImage mask = frameShapeMask(c.frame.rect.size(), c.frame.shape);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 12; ++x) {
        // This is the pixel's position inside the frame, which can be negative when the frame
        // reaches off the image. It is used only once contains() has passed.
        const QPoint in = QPoint(x, y) - c.frame.rect.topLeft();
        const bool inside = c.frame.rect.contains(x, y) && mask.constScanLine(in.y())[in.x()] != 0;
        const QRgb p = image.pixel(x, y);
        const QRgb expected = inside ? qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p)) : p;
        ASSERT_EQ(once.pixel(x, y), expected) << x << "," << y;
      }
    }
    // Inverting maps each channel c to 255 - c, so a second pass over the same frame must give
    // back the source exactly.
    EXPECT_EQ(inverted(once, c.frame), image);
  }
}

TEST(FreeRotation, SizeByTheRoundedCorners) {
  struct Case {
    QSize source;
    double degrees;
    QSize expected;
  };
  // The size is the sum of the rounded projections of the sides. At 30 degrees 200x100 gives 173 +
  // 50 = 223 wide and 87 + 100 = 187 high. The sign of the angle does not change the size, and a
  // tiny angle keeps the source size.
  const std::vector<Case> cases = {
      {{100, 50}, 45, {106, 106}},   // 70.71 -> 71, 35.36 -> 35
      {{200, 100}, 30, {223, 187}},  // 173.2 + 50, 86.6 + 100
      {{200, 100}, -30, {223, 187}},
      {{4, 2}, 0.01, {4, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(freeRotationSize(c.source, c.degrees), c.expected)
        << c.source.width() << "x" << c.source.height() << " by " << c.degrees;
}

TEST(FreeRotation, FillsTheCornersAndKeepsTheCentre) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 255));
  const QRgb fill = qRgb(0, 255, 0);
  for (const Sampling sampling : {Sampling::Bilinear, Sampling::Nearest}) {
    // The fill is passed without its alpha byte, yet the corners are expected to read back as the
    // opaque colour.
    const QImage out = rotatedFree(image, 30, fill & 0xffffff, sampling);
    ASSERT_EQ(out.size(), QSize(223, 187));
    for (const QPoint corner : {QPoint(0, 0), QPoint(222, 0), QPoint(0, 186), QPoint(222, 186)})
      EXPECT_EQ(out.pixel(corner), fill);
    // (111, 93) is the middle of the 223x187 result, which stays the source's blue under both
    // samplings.
    EXPECT_EQ(out.pixel(111, 93), qRgb(0, 0, 255));
  }
}

TEST(FreeRotation, TurnsClockwiseAboutTheCentre) {
  // A white dot right of the centre ends up below it after a clockwise turn by (nearly) 90 degrees.
  QImage image(41, 41, QImage::Format_RGB32);
  image.fill(Qt::black);
  // The dot sits 15 pixels right of the centre (20, 20). With y pointing down, a clockwise quarter
  // turn moves it to (20, 35).
  image.setPixel(35, 20, qRgb(255, 255, 255));
  const QImage out = rotatedFree(image, 89.99, 0, Sampling::Nearest);
  // At 89.99 degrees the rounded projections of a 41-pixel square still add up to 41.
  ASSERT_EQ(out.size(), QSize(41, 41));
  EXPECT_EQ(out.pixel(20, 35), qRgb(255, 255, 255));
}

TEST(FreeRotation, RightAnglesAreTurns) {
  EXPECT_EQ(rightAngleOf(180), RightAngle::Half);
  EXPECT_EQ(rightAngleOf(-180), RightAngle::Half);
  EXPECT_EQ(rightAngleOf(90), RightAngle::Clockwise);
  EXPECT_EQ(rightAngleOf(-90), RightAngle::CounterClockwise);
  // Only multiples of 90 map to a turn; both 180 and -180 give the half turn, and 45 gives none.
  EXPECT_EQ(rightAngleOf(45), std::nullopt);
}

}  // namespace
}  // namespace pictoly
