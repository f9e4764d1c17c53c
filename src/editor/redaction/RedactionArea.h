#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace pictoly {

struct SelectionFrame;

// Where a mosaic or an effect works: the selection's rectangle cut to the image, with its shape, or the
// whole image when nothing is selected.
struct RedactionArea {
  QRect rect;  // image pixels, inside the image; empty when the selection lies off the image
  // 255 where the shape is, 0 elsewhere, one byte a pixel of `rect` (Alpha8); null: all of `rect`.
  QImage mask;
  // The selection's top-left corner (it may lie off the image), relative to rect's top-left corner:
  // mosaic blocks start there. Never positive.
  QPoint origin;

  bool isEmpty() const { return rect.isEmpty(); }
};

// The area of an image of `imageSize` for `selection` (null: no selection, the whole image).
RedactionArea redactionArea(QSize imageSize, const SelectionFrame* selection);

// `changed` where the area's shape is and `original` elsewhere; both of the area's size (Format_RGB32).
void keepOutsideShape(QImage& changed, const QImage& original, const QImage& mask);

}  // namespace pictoly
