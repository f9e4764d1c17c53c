#pragma once

#include <QLineF>
#include <QList>

namespace pictoly {

enum class ArrowHeadKind { Ordinary = 0, Triangle = 1 };

// The head's length for a line of width `width`: 6 pixels at width 1, otherwise 4 * width.
double arrowHeadLength(int width);

// The solid strokes of an arrow head at `tip` for the line from `from`, and their width (2 for the
// triangle at width 1). No strokes when the two points are (almost) the same.
struct ArrowHead {
  QList<QLineF> strokes;
  int width = 1;
};
ArrowHead arrowHead(QPointF from, QPointF tip, int width, ArrowHeadKind kind);

}  // namespace pictoly
