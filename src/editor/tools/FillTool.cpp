#include "editor/tools/FillTool.h"

#include "editor/tools/FloodFill.h"
#include "editor/tools/ToolCanvas.h"

namespace pictoly {

void FillTool::begin(QPoint at) {
  ToolCanvas& canvas = m_context.canvas;
  const QImage& image = canvas.image();
  if (!image.rect().contains(at)) return;
  const QRgb ink = strokeColor(true).rgb();
  if (((image.pixel(at) ^ ink) & 0xFFFFFF) == 0) {
    canvas.commit(QRect(), QImage());  // nothing to fill, but the fill still counts as a change
    return;
  }
  // Only the area's bounding rectangle is copied, not the image.
  const FloodArea area = floodArea(image, at);
  QImage patch = image.copy(area.bounds);
  paintArea(patch, area.bounds.topLeft(), area, ink);
  canvas.commit(area.bounds, patch);
  canvas.update(area.bounds);
}

}  // namespace pictoly
