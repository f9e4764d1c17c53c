#include "editor/transforms/Outline.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

namespace pictoly {

namespace {

// The pixels a pen of `width` covers across the boundary lines of `shape`: on the left edge the columns
// from left - h, `width` of them (h = width / 2 rounded down), and alike on every edge. An odd pen
// centres on the middle of the edge's pixels, an even one on their outer side.
QRectF penLine(const QRect& shape, int width) {
  const double inset = width % 2 ? 0.5 : 0.0;
  return QRectF(shape.left() + inset, shape.top() + inset, shape.width() - 1, shape.height() - 1);
}

void fillBand(QImage& out, const QRect& band, QRgb colour) {
  const QRect r = band.intersected(out.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    std::fill(row + r.left(), row + r.right() + 1, colour);
  }
}

// A rectangle's outline as four bands, exactly the pixels the pen covers.
void outlineRect(QImage& out, const QRect& shape, int width, QRgb colour) {
  const int h = width / 2;
  const QRect outer(shape.left() - h, shape.top() - h, shape.width() - 1 + width, shape.height() - 1 + width);
  const QRect inner = outer.adjusted(width, width, -width, -width);
  if (inner.isEmpty()) {
    fillBand(out, outer, colour);
    return;
  }
  fillBand(out, QRect(outer.left(), outer.top(), outer.width(), width), colour);
  fillBand(out, QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()), colour);
  fillBand(out, QRect(outer.left(), inner.top(), width, inner.height()), colour);
  fillBand(out, QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()), colour);
}

}  // namespace

QRect outlineShapeRect(const QRect& area, int width, OutlinePlace place) {
  const int h = width / 2;
  const bool odd = width % 2 != 0;
  switch (place) {
    case OutlinePlace::Inside: {
      const int shrink = odd ? 2 * h : 2 * h - 1;
      return QRect(area.left() + h, area.top() + h, area.width() - shrink, area.height() - shrink);
    }
    case OutlinePlace::Centred:
      return area;
    case OutlinePlace::Outside: {
      const int out = odd ? h + 1 : h;
      const int grow = odd ? 2 * h + 2 : 2 * h + 1;
      return QRect(area.left() - out, area.top() - out, area.width() + grow, area.height() + grow);
    }
  }
  return area;
}

QImage outlined(const QImage& image, const std::optional<SelectionFrame>& selection, QRgb colour, int width,
                OutlinePlace place) {
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  const int w = std::clamp(width, 1, 250);
  const QRgb pen = 0xff000000u | colour;
  const SelectionFrame frame = selection ? *selection : SelectionFrame{out.rect(), FrameShape::Rect};
  const QRect shape = outlineShapeRect(frame.rect, w, selection ? place : OutlinePlace::Inside);
  if (shape.width() < 1 || shape.height() < 1) return out;
  if (frame.shape == FrameShape::Rect) {
    outlineRect(out, shape, w, pen);
    return out;
  }
  // A curved outline: the stroke of the shape's boundary, filled without smoothing.
  QPainterPathStroker stroker;
  stroker.setWidth(w);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  const QPainterPath band = stroker.createStroke(frameShapePath(penLine(shape, w), frame.shape));
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillPath(band, QColor::fromRgb(pen));
  return out;
}

}  // namespace pictoly
