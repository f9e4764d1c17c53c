/*
 * Turns widget mouse events into device pixels. An event filter on the watched window records each
 * mouse position as the window received it. position() then scales that recorded point when it
 * rounds to the widget event's point, and otherwise the event's own point.
 */
#include "common/DevicePointer.h"

#include <QMouseEvent>
#include <QWindow>

namespace pictoly {

void DevicePointer::watch(QWindow* window, const DevicePixels& scale) {
  m_scale = scale;
  // The scale is updated even when the window stays the same. Switching windows drops the recorded
  // position, so one from the old window is never used.
  if (window == m_window) return;
  if (m_window) m_window->removeEventFilter(this);
  m_window = window;
  m_exact.reset();
  if (m_window) m_window->installEventFilter(this);
}

QPoint DevicePointer::position(const QMouseEvent& event) const {
  // The widget's event is the window's one rounded: the exact position when they agree.
  if (m_exact && m_exact->toPoint() == event.position().toPoint()) return m_scale.toDevice(*m_exact);
  return m_scale.toDevice(event.position());
}

bool DevicePointer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // Only events for the watched window are recorded; returning false lets every event through.
      if (watched == m_window) m_exact = static_cast<QMouseEvent*>(event)->position();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace pictoly
