/*
 * Connects the capture pipeline to the screen grabber, and every grab rebuilds the monitor table
 * first. The interactive path also records the desktop box and corrects SnapMonitor. For a control
 * capture it snapshots the window tree into the probe grid before the pixels are read.
 */
#include "capture/ScreenCaptureSource.h"

#include "platform/WindowTree.h"
#include "settings/SettingValues.h"

namespace pictoly {

ScreenCaptureSource::ScreenCaptureSource(ScreenSource& screen, SettingValues& settings,
                                         std::function<QRect()> mainWindowRect)
    : m_grabber(screen), m_settings(settings), m_mainWindowRect(std::move(mainWindowRect)) {}

QImage ScreenCaptureSource::grabForMode(SnapMode mode, bool withCursor) {
  const MonitorTable table = m_grabber.monitorTable();
  m_desktopBox = table.desktopBox();
  const int snapMonitor = clampSnapMonitor(m_settings.intValue(keys::SnapMonitor), table.count());
  // The value is written back only when clamping changed it, so an unchanged setting is not stored
  // again.
  if (snapMonitor != m_settings.intValue(keys::SnapMonitor)) m_settings.setInt(keys::SnapMonitor, snapMonitor);
  // The windows are read before the screen freezes: the selector then works on the frozen image.
  if (mode == SnapMode::Control)
    m_controlGrid = ControlGrid(m_windowTree ? m_windowTree->snapshot() : WindowSnapshot(), m_desktopBox);
  Grab grab = m_grabber.grabForMode(mode, table, snapMonitor, m_mainWindowRect());
  if (withCursor) m_grabber.drawCursor(grab);
  return grab.image;
}

Grab ScreenCaptureSource::grabForTask(SnapMode mode, int screenChoice, bool withCursor) {
  const MonitorTable table = m_grabber.monitorTable();
  // With a single monitor every choice is the main window's monitor.
  if (table.count() < 2) screenChoice = kSnapMonitorOfMainWindow;
  Grab grab = mode == SnapMode::WholeScreen ? m_grabber.grabWholeScreen(table, screenChoice, m_mainWindowRect())
                                            : m_grabber.grabForMode(mode, table, 0, m_mainWindowRect());
  if (withCursor) m_grabber.drawCursor(grab);
  return grab;
}

}  // namespace pictoly
