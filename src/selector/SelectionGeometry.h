#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace pictoly {

// All positions are selector pixels: measured from the desktop box's top-left corner, which is also
// the frozen image's origin.

// The selection between the anchor and the current pixel, both inside. With `square` both sides
// take the shorter length and the square stays attached to the anchor, on the side of `current`.
QRect selectionRect(QPoint anchor, QPoint current, bool square);

// The fixed-size frame centred on the pointer, kept inside the window.
QRect fixedFrameRect(QPoint pointer, QSize frame, QSize window);

// A control's rectangle (screen pixels) as the selector shows it: moved into selector pixels and
// cut to the desktop box.
QRect controlFrameRect(const QRect& screenRect, const QRect& desktopBox);

// The axis locks: a locked row keeps the pointer on that row, a locked column on that column.
struct AxisLocks {
  bool row = false;
  int lockedRow = 0;
  bool column = false;
  int lockedColumn = 0;
};

// Where the pointer may go: the remembered point with both locks, the row or the column across the
// whole window with one, the whole window with none.
QRect confinementRect(const AxisLocks& locks, QSize window);

// The nearest point of `area` (which must not be empty).
QPoint clampInto(QPoint p, const QRect& area);

// `rect` moved as little as needed to lie inside `area` (pinned to its top-left when larger).
QRect keepInside(QRect rect, const QRect& area);

// The pixels of a rectangle's border `width` pixels wide, drawn inside the rectangle.
QRegion outlineRegion(const QRect& rect, int width);

// The two guide lines through `at` across a window of `window` size (the crossing pixel counted once).
QRegion guideLinesRegion(QPoint at, QSize window);

}  // namespace pictoly
