#pragma once

#include "selector/SelectorModel.h"

#include <QRegion>
#include <QRgb>
#include <QSize>
#include <array>

class QPainter;

namespace pictoly {

class DesktopBackdrop;

// What the selector draws over the frozen image: the guide lines (pixels inverted); around a selected
// region or fixed frame a frame in two tones and the desktop outside it shaded; the control frame (red
// in not-xor mode). All show on any background.
QRegion selectorOverlayRegion(const SelectorView& view, QSize window);

// The pixels to repaint when the view changes from `before` to `after`: only where the overlay was or
// is, so that a pointer move repaints thin lines and the bands a selection gained or lost, not the
// desktop.
QRegion selectorOverlayChange(const SelectorView& before, const SelectorView& after, QSize window);

// How one layer of the overlay is drawn.
enum class OverlayInk {
  NotXor,  // each pixel becomes NOT (colour XOR pixel)
  Solid,   // the colour itself
  Shade,   // the pixels darkened: black at DesktopBackdrop::kShadeAlpha over them
};

// One layer of the overlay: its pixels and how they are drawn.
struct OverlayFill {
  QRegion region;
  OverlayInk ink;
  QRgb colour;
};

// The layers in drawing order: the shade outside a selection; the guide lines (black not-xor, so
// inverted); the selection's frame just outside it, light next to the selection and dark beyond, so
// one of them always differs from below; the control frame (red not-xor: the red channel kept, the
// others inverted).
std::array<OverlayFill, 5> selectorOverlayFills(const SelectorView& view, QSize window);

// Draws the overlay on a painter that already holds the frozen image.
void paintSelectorOverlay(QPainter& painter, const SelectorView& view, QSize window);

// Draws the overlay over `region` of a backdrop that shows the frozen image there.
void drawSelectorOverlay(DesktopBackdrop& backdrop, const SelectorView& view, QSize window, const QRegion& region);

}  // namespace pictoly
