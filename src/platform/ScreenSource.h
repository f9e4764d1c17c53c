#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace pictoly {

class DesktopBackdrop;

// One monitor as the window system enumerates it, in virtual-desktop pixels.
struct MonitorInfo {
  quint32 handle = 0;  // stable for the monitor while it exists (the RandR monitor's name atom on X11)
  QRect geometry;
  bool primary = false;
  QString name;
};

// The current cursor: premultiplied ARGB (QImage::Format_ARGB32_Premultiplied), its hot spot inside
// the image, and the pointer position on the screen it belongs to.
struct CursorImage {
  QImage image;
  QPoint hotSpot;
  QPoint position;
};

// The active top-level window with its window-manager frame, in screen pixels.
struct WindowFrame {
  quint32 window = 0;
  QRect frame;            // client rectangle grown by the frame extents; the window's own without a frame
  bool viewable = false;  // mapped and not iconified: its pixels are on the screen
};

// Waits for a window to leave the screen (see ScreenSource::whenOffScreen); dropping it stops the wait.
class OffScreenWatch {
 public:
  virtual ~OffScreenWatch() = default;
};

// What the capture engine reads from the screen.
class ScreenSource {
 public:
  virtual ~ScreenSource() = default;

  // The monitors in enumeration order; at least one while a screen exists.
  virtual QList<MonitorInfo> monitors() = 0;
  // The pixels of `rect` (screen coordinates) as QImage::Format_RGB32 of rect's size; parts that
  // cannot be read (outside the screen, a failed request) are black. Null only for an empty rect.
  virtual QImage grab(const QRect& rect) = 0;
  // Nothing when the cursor cannot be read.
  virtual std::optional<CursorImage> cursor() = 0;
  // Nothing when no window is active.
  virtual std::optional<WindowFrame> activeWindow() = 0;
  virtual QPoint pointerPosition() = 0;
  // Puts the pointer on `screenPoint`, a screen pixel (the toolkit's logical positions cannot name
  // every one at a scale factor).
  virtual void movePointer(QPoint screenPoint) = 0;
  // The window system's own copy of `frozen` (a grab from this source, maybe drawn on since), to show
  // behind a window. Nothing when the window system cannot hold it.
  virtual std::unique_ptr<DesktopBackdrop> backdrop(const QImage& frozen);
  // Calls `gone` once the window system shows neither `window` (a top-level window of this program,
  // just hidden) nor a frame the window manager put around it: at once (no watch) when neither is on
  // the screen any more, later from the event loop otherwise. By default at once.
  virtual std::unique_ptr<OffScreenWatch> whenOffScreen(quintptr window, std::function<void()> gone);
};

}  // namespace pictoly
