#pragma once

#include "capture/CapturePorts.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pictoly {

class FrmCountDown;
class MainFrm;
class TimerSource;
class TipFrm;

// The pipeline's view of the windows: the main window, the countdown and the tray balloons.
class WindowCaptureHost final : public CaptureHost {
 public:
  // `countdownPositionTwips` is CDLeft/CDTop in memory; the countdown updates it when dragged. The
  // countdown ticks on `timers`.
  WindowCaptureHost(MainFrm& mainFrm, TipFrm& tipFrm, QPoint& countdownPositionTwips, TimerSource& timers);

  MainWindowState mainWindowState() const override;
  void hideForCapture() override;
  void restoreMainWindow(const MainWindowState& state) override;
  void hideMainWindow() override;
  void raiseForDialog(bool wasVisible) override;
  void openCountdown(int delaySeconds) override;
  void closeCountdown() override;
  bool countdownOpen() const override;
  bool countdownFinished() const override;
  void showBalloon(const QString& title, const QString& text, int timeoutMs) override;
  bool openSelector(SnapMode mode) override;
  // Who opens the selectors over the frozen desktop; false when none serves the mode.
  void setSelectorOpener(std::function<bool(SnapMode)> opener) { m_selectorOpener = std::move(opener); }
  // The about window, while it exists: it leaves the screen with the main window before a grab.
  void setAboutWindow(QWidget* about) { m_about = about; }

 private:
  std::function<bool(SnapMode)> m_selectorOpener;
  MainFrm& m_mainFrm;
  TipFrm& m_tipFrm;
  QPoint& m_countdownPosition;
  TimerSource& m_timers;
  QPointer<FrmCountDown> m_countdown;
  QPointer<QWidget> m_about;
};

}  // namespace pictoly
