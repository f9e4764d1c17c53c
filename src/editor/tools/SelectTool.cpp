#include "editor/tools/SelectTool.h"

#include "editor/tools/ShapeTool.h"
#include "editor/tools/ToolCanvas.h"

#include <QPainter>

namespace pictoly {

namespace {

// The band's outline reaches one pixel beyond the frame.
QRect paintedArea(const std::optional<SelectionFrame>& frame) {
  return frame ? frame->rect.adjusted(-1, -1, 2, 2) : QRect();
}

}  // namespace

ToolCursor SelectTool::cursor() const {
  const bool overFrame = m_frame && !m_drawing && m_frame->rect.contains(m_pointer);
  return overFrame ? ToolCursor::SystemSizeAll : ToolCursor::SystemCross;
}

std::optional<SelectionFrame> SelectTool::frame() const {
  // A frame drawn from outside the image shows while it overlaps the image; one pixel wide counts.
  if (m_frame && !m_frame->rect.adjusted(0, 0, 1, 1).intersects(m_context.canvas.image().rect())) return std::nullopt;
  return m_frame;
}

void SelectTool::clearFrame() {
  setFrame(std::nullopt);
}

bool SelectTool::accepts(QPoint at, Qt::MouseButton button) const {
  // A press inside a shown frame moves it (not here); the right button opens the frame's menu.
  return button == Qt::LeftButton && !(m_frame && m_frame->rect.contains(at));
}

QPoint SelectTool::clampedToImage(QPoint at) const {
  const QSize size = m_context.canvas.image().size();
  return QPoint(std::min(at.x(), size.width()), std::min(at.y(), size.height()));
}

void SelectTool::begin(QPoint at) {
  m_drawing = true;
  m_anchor = clampedToImage(at);
  setFrame(std::nullopt);
}

void SelectTool::extend(QPoint, QPoint to) {
  m_pointer = to;
  if (to == m_anchor) {
    setFrame(std::nullopt);
    return;
  }
  const QRect span(std::min(m_anchor.x(), to.x()), std::min(m_anchor.y(), to.y()), std::abs(to.x() - m_anchor.x()),
                   std::abs(to.y() - m_anchor.y()));
  setFrame(SelectionFrame{span, frameShapeOf(m_context.options.style(StyleChoice::SelectionShape))});
}

void SelectTool::finish(QPoint) {
  m_drawing = false;
  if (!m_frame) return;
  SelectionFrame clipped = *m_frame;
  clipped.rect &= m_context.canvas.image().rect();
  setFrame(clipped.rect.isEmpty() ? std::nullopt : std::optional(clipped));
}

void SelectTool::setFrame(const std::optional<SelectionFrame>& frame) {
  const QRect before = paintedArea(m_frame);
  m_frame = frame;
  m_context.canvas.setSelection(this->frame());
  m_context.canvas.update(before | paintedArea(m_frame));
}

void SelectTool::paintPreview(QPainter& painter, const QRect& exposed) const {
  const std::optional<SelectionFrame> shown = frame();
  if (!shown || !exposed.intersects(paintedArea(shown))) return;
  painter.save();
  painter.setClipRect(exposed);
  painter.setBrush(Qt::NoBrush);
  if (m_drawing) {
    // The band being drawn: solid, inverting what lies under it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
  } else {
    painter.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
  }
  const QRect& r = shown->rect;
  switch (shown->shape) {
    case FrameShape::Rect:
      painter.drawRect(r);
      break;
    case FrameShape::Ellipse:
      painter.drawEllipse(r);
      break;
    case FrameShape::RoundRect:
      painter.drawRoundedRect(r, kRoundCornerRadius, kRoundCornerRadius);
      break;
  }
  painter.restore();
}

}  // namespace pictoly
