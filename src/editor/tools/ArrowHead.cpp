/*
 * Builds an arrow head's strokes from the direction of its line. The ordinary head is two wings.
 * The triangle adds a base joining the wing ends and three strokes from the tip to points on that
 * base, so solid strokes fill it.
 */
#include "editor/tools/ArrowHead.h"

#include <cmath>

namespace pictoly {

double arrowHeadLength(int width) {
  return width == 1 ? 6.0 : 4.0 * width;
}

ArrowHead arrowHead(QPointF from, QPointF tip, int width, ArrowHeadKind kind) {
  ArrowHead head;
  head.width = kind == ArrowHeadKind::Triangle && width == 1 ? 2 : width;
  const double dx = from.x() - tip.x();
  const double dy = from.y() - tip.y();
  const double len = std::sqrt(dx * dx + dy * dy);
  // A zero-length line has no direction, so the head comes back with its width but no strokes.
  if (len <= 1e-10) return head;
  // The length uses the given width, not head.width, so a width-1 triangle is still 6 long.
  const double l = arrowHeadLength(width);
  // A point of the head: `back` along the line towards its start, `side` across it.
  const auto at = [&](double back, double side) {
    // (dx, dy)/len points from the tip back towards `from`, and (dy, -dx)/len is across it.
    // Example: tip (0,0), from (10,0) and width 2 give l = 8, at(1, 0.5) = (8, -4) and at(1, -0.5)
    // = (8, 4).
    return QPointF(tip.x() + l * (back * dx + side * dy) / len, tip.y() + l * (back * dy - side * dx) / len);
  };
  const QPointF left = at(1, 0.5);
  const QPointF right = at(1, -0.5);
  head.strokes = {QLineF(tip, left), QLineF(tip, right)};
  if (kind == ArrowHeadKind::Triangle) {
    head.strokes.append(QLineF(left, right));
    head.strokes.append(QLineF(tip, at(1, 0.25)));
    head.strokes.append(QLineF(tip, at(1, -0.25)));
    head.strokes.append(QLineF(tip, at(1, 0)));
  }
  return head;
}

}  // namespace pictoly
