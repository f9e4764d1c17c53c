#pragma once

#include "editor/tools/SelectionFrame.h"

#include <QImage>
#include <optional>

namespace pictoly {

// Where an outline lies against the selection (the values are the stored `sideType`).
enum class OutlinePlace { Inside = 0, Centred = 1, Outside = 2 };

// The rectangle whose boundary the pen of `width` follows. Inside, the outline covers the outermost
// `width` pixels of `area`; centred, it straddles its edge; outside, it lies just beyond it.
QRect outlineShapeRect(const QRect& area, int width, OutlinePlace place);

// The image with an outline of `width` pixels in `colour`: along the image's edge without a selection
// (always inside), else along the selection's shape; what the outline encloses stays.
QImage outlined(const QImage& image, const std::optional<SelectionFrame>& selection, QRgb colour, int width,
                OutlinePlace place);

}  // namespace pictoly
