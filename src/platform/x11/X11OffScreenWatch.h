#pragma once

#include "platform/ScreenSource.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

namespace pictoly {

// Waits until the window system takes a hidden window of ours off the screen. Our own unmap is done
// by the time the server answers a later request; a window manager's frame goes when the manager
// has seen the unmap, so its own unmap (or destruction) of the frame is what is waited for.
class X11OffScreenWatch final : public OffScreenWatch, private QAbstractNativeEventFilter {
 public:
  // Nothing, with `gone` called, when neither `window` nor the frame around it is viewable any more.
  static std::unique_ptr<OffScreenWatch> start(xcb_connection_t* c, xcb_window_t root, xcb_window_t window,
                                               std::function<void()> gone);
  ~X11OffScreenWatch() override;

 private:
  X11OffScreenWatch(xcb_window_t topLevel, std::function<void()> gone);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  xcb_window_t m_topLevel;
  std::function<void()> m_gone;
};

}  // namespace pictoly
