#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pictoly {

// The magnifier panel sits in one of the window's corners, numbered clockwise from the top left.
enum class MagnifierCorner { TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4 };

// The panel's size at 96 dots per inch.
inline constexpr QSize kMagnifierPanelSize(226, 337);

// The panel's top-left corner when it sits in `corner`.
QPoint magnifierPanelPosition(MagnifierCorner corner, QSize window, QSize panel = kMagnifierPanelSize);

// The squared radius (square pixels) around the panel's centre that the selection keeps clear of:
// the panel's half-diagonal squared plus a margin.
double magnifierClearRadiusSquared(QSize panel = kMagnifierPanelSize);

// Pointer rule: a pointer near the panel sends it from the top-left corner to the bottom-right one,
// and from any other corner to the top-left one.
MagnifierCorner applyPointerRule(MagnifierCorner current, QPoint pointer, QSize window,
                                 QSize panel = kMagnifierPanelSize);

// Corner rule: the panel stays while the selection's corner on the panel's side is clear of it;
// otherwise it takes the first clear corner in the order 1 to 4, and when none is clear the corner
// away from the direction the pointer moved from the anchor.
MagnifierCorner applyCornerRule(MagnifierCorner current, const QRect& selection, QPoint anchor, QPoint pointer,
                                QSize window, QSize panel = kMagnifierPanelSize);

// Where the panel goes in each situation of the selector.
enum class MagnifierSituation {
  BeforeFirstClick,  // region mode, no anchor yet
  Selecting,         // region mode with an anchor
  FixedFrame,        // fixed-region mode
};
struct MagnifierInput {
  MagnifierSituation situation = MagnifierSituation::BeforeFirstClick;
  MagnifierCorner current = MagnifierCorner::TopLeft;
  QRect selection;  // the rectangle or the frame
  QPoint anchor;    // the frame's centre in fixed-region mode
  QPoint pointer;
  bool shift = false;
  QSize window;
};
MagnifierCorner placeMagnifier(const MagnifierInput& in, QSize panel = kMagnifierPanelSize);

}  // namespace pictoly
