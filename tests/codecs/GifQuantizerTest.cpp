/*
 * Checks that gif::quantize turns an image into a palette plus one index per pixel. Each test
 * rebuilds an RGB32 picture from the palette and indices and compares it with the source using
 * test::compare. Pictures with few colours must come back exactly, with one palette entry per
 * distinct colour. Flat window colours placed next to a noisy photo must survive exactly, while
 * the photo and a smooth gradient only need to stay within small error bounds.
 */
#include "codecs/GifQuantizer.h"

#include <gtest/gtest.h>
#include <QPainter>

#include "output/TestImages.h"

namespace pictoly {
namespace {

QImage rebuild(const gif::IndexedImage& indexed) {
  QImage image(indexed.width, indexed.height, QImage::Format_RGB32);
  for (int y = 0; y < indexed.height; ++y) {
    for (int x = 0; x < indexed.width; ++x) {
      // Pixels are read in row-major order at y * width + x, computed in size_t so the product of
      // row and width cannot overflow int on large images.
      image.setPixel(x, y, indexed.palette.at(indexed.indices[size_t(y) * size_t(indexed.width) + size_t(x)]));
    }
  }
  return image;
}

// n distinct colours spread over the colour cube, one a column.
QImage colourRamp(int n) {
  QImage image(n, 3, QImage::Format_RGB32);
  for (int x = 0; x < n; ++x) {
    // Blue is x itself, so for up to 256 columns every column has its own colour; the multipliers
    // on red and green scatter neighbouring columns across the cube instead of along one edge.
    const QRgb c = qRgb((x * 37) & 0xFF, (x * 101) & 0xFF, x & 0xFF);
    for (int y = 0; y < 3; ++y) image.setPixel(x, y, c);
  }
  return image;
}

TEST(GifQuantizer, FewColoursAreKeptExactly) {
  QImage flat(5, 5, QImage::Format_RGB32);
  flat.fill(qRgb(12, 34, 56));
  // Three inputs cover the range: the UI picture, a ramp of exactly 256 colours and a single flat
  // colour. For each, the palette size must equal the distinct-colour count, so it may hold no
  // duplicate or unused entries.
  for (const QImage& image : {test::uiImage(), colourRamp(256), flat}) {
    const int colours = test::colourCount(image);
    SCOPED_TRACE(colours);
    const gif::IndexedImage indexed = gif::quantize(image);
    EXPECT_EQ(int(indexed.palette.size()), colours);
    // A max of 0 means every channel of every pixel matches.
    EXPECT_EQ(test::compare(rebuild(indexed), image).max, 0);
  }
}

TEST(GifQuantizer, OneColourTooManyStaysClose) {
  const QImage image = colourRamp(257);
  const gif::IndexedImage indexed = gif::quantize(image);
  // 256 is the most a GIF colour table can hold.
  EXPECT_LE(indexed.palette.size(), 256u);
  EXPECT_LT(test::compare(rebuild(indexed), image).mean, 2.0);
}

TEST(GifQuantizer, PhotoNextToWindowsKeepsTheWindowColoursExact) {
  // Left half a noisy photo, right half a window: title bar, face, text, frame.
  QImage image(240, 160, QImage::Format_RGB32);
  const QImage photo = test::photoImage(120, 160, 3);
  const QRgb face = qRgb(240, 240, 240), title = qRgb(0, 120, 215), text = qRgb(30, 30, 30);
  const QRgb frame = qRgb(0, 84, 153), accent = qRgb(196, 43, 28);
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 240; ++x) {
      // Each pixel is classified in priority order: photo on the left, then the frame columns 120
      // and 239, the 20-row title bar, sparse text dots, and an accent block in the bottom-right
      // corner. Everything else is the face colour.
      QRgb c = face;
      if (x < 120)
        c = photo.pixel(x, y);
      else if (x == 120 || x == 239)
        c = frame;
      else if (y < 20)
        c = title;
      else if (y % 12 < 7 && (x / 3 + y) % 4 == 0)
        c = text;
      else if (y > 140 && x > 200)
        c = accent;
      image.setPixel(x, y, c);
    }
  }
  // The photo half alone pushes the picture past 5000 colours. The quantizer therefore cannot keep
  // every colour and must choose what to merge.
  ASSERT_GT(test::colourCount(image), 5000);

  const QImage result = rebuild(gif::quantize(image));
  for (int y = 0; y < 160; ++y) {
    // Every window pixel, columns 120 to 239, must come back bit-exact; only the photo half may be
    // approximated.
    for (int x = 120; x < 240; ++x) ASSERT_EQ(result.pixel(x, y), image.pixel(x, y)) << x << "," << y;
  }
  const test::Difference photoError = test::compare(result.copy(0, 0, 120, 160), image.copy(0, 0, 120, 160));
  EXPECT_LT(photoError.mean, 6.0);
  EXPECT_LT(photoError.max, 40);
}

TEST(GifQuantizer, SmoothGradientHasSmallError) {
  // 16384 colours on two axes: 256 entries leave steps of about 16 along each, so a mean error near 4.
  QImage image(256, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    // Red rises and green falls with x, while blue steps by 4 per row.
    for (int x = 0; x < 256; ++x) image.setPixel(x, y, qRgb(x, 255 - x, y * 4));
  }
  const test::Difference d = test::compare(rebuild(gif::quantize(image)), image);
  // The bounds leave a little room above the estimate of about 4 given for the mean.
  EXPECT_LT(d.mean, 4.5);
  EXPECT_LT(d.max, 24);
}

}  // namespace
}  // namespace pictoly
