#pragma once

#include "capture/CapturePorts.h"
#include "platform/ScreenSource.h"

#include <QList>
#include <QObject>
#include <functional>

namespace pictoly {

class MainFrm;
class MonitorChoiceMenu;
class SettingValues;
class TimerSource;

// Choosing the capture mode from the mode buttons, the input menu or the tray, and the monitor of a
// whole-screen capture: with two or more monitors the whole-screen mode offers the monitor menu,
// beside its button or, from the tray, at the pointer. The button's caption follows SnapMonitor
// whoever changes it (the menu or the clamp before a grab).
class SnapModeChooser final : public QObject {
  Q_OBJECT
 public:
  using Monitors = std::function<QList<MonitorInfo>()>;
  SnapModeChooser(SettingValues& settings, MainFrm& mainFrm, TimerSource& timers, Monitors monitors,
                  QObject* parent = nullptr);

  // The monitor menu is offered only once the main window is ready.
  void setMainWindowReady(bool ready) { m_mainWindowReady = ready; }
  void choose(SnapMode mode, bool fromTray);
  MonitorChoiceMenu& monitorMenu() const { return *m_menu; }

 private:
  void showMonitorMenu(bool atPointer);

  SettingValues& m_settings;
  MainFrm& m_mainFrm;
  TimerSource& m_timers;
  Monitors m_monitors;
  MonitorChoiceMenu* m_menu;  // owned by the main window
  bool m_mainWindowReady = false;
};

}  // namespace pictoly
