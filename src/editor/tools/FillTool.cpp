#include "editor/tools/FillTool.h"

#include "editor/tools/FloodFill.h"
#include "editor/tools/ToolCanvas.h"

namespace pictoly {

void FillTool::begin(QPoint at) {
  ToolCanvas& canvas = m_context.canvas;
  if (!canvas.image().rect().contains(at)) return;
  QImage filled = canvas.image();
  const QRect changed = floodFill(filled, at, strokeColor(true).rgb());
  canvas.commit(changed, changed.isEmpty() ? QImage() : filled.copy(changed));
  canvas.update(changed);
}

}  // namespace pictoly
