#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace pictoly {

// The geometry of the adjustable frame, in pixels from the top-left corner of the frozen desktop.

// The eight handles, clockwise from the top-left corner.
enum class FrameHandle { TopLeft = 0, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
inline constexpr int kFrameHandleCount = 8;
inline constexpr int kFrameHandleSize = 5;

// The rectangle drawn from `anchor` to `pointer`: the anchor's pixel is inside, the pointer's is not.
QRect drawnRect(QPoint anchor, QPoint pointer);

// `rect` cut to the area (0, 0, size): what lies left of or above it is cut off, and the width and
// height are reduced so that nothing passes the right or bottom edge. Empty when nothing is left.
QRect clipToArea(const QRect& rect, QSize area);

// The top-left corner of a rectangle of `size` being moved: the pointer is kept 5 pixels from the
// left and right edges and 4 from the top and bottom, and the rectangle inside the area.
QPoint movedTopLeft(QPoint pointer, QPoint grabOffset, QSize size, QSize area);

// Where handle `h` sits on `rect`: its left or top on the rectangle's edge, the right and bottom
// handles inside the rectangle, the middle ones centred on their edge.
QRect handleRect(const QRect& rect, FrameHandle h);

// `start` resized by dragging handle `h` so that the handle's top-left corner is at `handleAt`. The
// opposite edges stay; an edge dragged past its opposite one turns the rectangle over.
QRect resizedRect(const QRect& start, FrameHandle h, QPoint handleAt);

// The top-left corner of the bar of `barSize`: right-aligned with the rectangle (never left of 0),
// 3 pixels below it; above it when it would pass the bottom, and at the top when there is no room.
QPoint barPosition(const QRect& rect, QSize barSize, QSize area);

// The region text "left,top-right,bottom" of a rectangle, and back. A text without "-" after its
// first character gives nothing; numbers that cannot be read count as 0.
QString regionText(const QRect& rect);
std::optional<QRect> parseRegionText(const QString& text);

// The bar's read-out: left "," top " " width "×" height.
QString positionText(const QRect& rect);

}  // namespace pictoly
