/*
 * Turns presses and pointer moves into new frame rectangles. press chooses a resize when a shown
 * handle is hit, or a move when the press is inside the frame, and stores an offset in m_grab.
 * follow applies that offset to each pointer position, so the frame does not jump on the first
 * move. A move can keep the grab point a margin inside the image.
 */
#include "editor/tools/FrameDrag.h"

#include "editor/tools/EditorTool.h"
#include "editor/tools/FrameHandles.h"

#include <algorithm>
#include <optional>

namespace pictoly {

namespace {

// The grab point's margins in twips, 15 to the pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kSideMarginTwips = 80;
constexpr int kTopMarginTwips = 60;

// The smallest whole pixel at least `twips` from the edge at 0, and the largest from the edge at `extent`.
int clampAway(int value, int twips, int extent) {
  // low rounds up and high rounds down; 80 twips on a width of 100 give low (80 + 14) / 15 = 6 and
  // high (1500 - 80) / 15 = 94.
  const int low = (twips + kTwipsPerPixel - 1) / kTwipsPerPixel;
  const int high = (extent * kTwipsPerPixel - twips) / kTwipsPerPixel;
  // When the image is too small for both margins, low wins.
  return std::max(low, std::min(value, high));
}

}  // namespace

QPoint restrainedGrabPoint(QPoint pointer, QSize image) {
  return QPoint(clampAway(pointer.x(), kSideMarginTwips, image.width()),
                clampAway(pointer.y(), kTopMarginTwips, image.height()));
}

bool FrameDrag::press(const QRect& frame, QPoint at, bool handlesShown) {
  if (handlesShown) {
    if (const std::optional<int> handle = handleAt(frame, at)) {
      m_kind = Kind::Resize;
      m_handle = *handle;
      m_start = frame;
      // This is stored as corner minus press point, so pointer + m_grab in follow gives the
      // corner's new place.
      m_grab = draggedCorner(frame, m_handle, at) - at;
      return true;
    }
  }
  if (frame.contains(at)) {
    startMove(at - frame.topLeft());
    return true;
  }
  m_kind = Kind::None;
  return false;
}

void FrameDrag::startMove(QPoint grab) {
  m_kind = Kind::Move;
  m_grab = grab;
}

QRect FrameDrag::follow(QPoint pointer, QSize size, QSize image) const {
  switch (m_kind) {
    case Kind::Move: {
      // The grab point is clamped, not the frame, so the frame itself can still reach past the
      // image's edges.
      const QPoint grab = image.isValid() ? restrainedGrabPoint(pointer, image) : pointer;
      return QRect(grab - m_grab, size);
    }
    case Kind::Resize:
      return resizedByHandle(m_start, m_handle, pointer + m_grab);
    case Kind::None:
      break;
  }
  // With no drag running, the result is a frame of the given size at the origin.
  return QRect(QPoint(), size);
}

ToolCursor FrameDrag::dragCursor() const {
  return m_kind == Kind::Resize ? handleCursor(m_handle) : ToolCursor::SystemSizeAll;
}

ToolCursor FrameDrag::hoverCursor(const QRect& frame, QPoint pointer, bool handlesShown, ToolCursor outside) {
  if (handlesShown)
    if (const std::optional<int> handle = handleAt(frame, pointer)) return handleCursor(*handle);
  return frame.contains(pointer) ? ToolCursor::SystemSizeAll : outside;
}

}  // namespace pictoly
