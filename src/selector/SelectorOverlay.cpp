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

std::array<OverlayFill, 2> selectorOverlayFills(const SelectorView& view, QSize window) {
  return {OverlayFill{guides(view, window), qRgb(0, 0, 0)}, OverlayFill{mark(view), qRgb(255, 0, 0)}};
}

void paintSelectorOverlay(QPainter& painter, const SelectorView& view, QSize window) {
  painter.save();
  // Not-xor with an opaque colour keeps alpha.
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  for (const OverlayFill& fill : selectorOverlayFills(view, window))
    for (const QRect& r : fill.region) painter.fillRect(r, QColor(fill.colour));
  painter.restore();
}

}  // namespace pictoly
