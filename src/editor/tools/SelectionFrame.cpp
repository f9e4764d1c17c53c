#include "editor/tools/SelectionFrame.h"

#include <algorithm>

namespace pictoly {

namespace {

// Whether the point lies in the ellipse with centre (cx, cy) and radii rx, ry.
bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (x - cx) / rx;
  const double dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

bool insideShape(double x, double y, QSize size, FrameShape shape) {
  const double w = size.width();
  const double h = size.height();
  switch (shape) {
    case FrameShape::Rect:
      return true;
    case FrameShape::Ellipse:
      return inEllipse(x, y, w / 2, h / 2, w / 2, h / 2);
    case FrameShape::RoundRect: {
      // Outside the corner squares every pixel is inside; within one, the corner's quarter circle decides.
      const double r = std::min<double>({kRoundCornerRadius, w / 2, h / 2});
      const double cx = x < r ? r : (x > w - r ? w - r : x);
      const double cy = y < r ? r : (y > h - r ? h - r : y);
      if (cx == x || cy == y) return true;
      return inEllipse(x, y, cx, cy, r, r);
    }
  }
  return true;
}

}  // namespace

FrameShape frameShapeOf(int selectionShape) {
  switch (selectionShape) {
    case 1:
      return FrameShape::RoundRect;
    case 2:
      return FrameShape::Ellipse;
    default:
      return FrameShape::Rect;
  }
}

QPainterPath frameShapePath(const QRectF& rect, FrameShape shape) {
  QPainterPath path;
  switch (shape) {
    case FrameShape::Rect:
      path.addRect(rect);
      break;
    case FrameShape::Ellipse:
      path.addEllipse(rect);
      break;
    case FrameShape::RoundRect:
      path.addRoundedRect(rect, kRoundCornerRadius, kRoundCornerRadius);
      break;
  }
  return path;
}

QImage frameShapeMask(QSize size, FrameShape shape) {
  QImage mask(size.expandedTo(QSize(0, 0)), QImage::Format_Alpha8);
  if (mask.isNull()) return mask;
  if (shape == FrameShape::Rect) {
    mask.fill(255);
    return mask;
  }
  // Each row of a convex shape is one run: its ends are found by bisection with the pixel rule, so the
  // mask is exact and costs a few tests a row rather than one a pixel.
  const int w = mask.width();
  for (int y = 0; y < mask.height(); ++y) {
    uchar* line = mask.scanLine(y);
    std::fill(line, line + w, uchar(0));
    const double cy = y + 0.5;
    const auto in = [&](int x) { return insideShape(x + 0.5, cy, size, shape); };
    const int middle = w / 2;
    if (!in(middle)) continue;
    int outside = -1;  // the first run's left end lies in (outside, inside]
    int inside = middle;
    while (inside - outside > 1) {
      const int probe = outside + (inside - outside) / 2;
      (in(probe) ? inside : outside) = probe;
    }
    const int left = inside;
    inside = middle;
    outside = w;
    while (outside - inside > 1) {
      const int probe = inside + (outside - inside) / 2;
      (in(probe) ? inside : outside) = probe;
    }
    std::fill(line + left, line + inside + 1, uchar(255));
  }
  return mask;
}

}  // namespace pictoly
