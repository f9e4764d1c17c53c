#pragma once

#include "hotkeys/HotkeyCatalogue.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

namespace pictoly {

class GlobalHotkeys;
class Messenger;
class Settings;

// The six hotkeys in memory, their registration and their five stored keys each.
//
// The application calls registerAtStartup() once when the tray host loads, connects
// GlobalHotkeys::activated(id) to actionOf(id) (ignoring presses while capture is not allowed), and
// lets the hotkey pages edit a copy of the combos that apply() takes.
class HotkeyManager : public QObject {
  Q_OBJECT

 public:
  struct Hotkey {
    bool enabled = false;
    HotkeyCombo combo;
  };

  enum class ApplyOutcome { Applied, Duplicate, Conflict };
  struct ApplyResult {
    ApplyOutcome outcome = ApplyOutcome::Applied;
    int focusHotkey = -1;  // whose key list gets the focus, -1 for none
  };

  using Controls = std::array<HotkeyCombo, kHotkeyCount>;

  HotkeyManager(Settings& settings, GlobalHotkeys& hotkeys, Messenger& messenger, QObject* parent = nullptr);

  // Reads each hotkey's keys (missing ones are written with their defaults) and registers the enabled
  // ones. A combination held by another program is told to the user and leaves the hotkey off for
  // this run (the file keeps it on); hotkeyConflict() reports that.
  void registerAtStartup();
  bool hotkeyConflict() const { return m_conflict; }

  const Hotkey& hotkey(int n) const { return m_hotkeys.at(static_cast<std::size_t>(n)); }
  // The combos as the hotkey pages show them when they load.
  Controls controls() const;

  // "应用热键": registers the edited combos. Duplicates change nothing; on a conflict the hotkey keeps
  // its previous combination and the later ones are not looked at. `controls` is updated where a
  // hotkey set to "无" gets its boxes cleared. The apply button stays enabled unless Applied.
  ApplyResult apply(Controls& controls);
  // "默认热键" after the user said yes: sets every combo to its default and applies.
  ApplyResult applyDefaults(Controls& controls);

  // globalHotkeyText: hotkey 0 as "<CTRL><SHIFT><C>", empty when its key is "无".
  QString globalHotkeyText() const { return hotkeyText(m_hotkeys[0].combo); }
  // The text of the hotkey that captures in `mode`, empty when none does or it is off.
  QString modeHotkeyText(SnapMode mode) const;

  static HotkeyAction actionOf(int id);
  // Releases every registered hotkey (shutdown).
  void unregisterAll();

  static QString conflictMessage(int hotkey);
  static QString duplicateMessage();
  static QString defaultsQuestion();

 signals:
  // A hotkey was saved: the texts showing globalHotkeyText() need refreshing (RefreshHotTip).
  void hotkeysChanged();

 private:
  void load(int n);
  bool registerCombo(int n, const HotkeyCombo& combo);
  void save(int n);
  void warn(const QString& text);

  Settings& m_settings;
  GlobalHotkeys& m_globalHotkeys;
  Messenger& m_messenger;
  std::array<Hotkey, kHotkeyCount> m_hotkeys;
  bool m_conflict = false;
};

}  // namespace pictoly
