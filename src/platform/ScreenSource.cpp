/*
 * Default behaviour for sources without window-system backing: no backdrop, and off-screen waits
 * end immediately.
 */
#include "platform/ScreenSource.h"

#include "platform/DesktopBackdrop.h"

namespace pictoly {

std::unique_ptr<DesktopBackdrop> ScreenSource::backdrop(const QImage&) {
  return nullptr;
}

std::unique_ptr<OffScreenWatch> ScreenSource::whenOffScreen(quintptr, std::function<void()> gone) {
  // Runs inside the call, before the null watch is returned.
  gone();
  return nullptr;
}

}  // namespace pictoly
