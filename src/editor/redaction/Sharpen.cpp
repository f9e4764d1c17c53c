/*
 * Sharpens an area by unsharp masking. The region is blurred with a fixed sigma, then each byte
 * moves away from its blurred value in proportion to its difference from it. sharpenOf converts
 * the image to RGB32, sharpens the area's rectangle, and puts the original pixels back outside the
 * shape.
 */
#include "editor/redaction/Sharpen.h"

#include "editor/redaction/GaussianBlur.h"
#include "editor/redaction/RedactionArea.h"

#include <algorithm>

namespace pictoly {

QImage unsharpMasked(const QImage& source, const QRect& region, int amount) {
  QImage out = gaussianBlurred(source, region, kSharpenSigma);
  // Four bytes a pixel in RGB32, so the loop treats every byte of the row the same way.
  const int bytes = region.width() * 4;
  for (int y = 0; y < out.height(); ++y) {
    uchar* o = out.scanLine(y);
    // The source row is offset to the region's corner, because `out` covers only the region.
    const uchar* s = source.constScanLine(region.top() + y) + static_cast<std::ptrdiff_t>(region.left()) * 4;
    for (int i = 0; i < bytes; ++i) {
      const int difference = (s[i] - o[i]) * amount;
      // Rounded to the nearest, halves away from zero.
      const int change = (difference + (difference < 0 ? -50 : 50)) / 100;
      o[i] = static_cast<uchar>(std::clamp(s[i] + change, 0, 255));
    }
  }
  return out;
}

QImage sharpenOf(const QImage& image, const RedactionArea& area, int amount) {
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  QImage sharpened = unsharpMasked(source, area.rect, amount);
  // A null mask means the whole rectangle, so there is nothing to restore.
  if (!area.mask.isNull()) keepOutsideShape(sharpened, source.copy(area.rect), area.mask);
  return sharpened;
}

}  // namespace pictoly
