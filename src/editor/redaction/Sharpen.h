#pragma once

#include <QImage>
#include <QRect>

namespace pictoly {

struct RedactionArea;

// The blur the sharpen subtracts: fine detail, about a pixel.
inline constexpr double kSharpenSigma = 1.0;

// The pixels of `region` of `source` (Format_RGB32) sharpened by unsharp masking: each channel moves
// away from its blurred value by `amount` percent of the difference, clamped to 0-255. A flat image
// stays flat; an edge gets steeper.
QImage unsharpMasked(const QImage& source, const QRect& region, int amount);

// The area's new pixels (the area's size): sharpened inside the shape, unchanged outside.
QImage sharpenOf(const QImage& image, const RedactionArea& area, int amount);

}  // namespace pictoly
