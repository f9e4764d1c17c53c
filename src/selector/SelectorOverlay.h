#pragma once

#include "selector/SelectorModel.h"

#include <QRegion>
#include <QSize>

class QPainter;

namespace pictoly {

// What the selector draws over the frozen image: the guide lines (pixels inverted) and the selection
// rectangle or frame (red in not-xor mode), both visible on any background.
QRegion selectorOverlayRegion(const SelectorView& view, QSize window);

// The pixels to repaint when the view changes from `before` to `after`: only where the overlay was or
// is, so that a pointer move repaints thin lines, not the desktop.
QRegion selectorOverlayChange(const SelectorView& before, const SelectorView& after, QSize window);

// Draws the overlay on a painter that already holds the frozen image.
void paintSelectorOverlay(QPainter& painter, const SelectorView& view, QSize window);

}  // namespace pictoly
