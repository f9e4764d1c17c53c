/*
 * On each move, scrolls the view by the press point minus the current pointer.
 */
#include "editor/tools/PanTool.h"

#include "editor/tools/ToolCanvas.h"

namespace pictoly {

void PanTool::extend(QPoint, QPoint to) {
  m_context.canvas.scrollBy(pressPoint() - to);
}

}  // namespace pictoly
