#pragma once

#include <QRect>
#include <QSize>

namespace pictoly {

class Settings;
class SettingValues;

// The editor window's size and place, kept in twips (15 to a logical pixel) in ws, ww, wh, wl, wt.
namespace editorgeometry {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr QSize kMinimumTwips(11985, 8550);

// ws: how the window was at its last close.
enum WindowShow : int { kNormal = 0, kMinimised = 1, kMaximised = 2 };

// 799 x 570: a window dragged smaller snaps back to this.
QSize minimumPixels();
QSize atLeastMinimum(QSize pixels);

struct Placement {
  QRect normal;  // logical pixels, at least the minimum size
  bool maximised = false;
};

// Reads the keys as the window opens: the last normal rectangle (centred on `screen` when no position
// is stored) and whether it opens maximised.
Placement readPlacement(Settings& settings, const QRect& screen);

// Writes the keys as the window closes: only ws = 2 when maximised (1 when minimised), otherwise ws = 0
// and the normal rectangle, so a maximised close keeps the last normal size and place.
void storeOnClose(SettingValues& settings, bool maximised, bool minimised, const QRect& normal);

}  // namespace editorgeometry
}  // namespace pictoly
