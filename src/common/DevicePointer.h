#pragma once

#include "common/DevicePixels.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <optional>

class QMouseEvent;
class QWindow;

namespace pictoly {

// The pointer of a window's mouse events in device pixels. The toolkit hands its widgets positions
// rounded to whole logical pixels, which at a scale factor skips device pixels (every other one at
// 200%); the window itself still receives them exact, so they are read there first.
class DevicePointer final : public QObject {
 public:
  explicit DevicePointer(QObject* parent = nullptr) : QObject(parent) {}

  // Follows the mouse events of `window` from now on, at `scale`.
  void watch(QWindow* window, const DevicePixels& scale);
  // The device pixel of `event`, a mouse event that a widget filling the watched window received.
  QPoint position(const QMouseEvent& event) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWindow> m_window;
  DevicePixels m_scale;
  std::optional<QPointF> m_exact;  // the last mouse event's position, as the window received it
};

}  // namespace pictoly
