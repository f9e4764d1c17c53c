#pragma once

#include <QImage>
#include <QRect>
#include <vector>

namespace pictoly {

// The area connected to `seed` (left, right, up, down) of pixels that have exactly the seed's colour
// (the fourth byte ignored), as runs of pixels: row y, columns left to right. Empty when the seed lies
// outside the image. The image is only read.
struct FloodArea {
  struct Run {
    int y;
    int left;
    int right;
  };
  std::vector<Run> runs;
  QRect bounds;
};
FloodArea floodArea(const QImage& image, QPoint seed);

// Paints the area's runs in `color` onto `target`, whose top-left pixel is `origin` of the image.
void paintArea(QImage& target, QPoint origin, const FloodArea& area, QRgb color);

// Fills the area of `seed` with `color`; returns the bounding rectangle of the changed pixels, empty
// when the seed lies outside or already has the colour.
QRect floodFill(QImage& image, QPoint seed, QRgb color);

}  // namespace pictoly
