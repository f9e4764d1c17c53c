#include "selector/SizeLabelPlacement.h"

#include "selector/SelectionGeometry.h"

namespace pictoly {
namespace {

// From the pointer's hot spot to the label, on both axes: past the arms of the crosshair pointer.
constexpr int kGap = 14;

// The label's start on one axis: after the pointer when `after`, else ending before it.
int sideStart(int pointer, int extent, bool after) {
  return after ? pointer + kGap : pointer - kGap - extent + 1;
}

// On the preferred side when the label fits there, else on the other.
int placeOnAxis(int pointer, int extent, int limit, bool after) {
  const int preferred = sideStart(pointer, extent, after);
  if (preferred >= 0 && preferred + extent <= limit) return preferred;
  return sideStart(pointer, extent, !after);
}

}  // namespace

QString selectionSizeText(QSize size) {
  return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QRect sizeLabelRect(QPoint pointer, const QRect& selection, QSize label, QSize window) {
  // The dragged corner faces away from the selection's middle.
  const bool right = 2 * pointer.x() >= selection.left() + selection.right();
  const bool down = 2 * pointer.y() >= selection.top() + selection.bottom();
  const QRect rect(placeOnAxis(pointer.x(), label.width(), window.width(), right),
                   placeOnAxis(pointer.y(), label.height(), window.height(), down), label.width(), label.height());
  return keepInside(rect, QRect(QPoint(0, 0), window));
}

}  // namespace pictoly
