/*
 * Tests the selectionpixels helpers on selection frames shaped as Rect, Ellipse or RoundRect. The
 * helpers cover choosing a key colour from the background, copying a shaped block with the key
 * outside the shape and a marker in two corners, detecting that marker, keying out to
 * transparency, erasing, cropping and growing the canvas. Colours are passed as ints in 0x00BBGGRR
 * form and turned into pixels by rgb(). Expected pixels come from frameShapeMask, so these tests
 * check agreement with the mask rather than the shape's exact outline.
 */
#include "editor/SelectionPixels.h"

#include <gtest/gtest.h>

using namespace pictoly;
using namespace pictoly::selectionpixels;

namespace {

// 0x00BBGGRR to a pixel.
QRgb rgb(int bgr) {
  // For example, 0x0000FF becomes qRgb(255,0,0), red, and 0xFF0000 becomes blue.
  return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// A picture whose every pixel differs from its neighbours and from the key colours used here.
QImage pattern(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(10 + x * 7, 20 + y * 11, 30 + (x + y) % 5));
  return image;
}

struct KeyCase {
  const char* name;
  int back;
  int key;
};

class KeyColourTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyColourTest, FollowsTheBackground) {
  // White gives 0xFFFFFD and black gives 4. Every other background in the table, including
  // 0xFFFFFE and 1, is returned unchanged.
  EXPECT_EQ(keyColour(GetParam().back), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, KeyColourTest,
                         testing::Values(KeyCase{"White", 0xFFFFFF, 0xFFFFFD}, KeyCase{"Black", 0, 4},
                                         KeyCase{"Red", 0x0000FF, 0x0000FF}, KeyCase{"Navy", 0x800000, 0x800000},
                                         KeyCase{"AlmostWhite", 0xFFFFFE, 0xFFFFFE}, KeyCase{"AlmostBlack", 1, 1}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct CopyCase {
  const char* name;
  FrameShape shape;
  QRect frame;
  int back;
};

class ShapedCopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(ShapedCopyTest, OutsideIsTheKeyAndTheCornersCarryTheMarker) {
  const CopyCase& c = GetParam();
  const QImage image = pattern(QSize(20, 16));
  const int key = keyColour(c.back);
  const QImage copy = copyOf(image, {c.frame, c.shape}, key);
  // The copy covers only the part of the frame inside the image. For example, (12,8,20,20) on the
  // 20×16 pattern leaves an 8×8 block at (12,8).
  const QRect block = c.frame & image.rect();
  ASSERT_EQ(copy.size(), block.size());
  const QImage mask = frameShapeMask(block.size(), c.shape);
  const QPoint last(block.width() - 1, block.height() - 1);
  int outside = 0;
  for (int y = 0; y < block.height(); ++y) {
    for (int x = 0; x < block.width(); ++x) {
      const bool inside = mask.constScanLine(y)[x] != 0;
      QRgb expected = inside ? image.pixel(block.topLeft() + QPoint(x, y)) : rgb(key);
      // Shaped copies overwrite the top-left pixel with key+1 and the bottom-right pixel with
      // key-1, whether those pixels fall inside or outside the shape. A plain Rect copy has no
      // marker.
      if (c.shape != FrameShape::Rect && QPoint(x, y) == QPoint(0, 0)) expected = rgb(key + 1);
      if (c.shape != FrameShape::Rect && QPoint(x, y) == last) expected = rgb(key - 1);
      outside += inside ? 0 : 1;
      ASSERT_EQ(copy.pixel(x, y), expected) << x << "," << y;
    }
  }
  if (c.shape != FrameShape::Rect) {
    // Without enough pixels outside the shape, the key check above would test nothing.
    EXPECT_GT(outside, 4) << "the fixture must have pixels outside the shape";
    EXPECT_TRUE(carriesMarker(copy, key));
  } else {
    EXPECT_FALSE(carriesMarker(copy, key));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ShapedCopyTest,
    testing::Values(CopyCase{"EllipseOnWhite", FrameShape::Ellipse, QRect(2, 3, 9, 7), 0xFFFFFF},
                    CopyCase{"EllipseOnBlack", FrameShape::Ellipse, QRect(0, 0, 12, 10), 0},
                    CopyCase{"RoundRectOnRed", FrameShape::RoundRect, QRect(1, 1, 18, 14), 0x0000FF},
                    CopyCase{"RectangleIsPlain", FrameShape::Rect, QRect(4, 4, 6, 5), 0xFFFFFF},
                    CopyCase{"ClippedToTheImage", FrameShape::Ellipse, QRect(12, 8, 20, 20), 0xFFFFFF}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST(SelectionPixels, WhiteBackgroundCopyHasTheDocumentedMarkerValues) {
  const QImage copy = copyOf(pattern(QSize(10, 8)), {QRect(0, 0, 10, 8), FrameShape::Ellipse}, keyColour(0xFFFFFF));
  // For the white key 0xFFFFFD, the corners hold 0xFFFFFD+1 and 0xFFFFFD-1. The other corner,
  // (9,0), lies outside the ellipse and holds the key itself.
  EXPECT_EQ(bgrAt(copy, 0, 0), 0xFFFFFE);
  EXPECT_EQ(bgrAt(copy, 9, 7), 0xFFFFFC);
  EXPECT_EQ(bgrAt(copy, 9, 0), 0xFFFFFD);
}

struct MarkerCase {
  const char* name;
  int key;
  int first;
  int last;
  bool marked;
};

class MarkerTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTest, ReadsTheTwoCorners) {
  const MarkerCase& c = GetParam();
  QImage picture(5, 4, QImage::Format_RGB32);
  picture.fill(rgb(c.key));
  picture.setPixel(0, 0, rgb(c.first));
  picture.setPixel(4, 3, rgb(c.last));
  // Besides key+1 at top-left and key-1 at bottom-right, the table accepts key 0 with corners 1
  // and 2, and key 0xFFFFFF with corners 0xFFFFFE and 0xFFFFFD. Swapped corners, a plain picture
  // or corners meant for another key give no marker.
  EXPECT_EQ(carriesMarker(picture, c.key), c.marked);
}

INSTANTIATE_TEST_SUITE_P(Corners, MarkerTest,
                         testing::Values(MarkerCase{"Marked", 0x123456, 0x123457, 0x123455, true},
                                         MarkerCase{"CornersSwapped", 0x123456, 0x123455, 0x123457, false},
                                         MarkerCase{"PlainPicture", 0x123456, 0x123456, 0x123456, false},
                                         MarkerCase{"OtherKey", 0x123456, 0x654322, 0x654320, false},
                                         MarkerCase{"KeyZero", 0, 1, 2, true},
                                         MarkerCase{"KeyZeroOtherRule", 0, 1, 0xFFFFFF, false},
                                         MarkerCase{"KeyWhite", 0xFFFFFF, 0xFFFFFE, 0xFFFFFD, true}),
                         [](const testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST(SelectionPixels, KeyedOutLeavesOutTheKeyAndTheMarker) {
  const int key = keyColour(0xFFFFFF);
  const QImage source = pattern(QSize(12, 10));
  const QImage copy = copyOf(source, {QRect(0, 0, 12, 10), FrameShape::Ellipse}, key);
  // Pixels outside the mask, including both marker corners, become fully transparent. Pixels
  // inside keep the source colour at full alpha.
  const QImage keyed = keyedOut(copy, key);
  const QImage mask = frameShapeMask(QSize(12, 10), FrameShape::Ellipse);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = mask.constScanLine(y)[x] != 0;
      ASSERT_EQ(qAlpha(keyed.pixel(x, y)), inside ? 255 : 0) << x << "," << y;
      if (inside) {
        ASSERT_EQ(keyed.pixel(x, y), source.pixel(x, y));
      }
    }
  }
}

TEST(SelectionPixels, EraseFillsOnlyTheInsideOfTheShape) {
  const QImage image = pattern(QSize(16, 12));
  for (const FrameShape shape : {FrameShape::Rect, FrameShape::Ellipse, FrameShape::RoundRect}) {
    const QRect frame(2, 1, 12, 10);
    // The patch has the frame's size: 0x00FF00 (green) inside the shape, and the original pixels
    // outside it. This holds for Rect too, where the whole patch is green wherever the mask is
    // set.
    const QImage patch = erased(image, {frame, shape}, 0x00FF00);
    ASSERT_EQ(patch.size(), frame.size());
    const QImage mask = frameShapeMask(frame.size(), shape);
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x)
        ASSERT_EQ(patch.pixel(x, y),
                  mask.constScanLine(y)[x] ? qRgb(0, 255, 0) : image.pixel(frame.topLeft() + QPoint(x, y)))
            << int(shape) << " " << x << "," << y;
  }
}

TEST(SelectionPixels, CropKeepsTheBlockWithTheBackgroundOutsideTheShape) {
  const QImage image = pattern(QSize(16, 12));
  const QRect frame(3, 2, 10, 8);
  // A Rect crop is just the frame's block. A shaped crop fills outside the mask with the
  // background: 0xFF0000, which is blue in this BGR form.
  const QImage rect = cropped(image, {frame, FrameShape::Rect}, 0xFFFFFF);
  EXPECT_EQ(rect, image.copy(frame));
  const QImage ellipse = cropped(image, {frame, FrameShape::Ellipse}, 0xFF0000);  // blue
  ASSERT_EQ(ellipse.size(), frame.size());
  const QImage mask = frameShapeMask(frame.size(), FrameShape::Ellipse);
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      ASSERT_EQ(ellipse.pixel(x, y),
                mask.constScanLine(y)[x] ? image.pixel(frame.topLeft() + QPoint(x, y)) : qRgb(0, 0, 255));
}

TEST(SelectionPixels, CanvasGrowsWithTheBackgroundOnlyWhereNeeded) {
  const QImage image = pattern(QSize(4, 3));
  // The canvas grows only in the directions the target exceeds it. Width goes from 4 to 6, but
  // height stays 3 because 2 < 3. The new columns take 0x0000FF (red), and a smaller target leaves
  // the size unchanged.
  const QImage grown = grownTo(image, QSize(6, 2), 0x0000FF);
  ASSERT_EQ(grown.size(), QSize(6, 3));
  EXPECT_EQ(grown.copy(0, 0, 4, 3), image);
  for (int y = 0; y < 3; ++y)
    for (int x = 4; x < 6; ++x) EXPECT_EQ(grown.pixel(x, y), qRgb(255, 0, 0));
  EXPECT_EQ(grownTo(image, QSize(2, 2), 0).size(), QSize(4, 3));
}

}  // namespace
