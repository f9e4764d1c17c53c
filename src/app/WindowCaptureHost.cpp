#include "app/WindowCaptureHost.h"

#include "app/FrmCountDown.h"
#include "app/MainFrm.h"
#include "app/TipFrm.h"

namespace pictoly {

WindowCaptureHost::WindowCaptureHost(MainFrm& mainFrm, TipFrm& tipFrm, QPoint& countdownPositionTwips,
                                     TimerSource& timers)
    : m_mainFrm(mainFrm), m_tipFrm(tipFrm), m_countdownPosition(countdownPositionTwips), m_timers(timers) {}

MainWindowState WindowCaptureHost::mainWindowState() const {
  return {m_mainFrm.isVisible(), m_mainFrm.isMinimized()};
}

void WindowCaptureHost::hideForCapture() {
  // Hidden at once: the compositor-free X server repaints what lay below before the grab timer.
  // The about window goes too, also when it was opened from the tray over a hidden main window.
  if (m_about) m_about->close();
  m_mainFrm.hide();
}

void WindowCaptureHost::hideMainWindow() {
  m_mainFrm.hide();
}

// Exactly the state saved before the capture: a save dialog may have shown a window that was hidden.
void WindowCaptureHost::restoreMainWindow(const MainWindowState& state) {
  if (!state.visible) {
    m_mainFrm.hide();
  } else if (state.minimized) {
    m_mainFrm.showMinimized();
  } else {
    m_mainFrm.showNormal();
  }
}

void WindowCaptureHost::raiseForDialog(bool wasVisible) {
  if (wasVisible) {
    m_mainFrm.showMinimized();
    m_mainFrm.showNormal();
    m_mainFrm.raise();
  } else {
    m_mainFrm.show();
  }
  m_mainFrm.activateWindow();
}

void WindowCaptureHost::openCountdown(int delaySeconds) {
  closeCountdown();
  m_countdown = new FrmCountDown(delaySeconds, m_countdownPosition, m_timers);
  m_countdown->show();
}

void WindowCaptureHost::closeCountdown() {
  if (m_countdown) m_countdown->close();
}

bool WindowCaptureHost::countdownOpen() const {
  return m_countdown && m_countdown->isVisible();
}

bool WindowCaptureHost::countdownFinished() const {
  return !m_countdown || m_countdown->finished();
}

void WindowCaptureHost::showBalloon(const QString& title, const QString& text, int timeoutMs) {
  m_tipFrm.showIconToTray(title, text, timeoutMs);
}

bool WindowCaptureHost::openSelector(SnapMode mode) {
  return m_selectorOpener && m_selectorOpener(mode);
}

}  // namespace pictoly
