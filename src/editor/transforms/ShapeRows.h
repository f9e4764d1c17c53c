#pragma once

#include "editor/tools/SelectionFrame.h"

#include <QImage>

namespace pictoly {

// Walks the rows of `image` (32 bits a pixel) that the selection covers, clipped to the image: for each,
// `fn(y, x0, x1, inside, row)` with the columns x0 <= x < x1 on the image, `inside` the shape mask's row
// (indexed from the frame's left edge) and the image row to change.
template <typename Fn>
void forEachShapeRow(QImage& image, const SelectionFrame& selection, Fn fn) {
  const QRect block = selection.rect;
  const QRect clipped = block.intersected(image.rect());
  if (clipped.isEmpty()) return;
  const QImage mask = frameShapeMask(block.size(), selection.shape);
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    fn(y, clipped.left(), clipped.right() + 1, mask.constScanLine(y - block.top()),
       reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
}

}  // namespace pictoly
