/*
 * Checks mosaicOf against a slow reference. The reference sums every pixel inside the selection's
 * shape into its block, keyed by the block's column and row counted from the frame's corner, then
 * writes back each block's rounded mean. applied runs the real mosaic on the area and pastes its
 * patch into the image. Both sides are therefore whole images, compared pixel by pixel over
 * selections that are clipped, shaped or smaller than a block. Further tests cover block size one,
 * rounding of means, an ellipse's corners and a selection wholly off the image.
 */
#include "editor/redaction/Mosaic.h"

#include "editor/redaction/RedactionArea.h"
#include "editor/redaction/RedactionImages.h"
#include "editor/tools/SelectionFrame.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace pictoly {
namespace {

// The mosaic's result pixel by pixel, the slow way: a pixel inside the selection's shape (and on the
// image) takes the mean of the pixels of its block inside the shape, block (floor((x - left) / n),
// floor((y - top) / n)) from the frame's corner; every other pixel keeps its value.
QImage expectedMosaic(const QImage& image, const std::optional<SelectionFrame>& selection, int n) {
  const QRect frame = selection ? selection->rect : image.rect();
  const QImage mask = frameShapeMask(frame.size(), selection ? selection->shape : FrameShape::Rect);
  // A pixel counts only when it is on the image, in the frame and set in the shape mask. The &&
  // order keeps the mask index within the frame.
  const auto inside = [&](int x, int y) {
    return image.rect().contains(x, y) && frame.contains(x, y) &&
           mask.constScanLine(y - frame.top())[x - frame.left()] != 0;
  };
  // Divides rounding toward minus infinity: -3 over 5 gives -1, where plain integer division gives
  // 0.
  const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  struct Sum {
    long long b = 0, g = 0, r = 0, count = 0;
  };
  // Sums are keyed by block, so blocks cut by the image edge or by the shape average only their
  // pixels inside.
  std::map<std::pair<int, int>, Sum> sums;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!inside(x, y)) continue;
      Sum& s = sums[{floorDiv(x - frame.left(), n), floorDiv(y - frame.top(), n)}];
      const QRgb p = image.pixel(x, y);
      s.b += qBlue(p);
      s.g += qGreen(p);
      s.r += qRed(p);
      ++s.count;
    }
  QImage out = image;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!inside(x, y)) continue;
      const Sum& s = sums[{floorDiv(x - frame.left(), n), floorDiv(y - frame.top(), n)}];
      // Rounds the mean to nearest with halves up: red 10 and 13 give (46 + 2) / 4 = 12 for 11.5.
      const auto mean = [&](long long total) { return static_cast<int>((2 * total + s.count) / (2 * s.count)); };
      out.setPixel(x, y, qRgb(mean(s.r), mean(s.g), mean(s.b)));
    }
  return out;
}

// The image after the mosaic of the area, as the editor commits it.
QImage applied(const QImage& image, const std::optional<SelectionFrame>& selection, int n) {
  const RedactionArea area = redactionArea(image.size(), selection ? &*selection : nullptr);
  QImage out = image;
  const QImage patch = mosaicOf(image, area, n);
  // The patch must match the area's rectangle exactly, or the paste below would misplace pixels.
  EXPECT_EQ(patch.size(), area.rect.size());
  for (int y = 0; y < patch.height(); ++y)
    for (int x = 0; x < patch.width(); ++x) out.setPixel(area.rect.x() + x, area.rect.y() + y, patch.pixel(x, y));
  return out;
}

struct MosaicCase {
  const char* name;
  std::optional<SelectionFrame> selection;
  int block;
};

class MosaicTest : public testing::TestWithParam<MosaicCase> {};

TEST_P(MosaicTest, EachBlockInsideTheShapeTakesTheMeanOfItsPixelsThereAndTheRestStays) {
  const MosaicCase& c = GetParam();
  const QImage image = test::noise(23, 17);
  const QImage out = applied(image, c.selection, c.block);
  const QImage expected = expectedMosaic(image, c.selection, c.block);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(out.pixel(x, y), expected.pixel(x, y)) << "pixel " << x << "," << y;
}

