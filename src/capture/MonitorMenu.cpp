/*
 * Builds the monitor menu's captions and check marks for a SnapMonitor value from the monitor
 * table, plus the matching caption of the whole-screen button.
 */
#include "capture/MonitorMenu.h"

#include "capture/MonitorTable.h"

namespace pictoly {

QString wholeScreenButtonCaption(int snapMonitor) {
  QString base = QStringLiteral("整个屏幕");
  if (snapMonitor == kSnapMonitorOfMainWindow) return base;
  if (snapMonitor == kSnapMonitorAll) return base + QLatin1Char('W');
  // Any other value is a monitor number and goes in front, so 3 gives "3整个屏幕".
  return QString::number(snapMonitor) + base;
}

MonitorMenuModel buildMonitorMenu(const MonitorTable& table, int snapMonitor, MonitorMenuPlace place) {
  MonitorMenuModel menu;
  menu.autoCaption = place == MonitorMenuPlace::Tray ? QStringLiteral("主窗口所在的显示器屏幕(&A)")
                                                     : QStringLiteral("本窗口所在的显示器屏幕(&A)");
  menu.autoChecked = snapMonitor == kSnapMonitorOfMainWindow;
  menu.allCaption = QStringLiteral("全部显示器组成的一个屏幕(&W)");
  menu.allChecked = snapMonitor == kSnapMonitorAll;
  for (int number = 1; number <= MonitorTable::kCapacity; ++number) {
    MonitorMenuModel::Entry& e = menu.monitors[static_cast<size_t>(number - 1)];
    // The check mark is set for all four slots before the test below, so choosing a monitor that
    // has no entry still checks its hidden slot.
    e.checked = snapMonitor == number;
    if (number > table.listed()) continue;
    const QRect g = table.entry(number).geometry;
    const bool primary = table.isPrimary(number);
    // %1 appears twice and arg fills both: monitor 2, secondary, 1920 x 1080 gives
    // "显示器2屏幕[副屏,1920*1080](&2)".
    e.caption = QStringLiteral("显示器%1屏幕[%2%3*%4](&%1)")
                    .arg(number)
                    .arg(primary ? QStringLiteral("主屏,") : QStringLiteral("副屏,"))
                    .arg(g.width())
                    .arg(g.height());
    e.tag = primary ? QStringLiteral("True") : QStringLiteral("False");
    e.visible = true;
  }
  menu.wholeScreenButtonCaption = wholeScreenButtonCaption(snapMonitor);
  return menu;
}

}  // namespace pictoly
