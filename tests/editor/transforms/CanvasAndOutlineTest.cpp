/*
 * Tests canvas resizing and outlining. canvasOffset places the old image within the new size by
 * one of nine anchors numbered row by row (0 top-left, 4 centre, 8 bottom-right), rounding halves
 * to even. resizedCanvas copies pixels unscaled at that offset and fills the rest with the given
 * colour. outlineShapeRect and outlined draw a band inside, centred on or outside the selection,
 * or along the image edge when there is no selection.
 */
#include "editor/transforms/CanvasSize.h"
#include "editor/transforms/Outline.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace pictoly {
namespace {

QImage filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(CanvasSize, OffsetsOfTheNineAnchors) {
  struct Case {
    QSize from;
    QSize to;
    int anchor;
    QPoint expected;
  };
  // Anchor 4 offsets by half the growth: 3 pixels give 1.5, rounded to 2, and 5 give 2.5, also
  // rounded to 2. Anchors 2 and 6 put the image at the top-right (3,0) and the bottom-left (0,3).
  const std::vector<Case> cases = {
      {{10, 10}, {13, 13}, 4, {2, 2}},  // 1.5 rounds to 2
      {{10, 10}, {15, 15}, 4, {2, 2}},  // 2.5 rounds to 2
      {{10, 10}, {17, 19}, 4, {4, 4}},  // 3.5 and 4.5 both to 4
      {{10, 10}, {13, 13}, 0, {0, 0}},
      {{10, 10}, {13, 13}, 2, {3, 0}},
      {{10, 10}, {13, 13}, 6, {0, 3}},
      {{10, 10}, {13, 13}, 8, {3, 3}},
      {{10, 10}, {13, 14}, 1, {2, 0}},
      {{10, 10}, {13, 14}, 5, {3, 2}},
      {{10, 10}, {13, 14}, 7, {2, 4}},
      {{10, 10}, {14, 14}, 3, {0, 2}},
      // Smaller: negative offsets crop, -1.5 to -2 and -2.5 to -2.
      {{10, 10}, {7, 5}, 4, {-2, -2}},
      {{10, 10}, {4, 4}, 8, {-6, -6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(canvasOffset(c.from, c.to, c.anchor), c.expected)
        << c.to.width() << "x" << c.to.height() << " anchor " << c.anchor;
}

TEST(CanvasSize, CopiesUnscaledOnTheFill) {
  QImage image(10, 10, QImage::Format_RGB32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) image.setPixel(x, y, qRgb(x, y, 7));
  const QRgb fill = qRgb(1, 2, 3);
  const QImage grown = resizedCanvas(image, QSize(13, 13), 4, fill & 0xffffff);
  ASSERT_EQ(grown.size(), QSize(13, 13));
  // Inside QRect(2,2,10,10), anchor 4's offset for growing 10 to 13, each pixel is the source
  // shifted by 2; every other pixel is the fill.
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_EQ(grown.pixel(x, y), QRect(2, 2, 10, 10).contains(x, y) ? image.pixel(x - 2, y - 2) : fill);

  const QImage cropped = resizedCanvas(image, QSize(7, 5), 4, fill);
  ASSERT_EQ(cropped.size(), QSize(7, 5));
  EXPECT_EQ(cropped, image.copy(2, 2, 7, 5));
  // A target size that is zero or negative still yields a 1 by 1 image.
  EXPECT_EQ(resizedCanvas(image, QSize(0, -4), 0, fill).size(), QSize(1, 1));
}

TEST(Outline, ShapeRectangles) {
  struct Case {
    QRect area;
    int width;
    OutlinePlace place;
    QRect expected;
  };
  // Inside, width 3 insets by 1 on each side, while width 4 insets 2 at the top-left and 1 at the
  // bottom-right, so 20 wide becomes 17 at x 2. Outside, width 3 grows by 2 on each side, while
  // width 2 grows by 1 at the top-left and 2 at the bottom-right.
  const std::vector<Case> cases = {
      {{0, 0, 20, 10}, 3, OutlinePlace::Inside, {1, 1, 18, 8}},
      {{0, 0, 20, 10}, 4, OutlinePlace::Inside, {2, 2, 17, 7}},
      {{5, 5, 20, 10}, 3, OutlinePlace::Centred, {5, 5, 20, 10}},
      {{5, 5, 20, 10}, 3, OutlinePlace::Outside, {3, 3, 24, 14}},
      {{5, 5, 20, 10}, 2, OutlinePlace::Outside, {4, 4, 23, 13}},
  };
  for (const Case& c : cases) EXPECT_EQ(outlineShapeRect(c.area, c.width, c.place), c.expected);
}

// The pixels of `after` that differ from `before`.
QImage changed(const QImage& before, const QImage& after) {
  // One byte per pixel, set to 1 where the two images differ.
  QImage marks(before.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) marks.scanLine(y)[x] = before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
  return marks;
}

TEST(Outline, RectangleOutlinesCoverExactlyTheirBand) {
  const QRgb white = qRgb(255, 255, 255);
  const QImage image = filled(30, 20, white);
  const QRect sel(8, 6, 10, 7);
  struct Case {
    const char* name;
    std::optional<SelectionFrame> selection;
    int width;
    OutlinePlace place;
    QRect outer;  // the band lies between these two
    QRect inner;
  };
  // Centred with width 3, the band puts one pixel outside the selection and two inside.
  const std::vector<Case> cases = {
      // Without a selection always inside: the outermost pixels of the image, whatever is asked.
      {"whole, 3", std::nullopt, 3, OutlinePlace::Outside, QRect(0, 0, 30, 20), QRect(3, 3, 24, 14)},
      {"whole, 2", std::nullopt, 2, OutlinePlace::Inside, QRect(0, 0, 30, 20), QRect(2, 2, 26, 16)},
      {"whole, 1", std::nullopt, 1, OutlinePlace::Inside, QRect(0, 0, 30, 20), QRect(1, 1, 28, 18)},
      {"inside, 3", SelectionFrame{sel}, 3, OutlinePlace::Inside, sel, sel.adjusted(3, 3, -3, -3)},
      {"inside, 2", SelectionFrame{sel}, 2, OutlinePlace::Inside, sel, sel.adjusted(2, 2, -2, -2)},
      {"centred, 3", SelectionFrame{sel}, 3, OutlinePlace::Centred, sel.adjusted(-1, -1, 1, 1),
       sel.adjusted(2, 2, -2, -2)},
      {"outside, 3", SelectionFrame{sel}, 3, OutlinePlace::Outside, sel.adjusted(-3, -3, 3, 3), sel},
      {"outside, 2", SelectionFrame{sel}, 2, OutlinePlace::Outside, sel.adjusted(-2, -2, 2, 2), sel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every changed pixel must lie in the band, and every band pixel must change, because red
    // differs from the white image.
    const QImage out = outlined(image, c.selection, qRgb(255, 0, 0) & 0xffffff, c.width, c.place);
    const QImage marks = changed(image, out);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_EQ(marks.scanLine(y)[x] != 0, c.outer.contains(x, y) && !c.inner.contains(x, y)) << x << "," << y;
  }
}

TEST(Outline, AnEllipseOutlineLeavesTheCornersAndTheMiddle) {
  const QImage image = filled(40, 30, qRgb(255, 255, 255));
  const SelectionFrame ellipse{QRect(5, 5, 30, 20), FrameShape::Ellipse};
  // The band runs three pixels deep along the ellipse: the corner (5,5) and the centre stay white
  // while the edge midpoints turn black. (20,8), the fourth row below the top, already lies past
  // the band.
  const QImage out = outlined(image, ellipse, 0, 3, OutlinePlace::Inside);
  EXPECT_EQ(out.pixel(5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(out.pixel(20, 15), qRgb(255, 255, 255));
  EXPECT_EQ(out.pixel(5, 15), qRgb(0, 0, 0));   // the left edge's middle
  EXPECT_EQ(out.pixel(20, 5), qRgb(0, 0, 0));   // the top's middle
  EXPECT_EQ(out.pixel(20, 24), qRgb(0, 0, 0));  // the bottom's middle
  EXPECT_EQ(out.pixel(20, 8), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace pictoly
