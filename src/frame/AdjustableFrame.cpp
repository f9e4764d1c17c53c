/*
 * Keeps the frame's rectangle and the current drag, changing both through press, move and release
 * with FrameGeometry's helpers. Release passes the rectangle through setRect, so what lies outside
 * the area is cut away and an empty rest becomes no rectangle.
 */
#include "frame/AdjustableFrame.h"

namespace pictoly {

void AdjustableFrame::setRect(const std::optional<QRect>& rect) {
  // Example: area 100×100 and rect (-10,5) of 30×20 give (0,5) of 20×20.
  const QRect clipped = rect ? clipToArea(*rect, m_area) : QRect();
  m_rect.reset();
  if (!clipped.isEmpty()) m_rect = clipped;
}

std::optional<FrameHandle> AdjustableFrame::handleAt(QPoint p) const {
  if (!handlesShown()) return std::nullopt;
  for (int i = 0; i < kFrameHandleCount; ++i) {
    const auto h = static_cast<FrameHandle>(i);
    if (handleRect(*m_rect, h).contains(p)) return h;
  }
  return std::nullopt;
}

void AdjustableFrame::press(QPoint p) {
  // A press while a drag runs is ignored.
  if (m_drag != Drag::None) return;
  if (!m_rect) {
    m_drag = Drag::Drawing;
    m_anchor = p;
  } else if (const std::optional<FrameHandle> h = handleAt(p)) {
    m_drag = Drag::Resizing;
    m_handle = *h;
    m_start = *m_rect;
    // The press's offset inside the handle, so the handle doesn't jump to the pointer.
    m_anchor = p - handleRect(m_start, m_handle).topLeft();
  } else if (m_rect->contains(p)) {
    m_drag = Drag::Moving;
    m_anchor = p - m_rect->topLeft();
  }
}

void AdjustableFrame::move(QPoint p) {
  switch (m_drag) {
    case Drag::Drawing:
      // The rectangle exists from the moment the pointer leaves the anchor.
      if (m_rect || p != m_anchor) m_rect = drawnRect(m_anchor, p);
      break;
    case Drag::Moving:
      // m_rect is set here: press starts Moving only with a rectangle.
      m_rect->moveTopLeft(movedTopLeft(p, m_anchor, m_rect->size(), m_area));
      break;
    case Drag::Resizing:
      m_rect = resizedRect(m_start, m_handle, p - m_anchor);
      break;
    case Drag::None:
      break;
  }
}

void AdjustableFrame::release() {
  if (m_drag == Drag::None) return;
  m_drag = Drag::None;
  setRect(m_rect);  // a rectangle with nothing left inside the area is no rectangle
}

bool AdjustableFrame::rightClick(QPoint p) {
  if (m_drag != Drag::None) return false;
  // Only with no rectangle and no drag does this return true.
  if (!m_rect) return true;
  if (!m_rect->contains(p)) m_rect.reset();
  return false;
}

}  // namespace pictoly
