/*
 * Chooses which window corner the magnifier panel occupies. All distances are squared and compared
 * with the panel's squared half-diagonal plus a margin. The pointer rule moves the panel away from
 * a nearby pointer, and the corner rule keeps the selection's facing corner outside the panel's
 * circle. placeMagnifier picks the rule by the selector's situation.
 */
#include "selector/MagnifierPlacement.h"

#include <array>

namespace pictoly {
namespace {

// The margins were chosen in square twips (15 twips a pixel at 96 dots per inch).
constexpr double kSquareTwipsPerSquarePixel = 15.0 * 15.0;
// 666666 / 225 is about 2963 square pixels added to the clear radius; the pointer margin adds
// about a tenth of that on top.
constexpr double kClearMargin = 666666 / kSquareTwipsPerSquarePixel;
constexpr double kPointerMargin = 66666 / kSquareTwipsPerSquarePixel;

// The order tried when the current corner is not clear, matching the enum's numbering 1 to 4.
constexpr std::array<MagnifierCorner, 4> kCorners = {MagnifierCorner::TopLeft, MagnifierCorner::TopRight,
                                                     MagnifierCorner::BottomRight, MagnifierCorner::BottomLeft};

// The panel's centre when it sits in `corner`, in pixels (halves kept).
QPointF panelCentre(MagnifierCorner corner, QSize window, QSize panel) {
  // The integer top left plus half the size in doubles, so an odd size keeps its .5.
  return QPointF(magnifierPanelPosition(corner, window, panel)) + QPointF(panel.width() / 2.0, panel.height() / 2.0);
}

double squaredDistance(QPointF a, QPointF b) {
  const QPointF d = a - b;
  return d.x() * d.x() + d.y() * d.y();
}

// The selection's corner that faces the panel in `corner`; the selection lies beyond it, away from
// that window corner.
QPointF selectionCorner(MagnifierCorner corner, const QRect& selection) {
  switch (corner) {
    case MagnifierCorner::TopLeft:
      return selection.topLeft();
    case MagnifierCorner::TopRight:
      // x + width rather than right(), which is one less: the edge just past the last pixel.
      return QPointF(selection.x() + selection.width(), selection.y());
    case MagnifierCorner::BottomRight:
      return QPointF(selection.x() + selection.width(), selection.y() + selection.height());
    case MagnifierCorner::BottomLeft:
      return QPointF(selection.x(), selection.y() + selection.height());
  }
  return selection.topLeft();
}

bool cornerIsClear(MagnifierCorner corner, const QRect& selection, QSize window, QSize panel) {
  return magnifierClearRadiusSquared(panel) <
         squaredDistance(selectionCorner(corner, selection), panelCentre(corner, window, panel));
}

}  // namespace

QPoint magnifierPanelPosition(MagnifierCorner corner, QSize window, QSize panel) {
  const int right = window.width() - panel.width();
  const int bottom = window.height() - panel.height();
  switch (corner) {
    case MagnifierCorner::TopLeft:
      return QPoint(0, 0);
    case MagnifierCorner::TopRight:
      return QPoint(right, 0);
    case MagnifierCorner::BottomRight:
      return QPoint(right, bottom);
    case MagnifierCorner::BottomLeft:
      return QPoint(0, bottom);
  }
  return QPoint(0, 0);
}

double magnifierClearRadiusSquared(QSize panel) {
  const double halfWidth = panel.width() / 2.0;
  const double halfHeight = panel.height() / 2.0;
  // With the default 226x337 panel: 113² + 168.5² = 41161.25, plus the margin, gives about 44124
  // square pixels, a radius near 210 pixels.
  return halfWidth * halfWidth + halfHeight * halfHeight + kClearMargin;
}

MagnifierCorner applyPointerRule(MagnifierCorner current, QPoint pointer, QSize window, QSize panel) {
  const double reach = magnifierClearRadiusSquared(panel) + kPointerMargin;
  // The pointer margin makes this reach a little wider than the selection's clear radius.
  if (squaredDistance(pointer, panelCentre(current, window, panel)) > reach) return current;
  return current == MagnifierCorner::TopLeft ? MagnifierCorner::BottomRight : MagnifierCorner::TopLeft;
}

MagnifierCorner applyCornerRule(MagnifierCorner current, const QRect& selection, QPoint anchor, QPoint pointer,
                                QSize window, QSize panel) {
  if (cornerIsClear(current, selection, window, panel)) return current;
  for (const MagnifierCorner corner : kCorners) {
    if (corner != current && cornerIsClear(corner, selection, window, panel)) return corner;
  }
  // Nowhere is clear: take the corner the pointer is moving away from.
  const bool right = pointer.x() >= anchor.x();
  const bool down = pointer.y() >= anchor.y();
  if (right) return down ? MagnifierCorner::TopLeft : MagnifierCorner::BottomLeft;
  return down ? MagnifierCorner::TopRight : MagnifierCorner::BottomRight;
}

MagnifierCorner placeMagnifier(const MagnifierInput& in, QSize panel) {
  switch (in.situation) {
    case MagnifierSituation::BeforeFirstClick:
      return applyPointerRule(in.current, in.pointer, in.window, panel);
    case MagnifierSituation::Selecting: {
      const MagnifierCorner next = applyCornerRule(in.current, in.selection, in.anchor, in.pointer, in.window, panel);
      // A square leaves the pointer off the selection's corner: keep the panel off the pointer too.
      if (next == in.current && in.shift) return applyPointerRule(next, in.pointer, in.window, panel);
      return next;
    }
    case MagnifierSituation::FixedFrame:
      return applyCornerRule(in.current, in.selection, in.anchor, in.pointer, in.window, panel);
  }
  // Reached only for a situation value outside the enum's three.
  return in.current;
}

}  // namespace pictoly
