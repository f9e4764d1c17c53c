#pragma once

#include "settings/SettingKeys.h"

#include <QString>

namespace pictoly {

class SettingValues;

// How a check box's state is stored.
enum class CheckStorage {
  Bool,      // "True" / "False"
  Check,     // "1" / "0" (Check keys, and Int keys used as a switch)
  Inverted,  // "False" when ticked (WithMouse, WithPreview)
};

// A check box of a settings page: its object name, the key it shows and its caption (UTF-8). A Bool
// key is stored as Bool or Inverted, an Int key as Check; any other pairing fails to compile in a
// constexpr table (and falls back to the storage the key's type allows elsewhere).
struct CheckSetting {
  constexpr CheckSetting(const char* name, BoolKey key, CheckStorage storage, const char* caption)
      : name(name),
        key(key),
        storage(storage == CheckStorage::Check ? pairedWrongly(CheckStorage::Bool) : storage),
        caption(caption) {}
  constexpr CheckSetting(const char* name, IntKey key, CheckStorage storage, const char* caption)
      : name(name),
        key(key),
        storage(storage != CheckStorage::Check ? pairedWrongly(CheckStorage::Check) : storage),
        caption(caption) {}

  const char* name;
  const char* key;  // the name of a BoolKey or IntKey, as `storage` says
  CheckStorage storage;
  const char* caption;

 private:
  // Not constexpr, so a wrong pairing stops the build.
  static CheckStorage pairedWrongly(CheckStorage usable);
};

bool isChecked(const SettingValues& settings, const CheckSetting& check);

// Stores a tick the user made, with the rules that come with some keys: turning DblClickRegion on
// lets the region selector show its one-time double-click tips again.
void storeChecked(SettingValues& settings, const CheckSetting& check, bool on);

// A caption as the status line shows it: "纵向(&O)" -> "纵向", "&File" -> "File", "&&" -> "&".
QString withoutAccelerator(const QString& caption);

}  // namespace pictoly