// A frame at (-3, -2) keeps its block grid anchored there. With blocks of 5, the first block on
// the image therefore covers only columns 0 to 1 and rows 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MosaicTest,
    testing::Values(MosaicCase{"WholeImagePartialBlocksAtTheRightAndBottom", std::nullopt, 5},
                    MosaicCase{"BlocksStartAtTheSelectionsCorner", SelectionFrame{{3, 2, 13, 11}, FrameShape::Rect}, 4},
                    MosaicCase{"SelectionReachingOffTheImage", SelectionFrame{{-3, -2, 12, 10}, FrameShape::Rect}, 5},
                    MosaicCase{"SelectionReachingOffTheFarSide", SelectionFrame{{15, 10, 20, 20}, FrameShape::Rect}, 3},
                    MosaicCase{"Ellipse", SelectionFrame{{2, 1, 19, 15}, FrameShape::Ellipse}, 4},
                    MosaicCase{"RoundedRectangle", SelectionFrame{{0, 0, 23, 17}, FrameShape::RoundRect}, 6},
                    MosaicCase{"BlockLargerThanTheSelection", SelectionFrame{{4, 4, 6, 5}, FrameShape::Rect}, 50},
                    MosaicCase{"BlockOfTwo", SelectionFrame{{1, 1, 20, 14}, FrameShape::Ellipse}, 2}),
    [](const testing::TestParamInfo<MosaicCase>& info) { return std::string(info.param.name); });

// With blocks of one pixel, each mean is the pixel itself, so the image must come back unchanged
// with or without a selection.
TEST(MosaicRules, BlockSizeOneLeavesTheImage) {
  const QImage image = test::noise(23, 17);
  for (const std::optional<SelectionFrame>& selection :
       {std::optional<SelectionFrame>{}, std::optional<SelectionFrame>{{{2, 3, 15, 9}, FrameShape::Ellipse}}})
    EXPECT_EQ(applied(image, selection, 1), image);
}

TEST(MosaicRules, MeansAreRoundedToTheNearestWithHalvesUp) {
  QImage image(4, 1, QImage::Format_RGB32);
  // Block one: red 0 and 1 (mean 0.5 gives 1); block two: red 10 and 13 (11.5 gives 12), green 3 and 0 (1.5
  // gives 2), blue 200 and 201 (200.5 gives 201).
  image.setPixel(0, 0, qRgb(0, 0, 0));
  image.setPixel(1, 0, qRgb(1, 0, 0));
  image.setPixel(2, 0, qRgb(10, 3, 200));
  image.setPixel(3, 0, qRgb(13, 0, 201));
  const QImage out = mosaicOf(image, redactionArea(image.size(), nullptr), 2);
  EXPECT_EQ(out.pixel(0, 0), qRgb(1, 0, 0));
  EXPECT_EQ(out.pixel(1, 0), qRgb(1, 0, 0));
  EXPECT_EQ(out.pixel(2, 0), qRgb(12, 2, 201));
  EXPECT_EQ(out.pixel(3, 0), qRgb(12, 2, 201));
}

TEST(MosaicRules, AnEllipseLeavesTheCornersOfItsRectangle) {
  const QImage image = test::noise(30, 20);
  const SelectionFrame selection{{5, 2, 20, 16}, FrameShape::Ellipse};
  const QImage out = applied(image, selection, 4);
  // The four corners of the 20 by 16 frame lie outside its ellipse and must stay, while the centre
  // (15, 10) must change.
  for (const QPoint corner : {QPoint(5, 2), QPoint(24, 2), QPoint(5, 17), QPoint(24, 17)})
    EXPECT_EQ(out.pixel(corner), image.pixel(corner)) << corner.x() << "," << corner.y();
  EXPECT_NE(out.pixel(15, 10), image.pixel(15, 10));
}

TEST(MosaicRules, ASelectionOffTheImageHasNoArea) {
  const SelectionFrame selection{{40, 40, 10, 10}, FrameShape::Rect};
  // A frame from (40, 40) lies wholly beyond a 30 by 20 image, so its area is empty.
  EXPECT_TRUE(redactionArea(QSize(30, 20), &selection).isEmpty());
}

}  // namespace
}  // namespace pictoly
