#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

namespace pictoly {

// Where the old picture's top-left corner goes on a new canvas: anchor 0-8 reads left to right, top to
// bottom (4 is the centre); centred offsets round halves to even; a negative offset crops.
QPoint canvasOffset(QSize oldSize, QSize newSize, int anchor);

// A canvas of `newSize` (sizes below 1 become 1) filled with `fill`, the picture copied on it unscaled.
QImage resizedCanvas(const QImage& image, QSize newSize, int anchor, QRgb fill);

}  // namespace pictoly
