#pragma once

#include "selector/SelectorModel.h"

#include <QRegion>
#include <QRgb>
#include <QSize>
#include <array>

class QPainter;

namespace pictoly {

// What the selector draws over the frozen image: the guide lines (pixels inverted) and the selection
// rectangle or frame (red in not-xor mode), both visible on any background.
QRegion selectorOverlayRegion(const SelectorView& view, QSize window);

// The pixels to repaint when the view changes from `before` to `after`: only where the overlay was or
// is, so that a pointer move repaints thin lines, not the desktop.
QRegion selectorOverlayChange(const SelectorView& before, const SelectorView& after, QSize window);

// One layer of the overlay: its pixels and the colour they are drawn with in not-xor mode (each pixel
// becomes NOT (colour XOR pixel)).
struct OverlayFill {
  QRegion region;
  QRgb colour;
};

// The layers in drawing order: the guide lines (black, so inverted), then the rectangle or frame (red:
// the red channel kept, the others inverted, so it always differs from below).
std::array<OverlayFill, 2> selectorOverlayFills(const SelectorView& view, QSize window);

// Draws the overlay on a painter that already holds the frozen image.
void paintSelectorOverlay(QPainter& painter, const SelectorView& view, QSize window);

}  // namespace pictoly
