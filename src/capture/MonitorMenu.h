#pragma once

#include <QString>
#include <array>

namespace pictoly {

class MonitorTable;

// Where the monitor menu opens: beside the whole-screen mode button or, from the tray, at the pointer.
enum class MonitorMenuPlace { ModeButton, Tray };

// The monitor menu's entries as the window shows them, and the whole-screen button's caption.
struct MonitorMenuModel {
  struct Entry {
    QString caption;  // empty for a hidden entry
    QString tag;      // "True" for the primary monitor, "False" otherwise, empty when hidden
    bool visible = false;
    bool checked = false;
  };
  QString autoCaption;  // the entry for the monitor of the main window (SnapMonitor 0)
  bool autoChecked = false;
  std::array<Entry, 4> monitors;  // SnapMonitor 1 to 4
  QString allCaption;             // all monitors as one image (SnapMonitor 99)
  bool allChecked = false;
  QString wholeScreenButtonCaption;
};

MonitorMenuModel buildMonitorMenu(const MonitorTable& table, int snapMonitor, MonitorMenuPlace place);

// Caption of the whole-screen mode button for a monitor choice: "整个屏幕", "整个屏幕W", "2整个屏幕".
QString wholeScreenButtonCaption(int snapMonitor);

}  // namespace pictoly
