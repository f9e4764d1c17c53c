/*
 * Runs the press, drag and release cycle for preview shapes. begin and extend ask the subclass for
 * its new shape, then repaint the union of the old and new reach. paintPreview draws the shape,
 * clipped, only while a stroke is active. finish draws it into a patch copied from the image and
 * commits that patch.
 */
#include "editor/tools/PreviewTool.h"

#include "editor/tools/ToolCanvas.h"

#include <QPainter>
#include <cstdlib>

namespace pictoly {

void PreviewTool::paintPreview(QPainter& painter, const QRect& exposed) const {
  if (!strokeActive() || !exposed.intersects(m_shown)) return;
  painter.save();
  painter.setClipRect(exposed);
  draw(painter, false);
  painter.restore();
}

QRect PreviewTool::spanTo(QPoint to) const {
  const QPoint from = pressPoint();
  return QRect(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::abs(to.x() - from.x()),
               std::abs(to.y() - from.y()));
}

void PreviewTool::begin(QPoint) {
  shapeChanged();
  m_shown = reach();
  m_context.canvas.update(m_shown);
}

void PreviewTool::extend(QPoint, QPoint) {
  shapeChanged();
  const QRect shown = reach();
  // The old reach is repainted too, so the previous shape is erased.
  m_context.canvas.update(m_shown | shown);
  m_shown = shown;
}

void PreviewTool::finish(QPoint) {
  const QRect area = reach() & m_context.canvas.image().rect();
  if (worthDrawing() && !area.isEmpty()) {
    QImage patch = m_context.canvas.image().copy(area);
    {
      QPainter painter(&patch);
      // The painter is shifted so that draw can use image coordinates on the patch.
      painter.translate(-area.topLeft());
      draw(painter, true);
    }
    m_context.canvas.commit(area, patch);
  }
  // The last preview area is repainted whether or not anything was committed.
  m_context.canvas.update(m_shown);
  m_shown = QRect();
}

}  // namespace pictoly
