/*
 * Runs each blur and sharpen setting from kEffects through the same rules. A flat image must stay
 * flat, and pixels outside an elliptic selection must stay as they were. A selection's patch must
 * also equal the same spot of the whole image's result. Each effect returns a patch the size of
 * the area's rectangle, and put writes it back at that rectangle's corner. Further tests check the
 * Gaussian kernel's fixed-point weights against the exact curve, and check blur and sharpen on
 * hard and soft edges.
 */
#include "editor/redaction/GaussianBlur.h"
#include "editor/redaction/RedactionArea.h"
#include "editor/redaction/RedactionImages.h"
#include "editor/redaction/Sharpen.h"
#include "editor/tools/SelectionFrame.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

namespace pictoly {
namespace {

using Effect = std::function<QImage(const QImage&, const RedactionArea&)>;

struct EffectCase {
  const char* name;
  Effect effect;
};

const EffectCase kEffects[] = {
    {"BlurRadius1", [](const QImage& i, const RedactionArea& a) { return gaussianBlurOf(i, a, 1); }},
    {"BlurRadius6", [](const QImage& i, const RedactionArea& a) { return gaussianBlurOf(i, a, 6); }},
    {"BlurRadius40", [](const QImage& i, const RedactionArea& a) { return gaussianBlurOf(i, a, 40); }},
    {"Sharpen50", [](const QImage& i, const RedactionArea& a) { return sharpenOf(i, a, 50); }},
    {"Sharpen400", [](const QImage& i, const RedactionArea& a) { return sharpenOf(i, a, 400); }},
};

// Copies the patch into the image at the area's top-left corner, pixel by pixel, as a committed
// edit would. The patch is expected to fit inside the image there.
QImage put(const QImage& image, const RedactionArea& area, const QImage& patch) {
  QImage out = image;
  for (int y = 0; y < patch.height(); ++y)
    for (int x = 0; x < patch.width(); ++x) out.setPixel(area.rect.x() + x, area.rect.y() + y, patch.pixel(x, y));
  return out;
}

class EffectTest : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectTest, AFlatImageStaysFlat) {
  const QImage image = test::flat(37, 23, qRgb(200, 17, 99));
  // The second selection reaches 5 pixels past the left edge, so an area at the image border is
  // covered too.
  for (const std::optional<SelectionFrame>& selection :
       {std::optional<SelectionFrame>{}, std::optional<SelectionFrame>{{{-5, 3, 30, 30}, FrameShape::Ellipse}}}) {
    const RedactionArea area = redactionArea(image.size(), selection ? &*selection : nullptr);
    EXPECT_EQ(GetParam().effect(image, area), image.copy(area.rect));
  }
}

TEST_P(EffectTest, PixelsOutsideTheShapeStay) {
  const QImage image = test::noise(40, 30);
  const SelectionFrame selection{{4, 3, 30, 24}, FrameShape::Ellipse};
  const RedactionArea area = redactionArea(image.size(), &selection);
  const QImage out = put(image, area, GetParam().effect(image, area));
  const QImage mask = frameShapeMask(selection.rect.size(), selection.shape);
  int changed = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // The mask is indexed from the frame's corner (4, 3), one byte per pixel. The contains test
      // runs first, so the index is only taken inside the frame.
      const bool inside = selection.rect.contains(x, y) && mask.constScanLine(y - 3)[x - 4] != 0;
      if (!inside) {
        ASSERT_EQ(out.pixel(x, y), image.pixel(x, y)) << x << "," << y;
      }
      // Requiring over 100 changed pixels keeps an effect that returned the patch untouched from
      // passing.
      changed += out.pixel(x, y) != image.pixel(x, y);
    }
  EXPECT_GT(changed, 100);
}

