#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pictoly {

enum class ToolCursor;

// Where the grab point of a plain frame being moved may go: at least 80 twips (5 1/3 pixels) from the
// image's left and right edges and 60 twips (4 pixels) from its top and bottom.
QPoint restrainedGrabPoint(QPoint pointer, QSize image);

// A frame (a selection, a text box, a floating stamp) moved from inside or resized by one of its eight
// handles: what a press on it starts, where the frame goes as the pointer moves, and the pointer shown.
// A drag keeps the distance from the pointer to what it holds, so a click changes nothing.
class FrameDrag {
 public:
  enum class Kind { None, Move, Resize };

  // A press at `at`: on a handle (when they show) the frame resizes, inside it it moves; elsewhere
  // nothing starts. Returns whether a drag started.
  bool press(const QRect& frame, QPoint at, bool handlesShown = true);
  // Starts a move with the press point `grab` from the frame's top-left corner.
  void startMove(QPoint grab);
  void end() { m_kind = Kind::None; }
  Kind kind() const { return m_kind; }
  bool active() const { return m_kind != Kind::None; }

  // The frame of `size` held at `pointer`: moved with its grab point there (kept inside `image` when
  // given), or with the dragged corner or edge following it (the size then comes from the press).
  QRect follow(QPoint pointer, QSize size, QSize image = {}) const;

  // The pointer while dragging: the handle's sizing pointer or the move pointer.
  ToolCursor dragCursor() const;
  // The pointer over a frame at rest: a handle's (when they show), the move pointer inside, else `outside`.
  static ToolCursor hoverCursor(const QRect& frame, QPoint pointer, bool handlesShown, ToolCursor outside);

 private:
  Kind m_kind = Kind::None;
  // Moving: the press point minus the frame's corner. Resizing: the dragged corner minus the press point.
  QPoint m_grab;
  int m_handle = 0;
  QRect m_start;
};

}  // namespace pictoly
