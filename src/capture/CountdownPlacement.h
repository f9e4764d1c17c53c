#pragma once

#include <QPoint>
#include <QSize>

namespace pictoly {

// Where the countdown window goes, all in twips (15 a pixel at 96 dpi), as CDLeft/CDTop store it.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kNotPlaced = -9000;

// The remembered position when the window would lie at least half on the screen there; otherwise
// the bottom-right corner.
QPoint countdownPosition(QPoint remembered, QSize screen, QSize window);

// After a drag: at least half of the window stays on the screen.
QPoint clampCountdownDrop(QPoint dropped, QSize screen, QSize window);

}  // namespace pictoly
