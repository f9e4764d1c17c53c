#pragma once

#include <QImage>
#include <QRect>

namespace pictoly {

// Fills the area of pixels connected to `seed` (left, right, up, down) that have exactly the seed's
// colour (the fourth byte ignored) with `color`. Returns the bounding rectangle of the changed pixels;
// empty when the seed lies outside or already has the colour. A 32-bit image stays in its format.
QRect floodFill(QImage& image, QPoint seed, QRgb color);

}  // namespace pictoly
