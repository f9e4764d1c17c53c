#pragma once

#include "capture/CapturePorts.h"
#include "capture/ScreenGrabber.h"

#include <functional>

namespace pictoly {

class Settings;

// The pipeline's pixels: refreshes the monitor table before each grab, keeps SnapMonitor valid,
// grabs for the mode and draws the cursor in when asked.
class ScreenCaptureSource final : public CaptureSource {
 public:
  ScreenCaptureSource(ScreenSource& screen, Settings& settings, std::function<QRect()> mainWindowRect);

  QImage grabForMode(SnapMode mode, bool withCursor) override;
  QRect desktopBox() override { return m_desktopBox; }

 private:
  ScreenGrabber m_grabber;
  Settings& m_settings;
  std::function<QRect()> m_mainWindowRect;
  QRect m_desktopBox;
};

}  // namespace pictoly
