/*
 * Places the countdown window in twips. countdownPosition keeps a remembered spot while the
 * window's centre would lie strictly inside the screen, and otherwise uses a fixed offset from the
 * bottom-right corner. clampCountdownDrop bounds a dragged position by the same half-window
 * margins.
 */
#include "capture/CountdownPlacement.h"

#include <algorithm>

namespace pictoly {

QPoint countdownPosition(QPoint remembered, QSize screen, QSize window) {
  const int halfW = window.width() / 2;
  const int halfH = window.height() / 2;
  const bool halfOnScreen = remembered.x() > -halfW && remembered.x() < screen.width() - halfW &&
                            remembered.y() > -halfH && remembered.y() < screen.height() - halfH;
  if (halfOnScreen) return remembered;
  return {screen.width() - window.width() - 30, screen.height() - window.height() - 480};
}

QPoint clampCountdownDrop(QPoint dropped, QSize screen, QSize window) {
  const int halfW = window.width() / 2;
  const int halfH = window.height() / 2;
  return {std::clamp(dropped.x(), -halfW - kTwipsPerPixel, screen.width() - halfW),
          std::clamp(dropped.y(), -halfH - kTwipsPerPixel, screen.height() - halfH)};
}

}  // namespace pictoly