TEST_P(EffectTest, ASelectionGetsWhatTheWholeImageGetsThere) {
  // Pixels around the selection take part as they do for the whole image, so the two agree inside it.
  const QImage image = test::noise(50, 40);
  const RedactionArea whole = redactionArea(image.size(), nullptr);
  const QImage everything = GetParam().effect(image, whole);
  // The frames sit inside the image, along its left edge and past its bottom-right corner, so
  // clipped areas must agree too.
  for (const QRect frame : {QRect(10, 8, 25, 20), QRect(0, 0, 12, 40), QRect(30, 25, 40, 40)}) {
    const SelectionFrame selection{frame, FrameShape::Rect};
    const RedactionArea area = redactionArea(image.size(), &selection);
    EXPECT_EQ(GetParam().effect(image, area), everything.copy(area.rect)) << frame.x() << "," << frame.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTest, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST(GaussianKernel, WeightsAddUpToOneAreSymmetricAndWithinAUnitOfTheGaussian) {
  for (const double sigma : {0.05, 0.5, 1.0, 2.5, 7.3, 25.0}) {
    const std::vector<std::uint32_t> kernel = gaussianKernel(sigma);
    ASSERT_EQ(kernel.size() % 2, 1u);
    // The weights are fixed point with 65536 as one, so they must add to exactly that for every
    // sigma, even 0.05, where nearly all the weight sits in the centre.
    EXPECT_EQ(std::accumulate(kernel.begin(), kernel.end(), 0u), 65536u) << sigma;
    const int half = static_cast<int>(kernel.size() / 2);
    double total = 0;
    // The exact weights are normalised over the kernel's own span, so the cut-off tails do not
    // count against the rounding bound.
    for (int i = -half; i <= half; ++i) total += std::exp(-(i * i) / (2 * sigma * sigma));
    for (int i = -half; i <= half; ++i) {
      const double exact = std::exp(-(i * i) / (2 * sigma * sigma)) / total * 65536;
      EXPECT_LT(std::abs(kernel[static_cast<std::size_t>(i + half)] - exact), 1.0) << sigma << " at " << i;
      EXPECT_EQ(kernel[static_cast<std::size_t>(i + half)], kernel[static_cast<std::size_t>(half - i)]);
    }
  }
}

// A black left half and a white right half, the edge between columns 9 and 10.
QImage step() {
  QImage image = test::flat(20, 6, qRgb(0, 0, 0));
  for (int y = 0; y < 6; ++y)
    for (int x = 10; x < 20; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  return image;
}

TEST(GaussianBlur, SoftensAnEdgeAndLeavesFarPixels) {
  const QImage image = step();
  const QImage out = gaussianBlurOf(image, redactionArea(image.size(), nullptr), 2);
  // Radius 2 must spread the edge into columns 9 and 10 but leave the end columns, 10 columns from
  // the edge, exactly as they were. The row must also rise steadily from black to white.
  EXPECT_GT(qRed(out.pixel(9, 3)), 0);
  EXPECT_LT(qRed(out.pixel(10, 3)), 255);
  EXPECT_EQ(out.pixel(0, 3), image.pixel(0, 3));
  EXPECT_EQ(out.pixel(19, 3), image.pixel(19, 3));
  for (int x = 1; x < 20; ++x) EXPECT_LE(qRed(out.pixel(x - 1, 3)), qRed(out.pixel(x, 3)));
  // The rows are alike, the top and bottom ones included (the edge rows repeat beyond the image).
  for (int y = 0; y < 6; ++y) EXPECT_EQ(out.pixel(9, y), out.pixel(9, 3));
}

TEST(Sharpen, MakesAnEdgeSteeper) {
  // A soft edge: 100 on the left, 150 on the right, 125 between them.
  QImage image = test::flat(20, 5, qRgb(100, 100, 100));
  for (int y = 0; y < 5; ++y) {
    image.setPixel(10, y, qRgb(125, 125, 125));
    for (int x = 11; x < 20; ++x) image.setPixel(x, y, qRgb(150, 150, 150));
  }
  const QImage out = sharpenOf(image, redactionArea(image.size(), nullptr), 150);
  // Before sharpening the gap across the edge is 150 - 100 = 50, and sharpening must widen it.
  const int before = qRed(image.pixel(11, 2)) - qRed(image.pixel(9, 2));
  const int after = qRed(out.pixel(11, 2)) - qRed(out.pixel(9, 2));
  EXPECT_GT(after, before);
  EXPECT_EQ(out.pixel(0, 2), image.pixel(0, 2));
  EXPECT_EQ(out.pixel(19, 2), image.pixel(19, 2));
}

TEST(Sharpen, ClampsTheOvershootAtBlackAndWhite) {
  const QImage image = step();
  const QImage out = sharpenOf(image, redactionArea(image.size(), nullptr), 500);
  EXPECT_EQ(out, image);  // the overshoot would run below 0 and above 255
}

}  // namespace
}  // namespace pictoly
