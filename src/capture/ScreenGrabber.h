#pragma once

#include "capture/MonitorTable.h"
#include "core/SnapMode.h"

#include <QImage>
#include <QRect>

namespace pictoly {

class ScreenSource;
struct CursorImage;

// A grabbed picture (QImage::Format_RGB32) and the screen area it shows; area.topLeft() is the
// image origin, the screen position of its top-left pixel.
struct Grab {
  QImage image;
  QRect area;
};

// The grabs of the capture engine over one screen source. Each takes the monitor table the caller
// refreshed before the capture. Failures never stop a capture: what cannot be read stays black.
class ScreenGrabber {
 public:
  explicit ScreenGrabber(ScreenSource& source) : m_source(source) {}

  // The monitors right now.
  MonitorTable monitorTable() const;

  // Monitor `number` (1 to 4); a number without an entry grabs monitor 1.
  Grab grabMonitor(const MonitorTable& table, int number) const;
  // The desktop box: all monitors as one image, and the frozen desktop of the interactive selectors.
  // Parts of the box that no monitor shows are black.
  Grab grabDesktop(const MonitorTable& table) const;
  // The primary screen on black.
  Grab grabPrimary(const MonitorTable& table) const;
  // The whole-screen mode by monitor choice: all monitors for 99, the monitor holding `mainWindow`
  // for 0, else that monitor.
  Grab grabWholeScreen(const MonitorTable& table, int snapMonitor, const QRect& mainWindow) const;
  // The active window with its frame, cut to the screen; the primary screen when no window is active
  // or nothing of it is visible.
  Grab grabActiveWindow(const MonitorTable& table) const;

  // The grab of a capture mode: the whole screen by monitor choice, the active window, the desktop for
  // the region, fixed-region and control modes, the primary screen for the menu and web-page modes.
  Grab grabForMode(SnapMode mode, const MonitorTable& table, int snapMonitor, const QRect& mainWindow) const;

  // Draws the current cursor into `grab` at the pointer. False when there is no cursor image.
  bool drawCursor(Grab& grab) const;

 private:
  Grab grabArea(const MonitorTable& table, const QRect& area) const;

  ScreenSource& m_source;
};

// Where the cursor image's top-left pixel goes in an image whose top-left pixel is at `imageOrigin`:
// the hot spot lands on the pointer. `offset` moves it further up and left (0 on this platform).
QPoint cursorImagePosition(const CursorImage& cursor, QPoint imageOrigin, int offset = 0);

// Blends the premultiplied cursor image into `target` (Format_RGB32) with its hot spot on the pointer.
void drawCursorImage(QImage& target, QPoint imageOrigin, const CursorImage& cursor, int offset = 0);

}  // namespace pictoly
