/*
 * Places the old picture on a resized canvas. canvasOffset turns an anchor cell into a per-side
 * offset, and resizedCanvas fills the new canvas, then copies the rows where the picture overlaps
 * it. Growing pads with the fill colour; shrinking crops.
 */
#include "editor/transforms/CanvasSize.h"

#include <algorithm>
#include <cstring>

namespace pictoly {

namespace {

// The offset along one side: 0 at the start, the middle, the end. A halved odd difference rounds to
// the even neighbour.
int sideOffset(int oldLength, int newLength, int place) {
  const int spare = newLength - oldLength;
  if (place == 0) return 0;
  if (place == 2) return spare;
  const int half = spare / 2;  // towards zero
  if (spare % 2 == 0) return half;
  const int other = spare > 0 ? half + 1 : half - 1;
  // Odd spare examples: 5 gives half 2, kept as even; 3 gives half 1, moved to 2; -3 gives half
  // -1, moved to -2.
  return half % 2 == 0 ? half : other;
}

}  // namespace

QPoint canvasOffset(QSize oldSize, QSize newSize, int anchor) {
  const int a = std::clamp(anchor, 0, 8);
  return {sideOffset(oldSize.width(), newSize.width(), a % 3), sideOffset(oldSize.height(), newSize.height(), a / 3)};
}

QImage resizedCanvas(const QImage& image, QSize newSize, int anchor, QRgb fill) {
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  QImage out(newSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  if (out.isNull()) return out;
  // The fill is forced opaque whatever alpha it carried.
  out.fill(0xff000000u | fill);
  const QPoint at = canvasOffset(source.size(), out.size(), anchor);
  const QRect target = QRect(at, source.size()).intersected(out.rect());
  // Rows outside the intersection keep the fill; a negative offset makes each copied run start
  // inside the source row.
  for (int y = target.top(); y <= target.bottom(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y - at.y())) + (target.left() - at.x());
    std::memcpy(reinterpret_cast<QRgb*>(out.scanLine(y)) + target.left(), from, size_t(target.width()) * sizeof(QRgb));
  }
  return out;
}

}  // namespace pictoly
