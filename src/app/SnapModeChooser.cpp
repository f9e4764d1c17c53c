/*
 * Stores the chosen capture mode in the settings. For whole-screen captures on two or more
 * monitors it pops up a menu to pick the monitor. The menu's choice is written to SnapMonitor, and
 * a change handler on that key rewrites the whole-screen button's caption.
 */
#include "app/SnapModeChooser.h"

#include "actions/CaptureChoices.h"
#include "app/MainFrm.h"
#include "app/MonitorChoiceMenu.h"
#include "capture/CapturePorts.h"
#include "capture/MonitorMenu.h"
#include "capture/MonitorTable.h"
#include "core/TimerSource.h"
#include "settings/SettingValues.h"

#include <QCursor>
#include <QPushButton>

namespace pictoly {
namespace {

// Delay in milliseconds before the monitor menu pops up after a choice made in the tray.
constexpr int kAfterTrayMenuMs = 10;

}  // namespace

SnapModeChooser::SnapModeChooser(SettingValues& settings, MainFrm& mainFrm, TimerSource& timers, Monitors monitors,
                                 QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_mainFrm(mainFrm),
      m_timers(timers),
      m_monitors(std::move(monitors)),
      m_menu(new MonitorChoiceMenu(&mainFrm)) {
  connect(m_menu, &MonitorChoiceMenu::monitorChosen, this,
          [this](int snapMonitor) { m_settings.setInt(keys::SnapMonitor, snapMonitor); });
  const auto showMonitor = [this] {
    m_mainFrm.setWholeScreenCaption(wholeScreenButtonCaption(m_settings.intValue(keys::SnapMonitor)));
  };
  m_settings.onChange(keys::SnapMonitor, this, showMonitor);
  // Called once directly so the caption is right before any change arrives.
  showMonitor();
}

void SnapModeChooser::choose(SnapMode mode, bool fromTray) {
  // A mode whose value snapModeOf rejects is ignored without any setting being written.
  if (!snapModeOf(snapModeValue(mode))) return;
  m_settings.setInt(keys::SnapMode, snapModeValue(mode));
  if (mode != SnapMode::WholeScreen || !m_mainWindowReady) return;
  // With fewer than two monitors no menu is shown, and SnapMonitor is reset to the main window's
  // monitor.
  if (m_monitors().size() < 2) {
    m_settings.setInt(keys::SnapMonitor, kSnapMonitorOfMainWindow);
  } else if (fromTray) {
    // After the tray menu has closed.
    m_timers.singleShot(kAfterTrayMenuMs, this, [this] { showMonitorMenu(true); });
  } else {
    showMonitorMenu(false);
  }
}

void SnapModeChooser::showMonitorMenu(bool atPointer) {
  const MonitorTable table(m_monitors());
  m_menu->showModel(buildMonitorMenu(table, m_settings.intValue(keys::SnapMonitor),
                                     atPointer ? MonitorMenuPlace::Tray : MonitorMenuPlace::ModeButton));
  if (atPointer) {
    m_menu->popup(QCursor::pos());
  } else {
    const QPushButton* button = m_mainFrm.modeButton(SnapMode::WholeScreen);
    // The menu opens at the button's top-right corner, just beside it.
    m_menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
  }
}

}  // namespace pictoly
