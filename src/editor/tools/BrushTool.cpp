/*
 * Paints brush strokes on the working copy and reports each touched area. The round shape uses
 * paintDot and paintSegment. The square fills a square at each point and fills the gap between
 * consecutive squares with the lines from squareSweep.
 */
#include "editor/tools/BrushTool.h"

#include "editor/tools/ToolOptions.h"

#include <QPainter>

namespace pictoly {

namespace {

int sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

QRect brushSquare(QPoint at, int side) {
  // Example: a side of 5 at (10,10) covers 8 to 12. A side of 4 covers 8 to 11, two pixels left of
  // the centre and one right.
  return QRect(at.x() - side / 2, at.y() - side / 2, side, side);
}

QList<QLine> squareSweep(QPoint from, QPoint to, int side) {
  const QRect start = brushSquare(from, side);
  const QPoint offset = to - from;
  // A zero component has sign 0. A purely horizontal or vertical move therefore counts as opposite
  // signs and uses the right edge, while no move at all uses the left edge.
  const bool sameSigns = sign(offset.x()) == sign(offset.y());
  // QRect::right() is left + width - 1, the last column inside the square.
  const int sideX = sameSigns ? start.left() : start.right();
  QList<QLine> lines;
  // Each of the `side` steps adds one line from the chosen side edge and one from the top edge.
  lines.reserve(2 * qsizetype(side));
  for (int i = 0; i < side; ++i) {
    const QPoint onSide(sideX, start.top() + i);
    const QPoint onTop(start.left() + i, start.top());
    lines.append(QLine(onSide, onSide + offset));
    lines.append(QLine(onTop, onTop + offset));
  }
  return lines;
}

bool BrushTool::square() const {
  // Style value 1 is the square. Any other value paints round.
  return m_context.options.style(StyleChoice::BrushShape) == 1;
}

int BrushTool::size() const {
  return m_context.options.width(WidthBox::Brush);
}

void BrushTool::beginOnCopy(QPoint at) {
  if (!square()) {
    paintDot(at, ink(), size());
    return;
  }
  const QRect area = brushSquare(at, size());
  QPainter(&copy()).fillRect(area, ink());
  touched(area);
}

void BrushTool::extend(QPoint from, QPoint to) {
  if (!square()) {
    paintSegment(from, to, ink(), size());
    return;
  }
  const QRect area = brushSquare(to, size());
  {
    QPainter painter(&copy());
    painter.fillRect(area, ink());
    painter.setPen(QPen(ink(), 1));
    painter.drawLines(squareSweep(from, to, size()));
  }
  // The union of the two squares is their bounding rectangle, which also contains every sweep line
  // between them.
  touched(area | brushSquare(from, size()));
}

}  // namespace pictoly
