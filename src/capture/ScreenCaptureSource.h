#pragma once

#include "capture/CapturePorts.h"
#include "capture/ControlGrid.h"
#include "capture/ScreenGrabber.h"

#include <functional>

namespace pictoly {

class SettingValues;
class WindowTree;

// The pipeline's pixels: refreshes the monitor table before each grab, keeps SnapMonitor valid,
// grabs for the mode and draws the cursor in when asked.
class ScreenCaptureSource final : public CaptureSource {
 public:
  ScreenCaptureSource(ScreenSource& screen, SettingValues& settings, std::function<QRect()> mainWindowRect);

  QImage grabForMode(SnapMode mode, bool withCursor) override;
  QRect desktopBox() override { return m_desktopBox; }
  // A scheduled capture's grab: the task's own screen choice (0, 1-4, 99) for the whole screen, the
  // active window, or the desktop for a fixed region; the settings and the desktop box of an
  // interactive capture that may be running are left alone.
  Grab grabForTask(SnapMode mode, int screenChoice, bool withCursor);

  // The window tree a control capture reads just before its grab; without one nothing is found.
  void setWindowTree(WindowTree* tree) { m_windowTree = tree; }
  // The probe grid of the last control capture, for the selector over the frozen desktop.
  const ControlLocator* controlLocator() const { return &m_controlGrid; }

 private:
  ScreenGrabber m_grabber;
  SettingValues& m_settings;
  std::function<QRect()> m_mainWindowRect;
  QRect m_desktopBox;
  WindowTree* m_windowTree = nullptr;
  ControlGrid m_controlGrid;
};

}  // namespace pictoly
