/*
 * Turns the shape tools' width and style options into a pen and brush and draws the dragged
 * rectangle, ellipse or rounded rectangle with them. look reads the options on every call, so
 * reach, worthDrawing and draw, the PreviewTool hooks overridden here, always agree with the
 * current choices.
 */
#include "editor/tools/ShapeTool.h"

#include <QPainter>
#include <algorithm>

namespace pictoly {

ShapeLook shapeLook(int style, int width, const QColor& outline, const QColor& fill) {
  ShapeLook look;
  // Width 0 still gives a 1-pixel pen, so styles 1 and 2 keep an edge; style 0 marks the look as
  // not drawn instead.
  const int penWidth = std::max(width, 1);
  switch (style) {
    case 0:
      look.drawn = width > 0;
      look.pen = QPen(outline, penWidth);
      look.brush = Qt::NoBrush;
      break;
    case 1:
      look.pen = QPen(width == 0 ? fill : outline, penWidth);
      look.brush = fill;
      break;
    default:
      look.pen = QPen(fill, penWidth);
      look.brush = fill;
      break;
  }
  // Miter joins keep the rectangle's corners square rather than rounded or cut.
  look.pen.setJoinStyle(Qt::MiterJoin);
  return look;
}

ShapeLook ShapeTool::look() const {
  const ToolOptions& options = m_context.options;
  return shapeLook(options.style(m_style), options.width(m_width), strokeColor(true), strokeColor(false));
}

QRect ShapeTool::reach() const {
  // Half the pen width plus 2 pixels of slack: width 5 gives a margin of 2 + 2 = 4 on each side of
  // the span.
  const int margin = m_context.options.width(m_width) / 2 + 2;
  return spanTo(current()).adjusted(-margin, -margin, margin, margin);
}

bool ShapeTool::worthDrawing() const {
  const QRect span = spanTo(current());
  // Style 0 with width 0 is never worth drawing, whatever the span.
  return look().drawn && (span.width() > 1 || span.height() > 1);
}

void ShapeTool::draw(QPainter& painter, bool) const {
  const ShapeLook shapeLook = look();
  if (!shapeLook.drawn) return;
  painter.setPen(shapeLook.pen);
  painter.setBrush(shapeLook.brush);
  const QRect span = spanTo(current());
  switch (m_shape) {
    case Shape::Rect:
      painter.drawRect(span);
      break;
    case Shape::Oval:
      painter.drawEllipse(span);
      break;
    case Shape::RoundRect:
      painter.drawRoundedRect(span, kRoundCornerRadius, kRoundCornerRadius);
      break;
  }
}

}  // namespace pictoly
