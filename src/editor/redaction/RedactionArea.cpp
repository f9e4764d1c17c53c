/*
 * Clips the selection to the image and cuts its shape mask to match; keepOutsideShape then
 * restores the pixels outside that mask.
 */
#include "editor/redaction/RedactionArea.h"

#include "editor/tools/SelectionFrame.h"

namespace pictoly {

RedactionArea redactionArea(QSize imageSize, const SelectionFrame* selection) {
  RedactionArea area;
  const QRect image(QPoint(0, 0), imageSize);
  if (!selection) {
    area.rect = image;
    return area;
  }
  area.rect = selection->rect.intersected(image);
  if (area.rect.isEmpty()) return area;
  // At or before 0: a frame at (-5, 10) clipped to (0, 10) gives origin (-5, 0).
  area.origin = selection->rect.topLeft() - area.rect.topLeft();
  if (selection->shape != FrameShape::Rect) {
    // The shape is the whole frame's, even where the frame reaches beyond the image.
    const QImage whole = frameShapeMask(selection->rect.size(), selection->shape);
    // In that example, the mask is read from (5, 0) of the whole frame's mask.
    area.mask = whole.copy(QRect(-area.origin, area.rect.size()));
  }
  return area;
}

void keepOutsideShape(QImage& changed, const QImage& original, const QImage& mask) {
  if (mask.isNull()) return;
  for (int y = 0; y < changed.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(changed.scanLine(y));
    const auto* in = reinterpret_cast<const QRgb*>(original.constScanLine(y));
    const uchar* m = mask.constScanLine(y);
    // The mask is read one byte per pixel and the images as QRgb, so all three must have the same
    // size.
    for (int x = 0; x < changed.width(); ++x)
      if (!m[x]) out[x] = in[x];
  }
}

}  // namespace pictoly
