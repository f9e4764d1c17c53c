#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <optional>

namespace pictoly {

// A window or control found on the desktop: its handle and its rectangle in screen pixels.
struct ControlHit {
  quintptr handle = 0;
  QRect rect;
};

// Finds the window under a screen point without asking the window system: the answers are taken
// before the screen is frozen, so that the selector works on the frozen image.
class ControlLocator {
 public:
  virtual ~ControlLocator() = default;
  virtual std::optional<ControlHit> hitAt(QPoint screenPoint) const = 0;
};

}  // namespace pictoly
