/*
 * Routes press, move and release into the begin, extend, finish and hover hooks and keeps the
 * stroke's button, press point and last point for subclasses; strokeColor picks the ink from the
 * button.
 */
#include "editor/tools/StrokeTool.h"

#include "editor/tools/BgrColor.h"
#include "editor/tools/ToolOptions.h"

namespace pictoly {

void StrokeTool::press(QPoint at, Qt::MouseButton button) {
  // A press while a stroke runs, or one the subclass refuses, is dropped before any state changes.
  if (m_active || !accepts(at, button)) return;
  m_active = true;
  m_button = button;
  m_press = m_last = at;
  begin(at);
}

void StrokeTool::move(QPoint at) {
  if (!m_active) {
    hover(at);
    return;
  }
  // Repeated positions are filtered out, so extend always gets two different points.
  if (at == m_last) return;
  const QPoint from = m_last;
  m_last = at;
  extend(from, at);
}

void StrokeTool::release(QPoint at, Qt::MouseButton button) {
  if (!m_active || button != m_button) return;
  // The release point goes through move first, so extend sees it before finish; the flag is
  // cleared before finish, so the subclass finishes with no stroke active.
  move(at);
  m_active = false;
  finish(at);
}

void StrokeTool::paintPreview(QPainter&, const QRect&) const {}

bool StrokeTool::accepts(QPoint, Qt::MouseButton button) const {
  return button == Qt::LeftButton || button == Qt::RightButton;
}

void StrokeTool::begin(QPoint) {}
void StrokeTool::extend(QPoint, QPoint) {}
void StrokeTool::finish(QPoint) {}
void StrokeTool::hover(QPoint) {}

QColor StrokeTool::strokeColor(bool foregroundOnLeft) const {
  // The left button with foregroundOnLeft, or the right without it, gives the foreground colour.
  const bool foreground = leftButton() == foregroundOnLeft;
  const ToolOptions& options = m_context.options;
  return bgrToColor(foreground ? options.foreColor() : options.backColor());
}

}  // namespace pictoly
