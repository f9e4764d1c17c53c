/*
 * Erases along the stroke: a dot at the press, then a segment for each move, both in ink() at the
 * eraser width set in the options.
 */
#include "editor/tools/EraserTool.h"

#include "editor/tools/ToolOptions.h"

namespace pictoly {

void EraserTool::beginOnCopy(QPoint at) {
  paintDot(at, ink(), m_context.options.width(WidthBox::Eraser));
}

void EraserTool::extend(QPoint from, QPoint to) {
  paintSegment(from, to, ink(), m_context.options.width(WidthBox::Eraser));
}

}  // namespace pictoly
