#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>

namespace pictoly {

// The outline of a selection frame; the values are the ones the frame keeps.
enum class FrameShape { Rect = 0, Ellipse = 2, RoundRect = 4 };

// The corner radius of rounded rectangles, drawn or selected.
inline constexpr int kRoundCornerRadius = 8;

// The selection frame: a rectangle in image pixels (it may reach beyond the image while it moves) and
// the shape inscribed in it.
struct SelectionFrame {
  QRect rect;
  FrameShape shape = FrameShape::Rect;
  friend bool operator==(const SelectionFrame&, const SelectionFrame&) = default;
};

// The frame shape of a selection shape choice (0 rectangle, 1 rounded rectangle, 2 ellipse).
FrameShape frameShapeOf(int selectionShape);

// The shape inscribed in `rect`, as an outline to stroke.
QPainterPath frameShapePath(const QRectF& rect, FrameShape shape);

// Which pixels of a frame of `size` lie inside its shape: 255 inside, 0 outside (an 8-bit alpha
// image). A pixel is inside when its centre is; a rectangle is inside everywhere. The operations that
// respect the shape (copy, crop, mirror, invert, erase, mosaic) all use this one rule.
QImage frameShapeMask(QSize size, FrameShape shape);

}  // namespace pictoly
