#include "platform/ScreenSource.h"

#include "platform/DesktopBackdrop.h"

namespace pictoly {

std::unique_ptr<DesktopBackdrop> ScreenSource::backdrop(const QImage&) {
  return nullptr;
}

}  // namespace pictoly
