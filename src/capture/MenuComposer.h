#pragma once

#include "capture/ObjectCapture.h"

#include <QColor>
#include <QPoint>

namespace pictoly {

class WindowSnapshot;
struct WindowInfo;

// The menu capture, over the windows on the screen and the grab of the primary screen.
struct MenuCaptureRequest {
  QPoint pointer;        // screen pixels
  QRect screen;          // the primary screen; `grab` shows it from its top-left pixel
  bool cascaded = true;  // CatchCM: combine every open window of the kind under the pointer
  QColor background;     // CMBGColor: fills what no collected window covers
};

// The open menu under `point`: on this desktop a menu is a popup, a window among the root's children
// that the window manager leaves alone (override-redirect) and that is none of its frames. -1 over the
// bare desktop, an application's window or its frame: no menu is open there.
int menuAt(const WindowSnapshot& windows, QPoint point);

// Windows of one kind: the same class, window type and override-redirect flag (open menus of a
// program are override-redirect windows of its class).
bool sameWindowKind(const WindowInfo& a, const WindowInfo& b);

// The menu under the pointer, cut to the primary screen. With `cascaded`, every menu of its kind
// found on a probe grid of 40 x 25 pixels over the primary screen (and the menu under the pointer
// itself, however small) is copied to its place in their bounding box on the background colour; more
// than 21 such windows capture nothing. Nothing when no menu is under the pointer or nothing usable
// lies on the primary screen.
std::optional<MenuShot> composeMenuCapture(const WindowSnapshot& windows, const QImage& grab,
                                           const MenuCaptureRequest& request);

}  // namespace pictoly
