#pragma once

#include <QString>

namespace pictoly {

class Settings;

// How a check box's state is stored.
enum class CheckStorage {
  Bool,      // "True" / "False"
  Check,     // "1" / "0" (Check keys, and Int keys used as a switch)
  Inverted,  // "False" when ticked (WithMouse, WithPreview)
};

// A check box of a settings page: its object name, the key it shows and its caption (UTF-8).
struct CheckSetting {
  const char* name;
  const char* key;
  CheckStorage storage;
  const char* caption;
};

bool isChecked(const Settings& settings, const CheckSetting& check);

// Stores a tick the user made, with the rules that come with some keys: turning DblClickRegion on
// lets the region selector show its one-time double-click tips again.
void storeChecked(Settings& settings, const CheckSetting& check, bool on);

// A caption as the status line shows it: "纵向(&O)" -> "纵向", "&File" -> "File", "&&" -> "&".
QString withoutAccelerator(const QString& caption);

}  // namespace pictoly
