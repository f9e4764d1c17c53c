/*
 * Computes the selector's rectangles, regions and pointer limits as pure functions of points and
 * sizes in selector pixels, keeping no state between calls. The model uses them to turn the
 * anchor, pointer, axis locks and frame sizes into what the window shows.
 */
#include "selector/SelectionGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace pictoly {

// Sizes count both end pixels. For example, anchor (5,5) and current (2,9) give width 4 and height
// 5. With `square` both become 4, left is 5+1-4 = 2, and top stays 5 because current lies below
// the anchor.
QRect selectionRect(QPoint anchor, QPoint current, bool square) {
  int width = std::abs(current.x() - anchor.x()) + 1;
  int height = std::abs(current.y() - anchor.y()) + 1;
  if (square) width = height = std::min(width, height);
  // The anchor pixel is one corner; the rectangle extends towards the current point.
  const int left = current.x() < anchor.x() ? anchor.x() + 1 - width : anchor.x();
  const int top = current.y() < anchor.y() ? anchor.y() + 1 - height : anchor.y();
  return QRect(left, top, width, height);
}

QRect fixedFrameRect(QPoint pointer, QSize frame, QSize window) {
  // Centres `extent` on `at`, then pulls it back so the far edge stays within `limit`. The outer
  // max wins when the frame is larger than the window and pins it at 0. For example, at 10 with
  // extent 40 gives -10, which is clamped to 0.
  const auto place = [](int at, int extent, int limit) {
    return std::max(0, std::min(at - extent / 2, limit - extent));
  };
  return QRect(place(pointer.x(), frame.width(), window.width()), place(pointer.y(), frame.height(), window.height()),
               frame.width(), frame.height());
}

QRect controlFrameRect(const QRect& screenRect, const QRect& desktopBox) {
  return screenRect.intersected(desktopBox).translated(-desktopBox.topLeft());
}

QRect confinementRect(const AxisLocks& locks, QSize window) {
  const QRect whole(QPoint(0, 0), window);
  QRect area = whole;
  if (locks.row) area.setRect(area.x(), locks.lockedRow, area.width(), 1);
  // With both locks, the row and then the column narrow the area to the single pixel
  // (lockedColumn, lockedRow).
  if (locks.column) area.setRect(locks.lockedColumn, area.y(), 1, area.height());
  // A lock remembered outside the window (it cannot be, but never confine to nothing).
  const QRect inside = area.intersected(whole);
  return inside.isEmpty() ? whole : inside;
}

QPoint clampInto(QPoint p, const QRect& area) {
  return QPoint(std::clamp(p.x(), area.left(), area.right()), std::clamp(p.y(), area.top(), area.bottom()));
}

QRect keepInside(QRect rect, const QRect& area) {
  // area.right()+1-width is the last left edge at which the rect still fits. The outer max pins a
  // rect wider than the area to area.left().
  rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
  rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
  return rect;
}

QRegion outlineRegion(const QRect& rect, int width) {
  // When `width` reaches half of a side, the inner rect is empty and the whole rect is returned.
  if (rect.isEmpty()) return {};
  return QRegion(rect).subtracted(QRegion(rect.adjusted(width, width, -width, -width)));
}

// Each line is cut to the window, so a point outside it yields one line or none.
QRegion guideLinesRegion(QPoint at, QSize window) {
  const QRect whole(QPoint(0, 0), window);
  return QRegion(QRect(0, at.y(), window.width(), 1).intersected(whole))
      .united(QRect(at.x(), 0, 1, window.height()).intersected(whole));
}

}  // namespace pictoly
