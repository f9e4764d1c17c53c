#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

namespace pictoly {

struct RedactionArea;

// The weights of a Gaussian of standard deviation `sigma` from -h to h, h = ceil(3 sigma) and at least 1,
// in 16-bit fixed point: they add up to exactly 65536, so a flat image stays flat.
std::vector<std::uint32_t> gaussianKernel(double sigma);

// The blur's standard deviation for the radius the user chooses (the kernel reaches 1.5 times as far).
inline double blurSigma(int radius) {
  return radius / 2.0;
}

// The pixels of `region` of `source` (Format_RGB32) blurred with `sigma`: one pass along the rows and one
// along the columns, integer arithmetic; pixels beyond the source's edges repeat its edge pixels, pixels
// around the region inside the source take part.
QImage gaussianBlurred(const QImage& source, const QRect& region, double sigma);

// The area's new pixels (the area's size): blurred with the radius inside the shape, unchanged outside.
QImage gaussianBlurOf(const QImage& image, const RedactionArea& area, int radius);

}  // namespace pictoly
