/*
 * Lays out the eight 5-pixel handle squares of a frame, finds which one lies under a point, and
 * turns a handle drag into a new frame. Each handle number maps to the edges it moves (edgesOf)
 * and to a sizing pointer. draggedCorner gives the point a press holds on to; FrameDrag stores it
 * as an offset and later passes it back to resizedByHandle together with the pointer.
 */
#include "editor/tools/FrameHandles.h"

#include "editor/tools/EditorTool.h"

#include <QPainter>
#include <algorithm>

namespace pictoly {

namespace {

// Which edges a handle drags.
struct DraggedEdges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};

// Corner handles move two edges and middle handles one; a number outside 0 to 7 moves none, so
// resizedByHandle then rebuilds the start frame unchanged.
DraggedEdges edgesOf(int handle) {
  switch (handle) {
    case 0:
      return {true, true, false, false};
    case 1:
      return {false, true, false, false};
    case 2:
      return {false, true, true, false};
    case 3:
      return {false, false, true, false};
    case 4:
      return {false, false, true, true};
    case 5:
      return {false, false, false, true};
    case 6:
      return {true, false, false, true};
    case 7:
      return {true, false, false, false};
    default:
      return {};
  }
}

}  // namespace

QRect handleRect(const QRect& frame, int handle) {
  const int left = frame.x();
  const int top = frame.y();
  // For a 20x10 frame at (0,0), the middles fall at x 7 and y 2, right at 15 and bottom at 5, so
  // every square lies inside the frame.
  const int middleX = left + (frame.width() - kHandleSize) / 2;
  const int middleY = top + (frame.height() - kHandleSize) / 2;
  const int right = left + frame.width() - kHandleSize;
  const int bottom = top + frame.height() - kHandleSize;
  const QPoint corners[kHandleCount] = {{left, top},     {middleX, top},    {right, top},   {right, middleY},
                                        {right, bottom}, {middleX, bottom}, {left, bottom}, {left, middleY}};
  // A handle out of range gives an empty rectangle, which contains no point.
  if (handle < 0 || handle >= kHandleCount) return {};
  return QRect(corners[handle], QSize(kHandleSize, kHandleSize));
}

std::optional<int> handleAt(const QRect& frame, QPoint at) {
  // The search runs from the highest number down, so where squares overlap the later handle wins.
  for (int handle = kHandleCount - 1; handle >= 0; --handle)
    if (handleRect(frame, handle).contains(at)) return handle;
  return std::nullopt;
}

QRect resizedByHandle(const QRect& start, int handle, QPoint pointer) {
  const DraggedEdges edges = edgesOf(handle);
  int x0 = start.x();
  int y0 = start.y();
  // Right and bottom are taken as x + width and y + height, the same edges draggedCorner returns,
  // so a drag by zero leaves the frame as it was.
  int x1 = start.x() + start.width();
  int y1 = start.y() + start.height();
  if (edges.left) x0 = pointer.x();
  if (edges.right) x1 = pointer.x();
  if (edges.top) y0 = pointer.y();
  if (edges.bottom) y1 = pointer.y();
  // Taking the smaller edge and the absolute difference turns the frame over when the dragged edge
  // crosses the fixed one; with left 10 and right 30, dragging left to 40 gives x 30 and width 10.
  return QRect(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
}

int handleCursorShape(int handle) {
  switch (handle) {
    case 0:
    case 4:
      return Qt::SizeFDiagCursor;
    case 2:
    case 6:
      return Qt::SizeBDiagCursor;
    case 1:
    case 5:
      return Qt::SizeVerCursor;
    default:
      return Qt::SizeHorCursor;
  }
}

// This goes through the Qt shape so that both functions agree on each handle's direction; unknown
// handles get the horizontal pointer.
ToolCursor handleCursor(int handle) {
  switch (handleCursorShape(handle)) {
    case Qt::SizeFDiagCursor:
      return ToolCursor::SystemSizeForwardDiagonal;
    case Qt::SizeBDiagCursor:
      return ToolCursor::SystemSizeBackwardDiagonal;
    case Qt::SizeVerCursor:
      return ToolCursor::SystemSizeVertical;
    default:
      return ToolCursor::SystemSizeHorizontal;
  }
}

QPoint draggedCorner(const QRect& frame, int handle, QPoint pointer) {
  const int right = frame.x() + frame.width();
  const int bottom = frame.y() + frame.height();
  int x = pointer.x();
  int y = pointer.y();
  // Each axis takes the frame edge the handle holds and otherwise stays at pointer, so an edge
  // handle's grab offset along its free axis is zero.
  if (handle == 0 || handle == 6 || handle == 7) x = frame.x();
  if (handle == 2 || handle == 3 || handle == 4) x = right;
  if (handle == 0 || handle == 1 || handle == 2) y = frame.y();
  if (handle == 4 || handle == 5 || handle == 6) y = bottom;
  return QPoint(x, y);
}

void paintFrameHandles(QPainter& painter, const QRect& frame) {
  painter.save();
  // A pen of width 0 is a cosmetic one-pixel line at any scale.
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  for (int handle = 0; handle < kHandleCount; ++handle) {
    // Drawn inside the square: a cosmetic pen's rectangle reaches one pixel past its width.
    painter.drawRect(handleRect(frame, handle).adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

}  // namespace pictoly
