/*
 * Draws the line and arrow tools' stroke: a round-capped line in the stroke colour with the chosen
 * dash style, then whatever drawEnd adds at the pointer's end. reach widens the line's box by
 * whichever is larger, half the line width or the end's reach, so the repaint takes in an arrow
 * head too.
 */
#include "editor/tools/StraightLineTool.h"

#include "editor/tools/ArrowHead.h"

#include <QPainter>
#include <cmath>

namespace pictoly {

Qt::PenStyle linePenStyle(int lineStyle) {
  switch (lineStyle) {
    case 2:
      return Qt::DashLine;
    case 3:
      return Qt::DotLine;
    case 4:
      return Qt::DashDotLine;
    default:
      // Style 1 and any unknown value draw a solid line.
      return Qt::SolidLine;
  }
}

void StraightLineTool::draw(QPainter& painter, bool committing) const {
  const QColor ink = strokeColor(true);
  const int style = m_context.options.style(m_style);
  painter.setPen(QPen(ink, lineWidth(), linePenStyle(style), Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(pressPoint(), current());
  drawEnd(painter, committing);
}

void StraightLineTool::drawEnd(QPainter&, bool) const {}

QRect StraightLineTool::reach() const {
  // Width 10 with no head: margin 5 + 2 = 7 around the normalized box from the press point to the
  // pointer.
  const int margin = std::max(lineWidth() / 2, endReach()) + 2;
  return QRect(pressPoint(), current()).normalized().adjusted(-margin, -margin, margin, margin);
}

void ArrowTool::drawEnd(QPainter& painter, bool committing) const {
  const QPoint start = committing ? pressPoint() - QPoint(1, 1) : pressPoint();
  const auto kind = static_cast<ArrowHeadKind>(m_context.options.style(StyleChoice::ArrowHeadKind));
  const ArrowHead head = arrowHead(start, current(), lineWidth(), kind);
  // The head's pen width comes from arrowHead, not from the line width, but shares the line's
  // colour and round caps.
  painter.setPen(QPen(strokeColor(true), head.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLines(head.strokes);
}

// 1.12 rounds sqrt(1.25) ≈ 1.118 up: with a head length of 10 and width 2 the reach is ceil(11.2)
// + 2 = 14.
int ArrowTool::endReach() const {
  // A head stroke is at most sqrt(1.25) head lengths long.
  return static_cast<int>(std::ceil(arrowHeadLength(lineWidth()) * 1.12)) + lineWidth();
}

}  // namespace pictoly
