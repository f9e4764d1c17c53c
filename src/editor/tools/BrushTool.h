#pragma once

#include "editor/tools/WorkingCopyTool.h"

#include <QLine>
#include <QList>

namespace pictoly {

// The square brush of side `side` centred on a point: x - side/2 ... x - side/2 + side - 1.
QRect brushSquare(QPoint at, int side);
// The lines that fill the area a square sweeps moving from `from` to `to`: each point of two of its
// edges at the old place joined to the same point at the new place (left and top edges when both
// directions have the same sign, otherwise right and top).
QList<QLine> squareSweep(QPoint from, QPoint to, int side);

// Paints the foreground colour (left button) or the background colour (right) with a round pen or a
// square.
class BrushTool final : public RoundPenTool {
 public:
  explicit BrushTool(ToolContext& context) : RoundPenTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Brush; }

 private:
  void beginOnCopy(QPoint at) override;
  void extend(QPoint from, QPoint to) override;
  bool square() const;
  int size() const;
  QColor ink() const { return strokeColor(true); }
};

}  // namespace pictoly
