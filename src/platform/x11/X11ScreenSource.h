#pragma once

#include "platform/ScreenSource.h"

#include <memory>

namespace pictoly {

// The screen of the X server Qt is connected to: RandR monitors, root-window grabs through a
// pre-attached MIT-SHM segment (plain GetImage when shared memory is not available), the XFixes
// cursor image and the EWMH active window.
class X11ScreenSource final : public ScreenSource {
 public:
  enum class GrabMethod { SharedMemory, GetImage };

  // Nothing when the application does not run on X11. `preferred` SharedMemory still falls back to
  // GetImage when the server cannot share memory with this process.
  static std::unique_ptr<X11ScreenSource> create(GrabMethod preferred = GrabMethod::SharedMemory);
  ~X11ScreenSource() override;

  QList<MonitorInfo> monitors() override;
  QImage grab(const QRect& rect) override;
  std::optional<CursorImage> cursor() override;
  std::optional<WindowFrame> activeWindow() override;
  QPoint pointerPosition() override;
  void movePointer(QPoint screenPoint) override;
  // A pixmap over the grabs' shared segment (no copy when `frozen` is the last grab, untouched).
  std::unique_ptr<DesktopBackdrop> backdrop(const QImage& frozen) override;
  std::unique_ptr<OffScreenWatch> whenOffScreen(quintptr window, std::function<void()> gone) override;

  // How the next grab will read the screen.
  GrabMethod grabMethod() const;

 private:
  struct Impl;
  explicit X11ScreenSource(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace pictoly
