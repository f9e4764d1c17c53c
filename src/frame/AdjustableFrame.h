#pragma once

#include "frame/FrameGeometry.h"

namespace pictoly {

// The one rectangle of the adjustable frame and what the mouse does to it: drawing it where there is
// none, moving it by a press inside, resizing it by a handle, cutting it to the area on release and
// removing it by a right click outside.
class AdjustableFrame {
 public:
  enum class Drag { None, Drawing, Moving, Resizing };

  explicit AdjustableFrame(QSize area) : m_area(area) {}

  QSize area() const { return m_area; }
  // The rectangle, cut to the area; nothing when there is none (or it was empty).
  void setRect(const std::optional<QRect>& rect);
  const std::optional<QRect>& rect() const { return m_rect; }
  Drag drag() const { return m_drag; }
  // The handle being dragged (meaningful while resizing).
  FrameHandle dragHandle() const { return m_handle; }

  // Left button.
  void press(QPoint p);
  void move(QPoint p);
  void release();
  // Right button: removes a rectangle when outside it. True when there was no rectangle: the
  // window then closes without a result.
  bool rightClick(QPoint p);

  // The handles show while a rectangle exists and nothing is being dragged.
  bool handlesShown() const { return m_rect && m_drag == Drag::None; }
  // The shown handle under `p`.
  std::optional<FrameHandle> handleAt(QPoint p) const;

  // "left,top-right,bottom", or empty without a rectangle.
  QString resultText() const { return m_rect ? regionText(*m_rect) : QString(); }

 private:
  QSize m_area;
  std::optional<QRect> m_rect;
  Drag m_drag = Drag::None;
  QPoint m_anchor;  // drawing: the first corner; moving: the grab offset; resizing: offset in the handle
  FrameHandle m_handle = FrameHandle::TopLeft;
  QRect m_start;  // the rectangle when the resize began
};

}  // namespace pictoly
