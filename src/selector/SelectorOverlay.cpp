#include "selector/SelectorOverlay.h"

#include <QPainter>

namespace pictoly {
namespace {

QRegion guides(const SelectorView& view, QSize window) {
  return view.guidesVisible ? guideLinesRegion(view.pointer, window) : QRegion();
}

QRegion mark(const SelectorView& view) {
  return outlineRegion(view.mark, view.markWidth);
}

}  // namespace

QRegion selectorOverlayRegion(const SelectorView& view, QSize window) {
  return guides(view, window).united(mark(view));
}

QRegion selectorOverlayChange(const SelectorView& before, const SelectorView& after, QSize window) {
  QRegion changed;
  if (before.guidesVisible != after.guidesVisible || (after.guidesVisible && before.pointer != after.pointer))
    changed += guides(before, window).united(guides(after, window));
  if (before.mark != after.mark || before.markWidth != after.markWidth) {
    // A growing or shrinking rectangle keeps most of its border: repaint only what differs.
    changed += mark(before).xored(mark(after));
  }
  return changed;
}

void paintSelectorOverlay(QPainter& painter, const SelectorView& view, QSize window) {
  painter.save();
  // Not-xor with opaque black inverts every colour channel and keeps alpha.
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  for (const QRect& r : guides(view, window)) painter.fillRect(r, QColor(0, 0, 0));
  // Not-xor with red keeps the red channel and inverts green and blue: it always differs from below.
  for (const QRect& r : mark(view)) painter.fillRect(r, QColor(255, 0, 0));
  painter.restore();
}

}  // namespace pictoly
