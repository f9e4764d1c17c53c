/*
 * Snapshots the canvas image at begin and lets subclasses paint into that copy, reporting each
 * area through touched(), which grows the changed rectangle and repaints it. While a stroke is
 * active, paintPreview shows the copy only over that rectangle. finish commits just the changed
 * part and then drops the copy.
 */
#include "editor/tools/WorkingCopyTool.h"

#include "editor/tools/ToolCanvas.h"

#include <QPainter>

namespace pictoly {

void WorkingCopyTool::paintPreview(QPainter& painter, const QRect& exposed) const {
  if (!strokeActive()) return;
  const QRect area = exposed & m_changed;
  if (!area.isEmpty()) painter.drawImage(area.topLeft(), m_copy, area);
}

void WorkingCopyTool::begin(QPoint at) {
  m_copy = m_context.canvas.image();
  m_changed = QRect();
  beginOnCopy(at);
}

void WorkingCopyTool::finish(QPoint) {
  finishOnCopy();
  const QRect changed = m_changed;
  // An untouched stroke commits an empty rectangle with a null image instead of copying nothing.
  m_context.canvas.commit(changed, changed.isEmpty() ? QImage() : m_copy.copy(changed));
  m_copy = QImage();
  m_changed = QRect();
  m_context.canvas.update(changed);
}

void WorkingCopyTool::touched(const QRect& area) {
  const QRect onImage = area & m_copy.rect();
  if (onImage.isEmpty()) return;
  m_changed |= onImage;
  m_context.canvas.update(onImage);
}

namespace {

QRect penArea(QPoint from, QPoint to, int diameter) {
  const int reach = diameter / 2 + 2;
  return QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach);
}

QPen roundPen(const QColor& ink, int diameter) {
  return QPen(ink, diameter, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

void RoundPenTool::paintDot(QPoint at, const QColor& ink, int diameter) {
  paintSegment(at, at, ink, diameter);
}

void RoundPenTool::paintSegment(QPoint from, QPoint to, const QColor& ink, int diameter) {
  {
    QPainter painter(&copy());
    painter.setPen(roundPen(ink, diameter));
    if (from == to)
      painter.drawPoint(from);
    else
      painter.drawLine(from, to);
  }
  // The box is padded by half the diameter plus two pixels, so round caps and partly covered edge
  // pixels stay inside it.
  touched(penArea(from, to, diameter));
}

}  // namespace pictoly
