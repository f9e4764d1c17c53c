#pragma once

#include "core/SnapMode.h"
#include "platform/GlobalHotkeys.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pictoly {

inline constexpr int kHotkeyCount = 6;
// Entries of each key list; the last one, "无", means no key: the hotkey is off.
inline constexpr int kHotkeyKeyCount = 51;
inline constexpr int kNoKey = 50;

// What a hotkey starts; the application maps these to its capture entry points.
enum class HotkeyAction {
  CaptureCurrentMode,  // capture in the current mode
  RepeatLastCapture,
  CaptureFullScreen,      // SnapMode::WholeScreen
  CaptureActiveWindow,    // SnapMode::ActiveWindow
  CaptureSelectedRegion,  // SnapMode::Region, as capture and one-off mode
  CaptureFixedRegion,     // SnapMode::FixedRegion, as capture and one-off mode
};

// The capture mode an action always captures in; nothing for the current mode and the repeat.
std::optional<SnapMode> captureModeOf(HotkeyAction action);

struct HotkeyInfo {
  QString name;   // in messages, e.g. "全局捕捉热键"
  QString label;  // beside its controls
  QString page;   // the main window page that edits it
  int defaultKey = 0;
  HotkeyAction action = HotkeyAction::CaptureCurrentMode;
};

// The state of one hotkey's controls: the three modifier boxes and the key list index.
struct HotkeyCombo {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  int key = kNoKey;

  bool operator==(const HotkeyCombo&) const = default;
  GlobalHotkeys::Modifiers modifiers() const;
};

// Hotkeys 0 to 5 in id order.
const std::array<HotkeyInfo, kHotkeyCount>& hotkeyCatalogue();
// Ctrl+Shift with the hotkey's default key.
HotkeyCombo defaultHotkeyCombo(int hotkey);

// The entries of a key list, index 0 to 50.
const QStringList& hotkeyKeyTexts();
// The X keysym of a key list entry; nothing for "无" and out-of-range indexes.
std::optional<quint32> hotkeyKeysym(int key);

// "<CTRL><SHIFT><C>" style text of a combination; empty for "无".
QString hotkeyText(const HotkeyCombo& combo);

}  // namespace pictoly
