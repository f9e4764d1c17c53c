#pragma once

#include "editor/tools/SelectionFrame.h"

#include <QImage>

namespace pictoly {

// What the selection commands do to pixels. Colours are 24-bit 0x00BBGGRR numbers, as the settings
// keep them.
namespace selectionpixels {

inline constexpr int kWhite = 0xFFFFFF;

// The key colour of shaped copies for the background colour `back`: the background itself, except
// black (4) and white (white - 2), so that the marker pixels K + 1 and K - 1 stay colours.
int keyColour(int back);

// The pixel of `image` at (x, y) as a 24-bit 0x00BBGGRR number.
int bgrAt(const QImage& image, int x, int y);

// The block of `frame` (clipped to the image) as a picture. For an ellipse or rounded rectangle every
// pixel outside the shape becomes `key`, and the corners carry the marker: (0, 0) = key + 1 and the
// bottom-right pixel = key - 1. A rectangle is copied as it is.
QImage copyOf(const QImage& image, const SelectionFrame& frame, int key);

// Whether a picture carries the marker of a shaped copy made with `key` in its two corners.
bool carriesMarker(const QImage& picture, int key);

// The floating picture of a transparent paste: the corners set back to `key`, then every pixel of
// colour `key` (of white when key is 0) left out (transparent). Premultiplied ARGB.
QImage keyedOut(const QImage& picture, int key);

// The pixels of `frame`'s block (clipped to the image) with the inside of its shape filled with `back`;
// the area is frame.rect & image.rect().
QImage erased(const QImage& image, const SelectionFrame& frame, int back);

// The block of `frame` (clipped to the image) as the new image, `back` outside the shape.
QImage cropped(const QImage& image, const SelectionFrame& frame, int back);

// The image on a canvas at least `size` large, the new part filled with `back`; the image itself when it
// is large enough already.
QImage grownTo(const QImage& image, QSize size, int back);

}  // namespace selectionpixels
}  // namespace pictoly
