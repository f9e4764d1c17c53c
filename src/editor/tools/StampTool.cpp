#include "editor/tools/StampTool.h"

#include "editor/tools/FrameHandles.h"
#include "editor/tools/StampPicture.h"
#include "editor/tools/StampSource.h"
#include "editor/tools/ToolCanvas.h"

#include <QPainter>

namespace pictoly {

namespace {

// The dotted outline reaches one pixel beyond the frame.
QRect paintedArea(const QRect& frame) {
  return frame.adjusted(-1, -1, 2, 2);
}

// The one way a stamp is drawn, floating or merged: stretched to its frame, over what lies under it.
void drawStamp(QPainter& painter, const QRect& frame, const QImage& picture) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRectF(frame), picture);
}

}  // namespace

ToolCursor StampTool::cursor() const {
  if (!m_floating) return ToolCursor::Stamp;
  if (m_drag.active()) return m_drag.dragCursor();
  return FrameDrag::hoverCursor(m_frame, m_pointer, true, ToolCursor::Stamp);
}

bool StampTool::accepts(QPoint, Qt::MouseButton button) const {
  // The right button's release opens the selection's menu (merging a stamp it is released outside of).
  return button == Qt::LeftButton || button == Qt::RightButton;
}

void StampTool::begin(QPoint at) {
  m_pointer = at;
  if (!leftButton()) return;
  if (m_floating) {
    if (m_drag.press(m_frame, at)) {
      setFrame(m_frame);  // the handles hide while dragging
    } else {
      finishStamp();
    }
    return;
  }
  // A press beside the image places nothing.
  if (m_context.canvas.image().rect().contains(at)) place(at);
}

void StampTool::place(QPoint at) {
  if (!m_context.stamps) return;
  const QString path = m_context.stamps->stampToPlace();
  if (path.isEmpty()) return;
  QImage picture = readPictureByType(path);
  if (picture.isNull()) return;
  m_picture = std::move(picture);
  m_floating = true;
  const QSize size = m_picture.size();
  // The press goes on as a move, so the new stamp can be dragged at once.
  const QPoint centre(size.width() / 2, size.height() / 2);
  m_drag.startMove(centre);
  setFrame(QRect(at - centre, size));
}

void StampTool::extend(QPoint, QPoint to) {
  m_pointer = to;
  // A stamp goes wherever the pointer takes it.
  if (m_drag.active()) setFrame(m_drag.follow(to, m_frame.size()));
}

void StampTool::finish(QPoint at) {
  m_pointer = at;
  if (!leftButton()) {
    // The selection's menu, as for the selection tool; a release outside merges the stamp first.
    if (m_floating && !m_frame.contains(at)) finishStamp();
    m_context.canvas.showSelectionMenu();
    return;
  }
  if (!m_drag.active()) return;
  m_drag.end();
  setFrame(m_frame);  // the handles come back
}

void StampTool::setFrame(const QRect& frame) {
  const QRect before = paintedArea(m_frame);
  m_frame = frame;
  m_context.canvas.setSelection(m_floating ? std::optional(SelectionFrame{m_frame, FrameShape::Rect}) : std::nullopt);
  m_context.canvas.update(before | paintedArea(m_frame));
}

void StampTool::finishStamp() {
  if (!m_floating) return;
  const QRect frame = m_frame;
  const QImage picture = std::move(m_picture);
  m_floating = false;
  m_drag.end();
  m_picture = QImage();
  m_context.canvas.setSelection(std::nullopt);
  m_context.canvas.update(paintedArea(frame));
  if (m_context.stamps && m_context.stamps->listEmpty()) return;
  const QRect area = frame & m_context.canvas.image().rect();
  QImage patch;
  if (!area.isEmpty()) {
    patch = m_context.canvas.image().copy(area);
    QPainter painter(&patch);
    drawStamp(painter, frame.translated(-area.topLeft()), picture);
  }
  // A stamp wholly beside the image still makes its history state, as every merge does.
  m_context.canvas.commit(area, patch);
}

void StampTool::paintPreview(QPainter& painter, const QRect& exposed) const {
  if (!m_floating || !exposed.intersects(paintedArea(m_frame))) return;
  painter.save();
  painter.setClipRect(exposed);
  drawStamp(painter, m_frame, m_picture);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.drawRect(m_frame);
  if (!m_drag.active()) paintFrameHandles(painter, m_frame);
  painter.restore();
}

}  // namespace pictoly
