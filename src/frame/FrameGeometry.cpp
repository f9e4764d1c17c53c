/*
 * Pure geometry of the adjustable frame: drawing, clipping, moving and resizing a rectangle,
 * placing its handles and bar, and converting it to and from region text. Right and bottom edges
 * are taken as x + width and y + height, one past the last pixel, so each function here works on
 * half-open ranges.
 */
#include "frame/FrameGeometry.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace pictoly {
namespace {

constexpr int kEdgeMarginX = 5;  // 80 twips
constexpr int kEdgeMarginY = 4;  // 60 twips
constexpr int kBarGap = 3;

// One past the last pixel, unlike QRect::right(), which is x + width - 1.
int right(const QRect& r) {
  return r.x() + r.width();
}
int bottom(const QRect& r) {
  return r.y() + r.height();
}

// Region corners lie within the largest window size Qt allows (2^24 - 1) either side of the origin, so
// every width, height and edge of the rectangle fits an int.
constexpr double kMaxCoordinate = (1 << 24) - 1;

// The leading number of a text, like "12abc" -> 12; 0 when there is none; nothing when it lies
// beyond kMaxCoordinate.
std::optional<int> leadingNumber(const QString& text) {
  // Anchored at the start: an optional sign, then digits with an optional fraction, or a dot and
  // digits.
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return 0;
  // Rounded to the nearest integer, halves away from zero: "12.6" gives 13.
  const double value = std::round(m.captured().toDouble());
  // Too large to be a coordinate: nothing, which makes parseRegionText fail.
  if (!(std::abs(value) <= kMaxCoordinate)) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

QRect drawnRect(QPoint anchor, QPoint pointer) {
  // Example: anchor (10,10), pointer (4,20) give (5,10) of 6×10; x runs 5..10, so the anchor's
  // pixel is in and the pointer's pixel 4 is out.
  const int left = pointer.x() >= anchor.x() ? anchor.x() : pointer.x() + 1;
  const int top = pointer.y() >= anchor.y() ? anchor.y() : pointer.y() + 1;
  return QRect(left, top, std::abs(pointer.x() - anchor.x()), std::abs(pointer.y() - anchor.y()));
}

QRect clipToArea(const QRect& rect, QSize area) {
  const int left = std::max(rect.x(), 0);
  const int top = std::max(rect.y(), 0);
  const int width = std::min(right(rect), area.width()) - left;
  const int height = std::min(bottom(rect), area.height()) - top;
  // Also covers rectangles lying wholly outside the area, whose width or height comes out
  // negative.
  if (width < 1 || height < 1) return {};
  return QRect(left, top, width, height);
}

QPoint movedTopLeft(QPoint pointer, QPoint grabOffset, QSize size, QSize area) {
  // std::max keeps the upper bound from falling below the margin in an area narrower than two
  // margins.
  const QPoint kept(std::clamp(pointer.x(), kEdgeMarginX, std::max(kEdgeMarginX, area.width() - kEdgeMarginX)),
                    std::clamp(pointer.y(), kEdgeMarginY, std::max(kEdgeMarginY, area.height() - kEdgeMarginY)));
  const QPoint topLeft = kept - grabOffset;
  // Example: area 100 wide, pointer x 98, grab 20, width 30: kept 95, top-left 75, then capped to
  // 70. When the rectangle exceeds the area, the outer max puts it at 0.
  return QPoint(std::max(0, std::min(topLeft.x(), area.width() - size.width())),
                std::max(0, std::min(topLeft.y(), area.height() - size.height())));
}

QRect handleRect(const QRect& rect, FrameHandle h) {
  const int left = rect.x();
  const int centreX = rect.x() + (rect.width() - kFrameHandleSize) / 2;
  const int rightX = right(rect) - kFrameHandleSize;
  const int top = rect.y();
  const int centreY = rect.y() + (rect.height() - kFrameHandleSize) / 2;
  const int bottomY = bottom(rect) - kFrameHandleSize;
  // Indexed by the enum's clockwise order, so the tables and FrameHandle must keep the same order.
  static constexpr int kColumn[] = {0, 1, 2, 2, 2, 1, 0, 0};  // left, centre, right
  static constexpr int kRow[] = {0, 0, 0, 1, 2, 2, 2, 1};     // top, centre, bottom
  // Example: rect (10,10) of 40×20 gives x columns 10, 27, 45 and y rows 10, 17, 25.
  const int x[] = {left, centreX, rightX};
  const int y[] = {top, centreY, bottomY};
  const int i = static_cast<int>(h);
  return QRect(x[kColumn[i]], y[kRow[i]], kFrameHandleSize, kFrameHandleSize);
}

QRect resizedRect(const QRect& start, FrameHandle h, QPoint handleAt) {
  int left = start.x(), top = start.y(), r = right(start), b = bottom(start);
  switch (h) {
    case FrameHandle::TopLeft:
    case FrameHandle::Left:
    case FrameHandle::BottomLeft:
      left = handleAt.x();
      break;
    case FrameHandle::TopRight:
    case FrameHandle::Right:
    case FrameHandle::BottomRight:
      // The handle sits inside the rectangle, so its right edge is its top-left plus the handle
      // size.
      r = handleAt.x() + kFrameHandleSize;
      break;
    // Top and Bottom keep both x edges; Left and Right keep both y edges below.
    default:
      break;
  }
  switch (h) {
    case FrameHandle::TopLeft:
    case FrameHandle::Top:
    case FrameHandle::TopRight:
      top = handleAt.y();
      break;
    case FrameHandle::BottomLeft:
    case FrameHandle::Bottom:
    case FrameHandle::BottomRight:
      b = handleAt.y() + kFrameHandleSize;
      break;
    default:
      break;
  }
  // Past the fixed edge the rectangle lies on the pointer's side.
  return QRect(QPoint(std::min(left, r), std::min(top, b)), QSize(std::abs(r - left), std::abs(b - top)));
}

QPoint barPosition(const QRect& rect, QSize barSize, QSize area) {
  // Right-aligned, but a bar wider than the rectangle's right edge starts at 0.
  const int x = std::max(0, right(rect) - barSize.width());
  int y = bottom(rect) + kBarGap;
  // Example: bottom 90, bar 20 high, area 100: 93 + 20 passes 100, so the bar goes 3 pixels above
  // the top, or to 0 without room.
  if (y + barSize.height() > area.height()) {
    const int above = rect.y() - kBarGap - barSize.height();
    y = above >= 0 ? above : 0;
  }
  return QPoint(x, y);
}

QString regionText(const QRect& rect) {
  // (10,20) of 30×40 gives "10,20-40,60"; parseRegionText turns that back into the same rectangle.
  return QStringLiteral("%1,%2-%3,%4").arg(rect.x()).arg(rect.y()).arg(right(rect)).arg(bottom(rect));
}

std::optional<QRect> parseRegionText(const QString& text) {
  // The search starts at 1, so a minus sign on the first number isn't taken for the separator.
  if (text.indexOf(QLatin1Char('-'), 1) < 0) return std::nullopt;
  QString compact = text;
  // Spaces are removed before splitting, so "10, 20 - 40, 60" reads like "10,20-40,60".
  compact.remove(QLatin1Char(' '));
  const QStringList corners = compact.split(QLatin1Char('-'));
  QPoint points[2];
  for (int i = 0; i < 2; ++i) {
    // A missing corner or coordinate is an empty string, which leadingNumber reads as 0.
    const QStringList xy = corners.value(i).split(QLatin1Char(','));
    const std::optional<int> x = leadingNumber(xy.value(0));
    const std::optional<int> y = leadingNumber(xy.value(1));
    if (!x || !y) return std::nullopt;
    points[i] = QPoint(*x, *y);
  }
  // Corners given the wrong way round still mark the same rectangle.
  const QPoint topLeft(std::min(points[0].x(), points[1].x()), std::min(points[0].y(), points[1].y()));
  const QPoint bottomRight(std::max(points[0].x(), points[1].x()), std::max(points[0].y(), points[1].y()));
  // Equal corners give an empty rectangle, which setRect later turns into none.
  return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

QString positionText(const QRect& rect) {
  return QStringLiteral("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

}  // namespace pictoly
