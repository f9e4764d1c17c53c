#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

class QPainter;

namespace pictoly {

enum class ToolCursor;

// The eight sizing handles of a frame (a selection, a text box, a floating paste or stamp): small
// squares inside the frame against its corners and edge middles, numbered clockwise from the top-left
// corner: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left.
inline constexpr int kHandleCount = 8;
inline constexpr int kHandleSize = 5;

// The square of `handle` for a frame, in the frame's pixels.
QRect handleRect(const QRect& frame, int handle);
// The handle under `at`, the later one where two overlap on a small frame.
std::optional<int> handleAt(const QRect& frame, QPoint at);
// The frame while `handle` is dragged to `pointer`: the opposite corner or edge stays where it was in
// `start`, the dragged corner or edge follows the pointer, and when it passes the fixed one the frame
// turns over so that its width and height stay positive.
QRect resizedByHandle(const QRect& start, int handle, QPoint pointer);
// The sizing pointer of a handle: Qt::SizeFDiagCursor, SizeVerCursor, SizeBDiagCursor or SizeHorCursor.
int handleCursorShape(int handle);
// The tool pointer over a handle: the system's sizing pointer for its direction.
ToolCursor handleCursor(int handle);
// The corner (or edge) of `frame` that `handle` drags; the other axis of an edge handle is `pointer`'s.
// A drag keeps the distance from the pointer to it, so a click on a handle changes nothing.
QPoint draggedCorner(const QRect& frame, int handle, QPoint pointer);
// Draws the eight handles; the painter maps the frame's pixels.
void paintFrameHandles(QPainter& painter, const QRect& frame);

}  // namespace pictoly
