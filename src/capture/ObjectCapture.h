#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <optional>

namespace pictoly {

// A finished menu capture: the image and the rectangle remembered for it (the window under the
// pointer, cut to the primary screen, in screen pixels).
struct MenuShot {
  QImage image;
  QRect rect;
};

// What the pipeline asks of the windows on the screen for control and menu captures.
class ObjectCapture {
 public:
  virtual ~ObjectCapture() = default;
  // The menu (or the cascade of menus) under the pointer, cut out of `primaryGrab`, the grab of the
  // primary screen. Nothing when no usable window is there.
  virtual std::optional<MenuShot> captureMenu(const QImage& primaryGrab) = 0;
  // Where the window of a control capture is now, cut to the screen (empty when none of it shows);
  // nothing when the window no longer exists.
  virtual std::optional<QRect> controlRect(quintptr handle) = 0;
};

}  // namespace pictoly
