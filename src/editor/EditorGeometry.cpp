/*
 * Converts the editor window's stored size and place between twips and logical pixels.
 * readPlacement turns the keys into a rectangle no smaller than the minimum as the window opens,
 * and storeOnClose writes them back as it closes.
 */
#include "editor/EditorGeometry.h"

#include "settings/Settings.h"

#include <algorithm>

namespace pictoly::editorgeometry {

namespace {

// Rounds to the nearest pixel: 11985 twips gives (11985 + 7) / 15 = 799, and 8550 gives 570.
int toPixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

}  // namespace

QSize minimumPixels() {
  return {toPixels(kMinimumTwips.width()), toPixels(kMinimumTwips.height())};
}

QSize atLeastMinimum(QSize pixels) {
  return pixels.expandedTo(minimumPixels());
}

Placement readPlacement(Settings& settings, const QRect& screen) {
  settings.refresh(keys::ws);
  settings.refresh(keys::ww);
  settings.refresh(keys::wh);
  const int ww = settings.intValue(keys::ww);
  const int wh = settings.intValue(keys::wh);
  // ww and wh are read first because the centred default of wl and wt needs them: on a screen 1920
  // wide at x 0 (28800 twips), a ww of 12000 gives wl 8400.
  const QRect twips(screen.topLeft() * kTwipsPerPixel, screen.size() * kTwipsPerPixel);
  settings.refresh(keys::wl, QString::number(twips.left() + (twips.width() - ww) / 2));
  settings.refresh(keys::wt, QString::number(twips.top() + (twips.height() - wh) / 2));
  const QSize size = atLeastMinimum({toPixels(ww), toPixels(wh)});
  const QPoint corner(toPixels(settings.intValue(keys::wl)), toPixels(settings.intValue(keys::wt)));
  return {QRect(corner, size), settings.intValue(keys::ws) == kMaximised};
}

void storeOnClose(SettingValues& settings, bool maximised, bool minimised, const QRect& normal) {
  if (maximised || minimised) {
    settings.setInt(keys::ws, maximised ? kMaximised : kMinimised);
    return;
  }
  settings.setInt(keys::ws, kNormal);
  settings.setInt(keys::ww, normal.width() * kTwipsPerPixel);
  settings.setInt(keys::wh, normal.height() * kTwipsPerPixel);
  settings.setInt(keys::wl, normal.left() * kTwipsPerPixel);
  settings.setInt(keys::wt, normal.top() * kTwipsPerPixel);
}

}  // namespace pictoly::editorgeometry
