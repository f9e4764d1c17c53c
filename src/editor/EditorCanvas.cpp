/*
 * Paints the document's image through the viewport and keeps the viewport's image and canvas sizes
 * current. The document's signals drive repaints: a pixel change repaints only its mapped area,
 * while a size change or a view reset first updates the viewport and then repaints everything.
 */
#include "editor/EditorCanvas.h"

#include "editor/EditorDocument.h"
#include "editor/EditorViewport.h"

#include <QPaintEvent>
#include <QPainter>

namespace pictoly {

EditorCanvas::EditorCanvas(EditorDocument& document, EditorViewport& viewport, QWidget* parent)
    : QWidget(parent), m_document(document), m_viewport(viewport) {
  // Every exposed pixel is filled below, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_viewport.setImageSize(m_document.size());
  connect(&m_document, &EditorDocument::imageChanged, this, &EditorCanvas::imageChanged);
  connect(&m_document, &EditorDocument::sizeChanged, this, [this](QSize size) {
    m_viewport.setImageSize(size);
    update();
  });
  connect(&m_document, &EditorDocument::viewReset, this, [this] {
    m_viewport.resetScroll();
    update();
  });
}

void EditorCanvas::setGrid(bool on) {
  if (on == m_grid) return;
  m_grid = on;
  update();
}

void EditorCanvas::viewChanged() {
  update();
}

void EditorCanvas::imageChanged(const QRect& imageRect) {
  update(m_viewport.imageToCanvas(imageRect));
}

void EditorCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_viewport.setCanvasSize(size());
}

void EditorCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect();
  if (m_grid) {
    painter.fillRect(exposed, Qt::white);
    painter.fillRect(exposed, QBrush(QColor(kGridLines), Qt::DiagCrossPattern));
  } else {
    painter.fillRect(exposed, QColor(kBackground));
  }
  // Only the image pixels under the exposed area are drawn; an area wholly off the image leaves
  // just the background and skips the overlay.
  const QRect source = m_viewport.canvasToImage(exposed).intersected(m_document.image().rect());
  if (source.isEmpty()) return;
  painter.setClipRect(exposed);
  // Transforms the painter so that the image is drawn at its own pixel coordinates and the overlay
  // gets those same coordinates.
  painter.setTransform(m_viewport.imageToCanvas());
  painter.drawImage(source.topLeft(), m_document.image(), source);
  if (m_overlay) m_overlay(painter, source);
}

}  // namespace pictoly
