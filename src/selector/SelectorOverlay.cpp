/*
 * Builds the selector's overlay as five layered regions from a SelectorView, then either paints
 * them with a QPainter, draws them on a DesktopBackdrop within a given region, or works out which
 * pixels differ between two views. selectorOverlayFills is the one place the layers are made: the
 * whole-overlay region, the change region and both drawing paths all walk its array, so they agree
 * on each layer's pixels, ink and order.
 */
#include "selector/SelectorOverlay.h"

#include "platform/DesktopBackdrop.h"

#include <QPainter>

namespace pictoly {
namespace {

// The two tones of a selection's frame: light on the ring one pixel out, dark on the ring two
// pixels out, so at least one of them stands apart from any pixel beneath.
constexpr QRgb kFrameLight = qRgb(255, 255, 255);
constexpr QRgb kFrameDark = qRgb(0, 0, 0);

QRegion guides(const SelectorView& view, QSize window) {
  // Hidden guides give an empty region, so uniting the before and after guides covers lines that
  // appear, vanish or move.
  return view.guidesVisible ? guideLinesRegion(view.pointer, window) : QRegion();
}

bool selectionShown(const SelectorView& view) {
  // A selection with an empty mark counts as not shown, so the shade and both rings vanish
  // together.
  return view.selectionMark && !view.mark.isEmpty();
}

// The desktop outside the selection.
QRegion shade(const SelectorView& view, QSize window) {
  if (!selectionShown(view)) return QRegion();
  // Example: a 100×100 window and a mark at (10,10) sized 20×20 shade 10000 − 400 = 9600 pixels.
  return QRegion(QRect(QPoint(0, 0), window)).subtracted(view.mark);
}

// The one-pixel ring `distance` pixels outside the selection, within the window.
QRegion frameRing(const SelectorView& view, QSize window, int distance) {
  if (!selectionShown(view)) return QRegion();
  // Example: distance 1 on a mark spanning (10,10)–(29,29) gives a ring spanning (9,9)–(30,30);
  // the intersection clips the parts that fall off the window's edges.
  const QRect ring = view.mark.adjusted(-distance, -distance, distance, distance);
  return outlineRegion(ring, 1).intersected(QRect(QPoint(0, 0), window));
}

QRegion controlFrame(const SelectorView& view) {
  return view.selectionMark ? QRegion() : outlineRegion(view.mark, view.markWidth);
}

}  // namespace

QRegion selectorOverlayRegion(const SelectorView& view, QSize window) {
  QRegion region;
  // The union of all five layers, whatever their inks.
  for (const OverlayFill& fill : selectorOverlayFills(view, window)) region += fill.region;
  return region;
}

QRegion selectorOverlayChange(const SelectorView& before, const SelectorView& after, QSize window) {
  QRegion changed;
  // Guide lines are compared only while visible, so pointer moves with the guides hidden add
  // nothing here.
  if (before.guidesVisible != after.guidesVisible || (after.guidesVisible && before.pointer != after.pointer))
    changed += guides(before, window).united(guides(after, window));
  if (before.mark != after.mark || before.markWidth != after.markWidth || before.selectionMark != after.selectionMark) {
    // A pixel looks the same when it stays in the same layers: a growing or shrinking selection
    // repaints the bands between its old and new edges, not what it keeps.
    const std::array<OverlayFill, 5> was = selectorOverlayFills(before, window);
    const std::array<OverlayFill, 5> is = selectorOverlayFills(after, window);
    // Layers are paired by index, which relies on selectorOverlayFills keeping a fixed order; a
    // pixel in the same layer before and after drops out of the xor and is not repainted.
    for (size_t i = 0; i < was.size(); ++i) changed += was[i].region.xored(is[i].region);
  }
  return changed;
}

std::array<OverlayFill, 5> selectorOverlayFills(const SelectorView& view, QSize window) {
  // Drawing order matters: the shade goes first so the guides, frames and control frame over it
  // are not darkened.
  return {OverlayFill{shade(view, window), OverlayInk::Shade, qRgba(0, 0, 0, DesktopBackdrop::kShadeAlpha)},
          OverlayFill{guides(view, window), OverlayInk::NotXor, qRgb(0, 0, 0)},
          OverlayFill{frameRing(view, window, 1), OverlayInk::Solid, kFrameLight},
          OverlayFill{frameRing(view, window, 2), OverlayInk::Solid, kFrameDark},
          OverlayFill{controlFrame(view), OverlayInk::NotXor, qRgb(255, 0, 0)}};
}

void paintSelectorOverlay(QPainter& painter, const SelectorView& view, QSize window) {
  // The composition mode is changed per layer below; save and restore hand the painter back as it
  // came.
  painter.save();
  for (const OverlayFill& fill : selectorOverlayFills(view, window)) {
    // Not-xor with an opaque colour keeps alpha.
    painter.setCompositionMode(fill.ink == OverlayInk::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                              : QPainter::CompositionMode_SourceOver);
    const QColor colour = QColor::fromRgba(fill.colour);
    // Each rectangle of the layer's region is filled with the layer's colour.
    for (const QRect& r : fill.region) painter.fillRect(r, colour);
  }
  painter.restore();
}

void drawSelectorOverlay(DesktopBackdrop& backdrop, const SelectorView& view, QSize window, const QRegion& region) {
  for (const OverlayFill& fill : selectorOverlayFills(view, window)) {
    // Only the part of each layer inside the requested region is drawn; layers with nothing there
    // are skipped.
    const QRegion part = fill.region & region;
    if (part.isEmpty()) continue;
    switch (fill.ink) {
      case OverlayInk::NotXor:
        backdrop.fillNotXor(part, fill.colour);
        break;
      case OverlayInk::Solid:
        backdrop.fill(part, fill.colour);
        break;
      case OverlayInk::Shade:
        backdrop.shade(part);
        break;
    }
  }
}

}  // namespace pictoly
