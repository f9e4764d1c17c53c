#include "editor/redaction/RedactionPreview.h"

#include "editor/redaction/GaussianBlur.h"
#include "editor/redaction/Mosaic.h"
#include "editor/redaction/RedactionImages.h"
#include "editor/redaction/Sharpen.h"
#include "editor/tools/SelectionFrame.h"

#include <gtest/gtest.h>

namespace pictoly {
namespace {

TEST(RedactionPreview, ASmallAreaIsShownAtItsSizeWithTheResultTheImageWillGet) {
  const QImage image = test::noise(60, 40);
  const SelectionFrame selection{{-4, 5, 40, 30}, FrameShape::Ellipse};
  const RedactionArea area = redactionArea(image.size(), &selection);
  const RedactionPreview preview(image, area, QSize(200, 150));
  EXPECT_EQ(preview.scale(), 1.0);
  EXPECT_EQ(preview.original(), image.copy(area.rect));
  EXPECT_EQ(preview.mosaic(7), mosaicOf(image, area, 7));
  // The effects keep the pixels outside the shape: the corners of the selection's rectangle.
  for (const QImage& shown : {preview.blurred(5), preview.sharpened(300)}) {
    ASSERT_EQ(shown.size(), area.rect.size());
    for (const QPoint corner : {QPoint(0, 0), QPoint(35, 0), QPoint(0, 29), QPoint(35, 29)})
      EXPECT_EQ(shown.pixel(corner), preview.original().pixel(corner));
    EXPECT_NE(shown.pixel(16, 15), preview.original().pixel(16, 15));
  }
}

TEST(RedactionPreview, ALargeAreaIsScaledToTheBoxAndItsBlocksScaleAlike) {
  const QImage image = test::noise(400, 300);
  const RedactionArea area = redactionArea(image.size(), nullptr);
  const RedactionPreview preview(image, area, QSize(100, 100));
  EXPECT_EQ(preview.scale(), 0.25);
  ASSERT_EQ(preview.original().size(), QSize(100, 75));
  // Blocks of 40 image pixels are 10 preview pixels: each 10 x 10 cell is one colour, its neighbour another.
  const QImage mosaic = preview.mosaic(40);
  for (int cellY = 0; cellY < 75; cellY += 10)
    for (int cellX = 0; cellX < 100; cellX += 10) {
      const QRgb colour = mosaic.pixel(cellX, cellY);
      for (int y = cellY; y < std::min(75, cellY + 10); ++y)
        for (int x = cellX; x < cellX + 10; ++x) {
          ASSERT_EQ(mosaic.pixel(x, y), colour) << x << "," << y;
        }
      if (cellX > 0) {
        EXPECT_NE(mosaic.pixel(cellX - 1, cellY), colour);
      }
    }
}

TEST(RedactionPreview, TheBlurIsScaledWithThePicture) {
  // A radius that blurs the image barely shows in a preview a tenth its size, unlike the same radius on the
  // preview itself.
  const QImage image = test::noise(1000, 100);
  const RedactionArea area = redactionArea(image.size(), nullptr);
  const RedactionPreview preview(image, area, QSize(100, 100));
  ASSERT_NEAR(preview.scale(), 0.1, 1e-9);
  const QImage scaledBlur = preview.blurred(2);
  const QImage fullBlur = gaussianBlurred(preview.original(), preview.original().rect(), blurSigma(2));
  EXPECT_NE(scaledBlur, fullBlur);
  EXPECT_EQ(scaledBlur, gaussianBlurred(preview.original(), preview.original().rect(), blurSigma(2) * 0.1));
}

}  // namespace
}  // namespace pictoly
