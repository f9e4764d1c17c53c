/*
 * Checks frameShapeMask, which builds a one-byte-per-pixel mask of the requested size for a
 * rectangle, ellipse or rounded rectangle. A pixel counts as inside when its byte is 255. A table
 * of cases samples single pixels against the rule in the test name: a pixel is inside when its
 * centre is. Two further tests check that the ellipse mirrors across both axes and that a
 * non-positive size gives a null image.
 */
#include "editor/tools/SelectionFrame.h"

#include <gtest/gtest.h>

namespace pictoly {
namespace {

// Indexes the row by byte, so x is a pixel column only for a mask with one byte per pixel; any
// value other than 255 reads as outside.
bool inside(const QImage& mask, int x, int y) {
  return mask.constScanLine(y)[x] == 255;
}

struct MaskCase {
  const char* name;
  QSize size;
  FrameShape shape;
  QPoint pixel;
  bool inside;
};

class FrameShapeMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(FrameShapeMaskTest, PixelIsInsideWhenItsCentreIs) {
  const MaskCase& c = GetParam();
  const QImage mask = frameShapeMask(c.size, c.shape);
  // ASSERT stops the case on a wrong size, before the pixel read could leave the image.
  ASSERT_EQ(mask.size(), c.size);
  EXPECT_EQ(inside(mask, c.pixel.x(), c.pixel.y()), c.inside);
}

// Centre test worked through: at 20x10 the ellipse has centre 10,5 and radii 10,5. Pixel 0,5 has
// its centre at 0.5,5.5, giving 0.9025 + 0.01 < 1, so it is inside. Pixel 0,0 has its centre at
// 0.5,0.5, giving 0.9025 + 0.81 > 1, so it is outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FrameShapeMaskTest,
    testing::Values(MaskCase{"RectCorner", {10, 6}, FrameShape::Rect, {0, 0}, true},
                    MaskCase{"RectFarCorner", {10, 6}, FrameShape::Rect, {9, 5}, true},
                    MaskCase{"EllipseCorner", {20, 10}, FrameShape::Ellipse, {0, 0}, false},
                    MaskCase{"EllipseFarCorner", {20, 10}, FrameShape::Ellipse, {19, 9}, false},
                    MaskCase{"EllipseCentre", {20, 10}, FrameShape::Ellipse, {10, 5}, true},
                    MaskCase{"EllipseLeftMiddle", {20, 10}, FrameShape::Ellipse, {0, 5}, true},
                    MaskCase{"EllipseTopMiddle", {20, 10}, FrameShape::Ellipse, {10, 0}, true},
                    MaskCase{"RoundRectCorner", {40, 30}, FrameShape::RoundRect, {0, 0}, false},
                    MaskCase{"RoundRectEdgeOutsideTheCorner", {40, 30}, FrameShape::RoundRect, {8, 0}, true},
                    MaskCase{"RoundRectLeftEdge", {40, 30}, FrameShape::RoundRect, {0, 15}, true},
                    MaskCase{"RoundRectCornerDiagonal", {40, 30}, FrameShape::RoundRect, {2, 2}, true},
                    MaskCase{"RoundRectBottomRight", {40, 30}, FrameShape::RoundRect, {39, 29}, false},
                    // Smaller than two radii: the corners shrink to half the side.
                    MaskCase{"SmallRoundRectCorner", {6, 4}, FrameShape::RoundRect, {0, 0}, false},
                    MaskCase{"SmallRoundRectMiddle", {6, 4}, FrameShape::RoundRect, {3, 2}, true}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(FrameShapeMaskTest, EllipseIsSymmetric) {
  const QImage mask = frameShapeMask({23, 11}, FrameShape::Ellipse);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      // Odd sizes give a middle column and row that map onto themselves.
      ASSERT_EQ(inside(mask, x, y), inside(mask, mask.width() - 1 - x, y)) << x << "," << y;
      ASSERT_EQ(inside(mask, x, y), inside(mask, x, mask.height() - 1 - y)) << x << "," << y;
    }
}

TEST(FrameShapeMaskTest, EmptySizeGivesAnEmptyMask) {
  // One non-positive dimension is enough; the other stays 5.
  EXPECT_TRUE(frameShapeMask({0, 5}, FrameShape::Ellipse).isNull());
  EXPECT_TRUE(frameShapeMask({-3, 5}, FrameShape::Rect).isNull());
}

}  // namespace
}  // namespace pictoly
