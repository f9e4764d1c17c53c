#pragma once

#include "settings/IniDocument.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>
#include <type_traits>

namespace pictoly {

enum class SettingType {
  Bool,    // "True" / "False"
  Int,     // decimal whole number (32-bit)
  Check,   // "0" / "1", the state of a check box
  Text,    // any text
  Colour,  // decimal 32-bit colour, 0x00BBGGRR
  Real,    // decimal number
};

// Whether a key of value type T (SettingKey<T>) may have a row of `type`.
template <typename T>
constexpr bool holdsValueOf(SettingType type) {
  switch (type) {
    case SettingType::Bool:
      return std::is_same_v<T, bool>;
    case SettingType::Int:
    case SettingType::Check:
    case SettingType::Colour:
      return std::is_same_v<T, qint32>;
    case SettingType::Real:
      return std::is_same_v<T, double>;
    case SettingType::Text:
      return std::is_same_v<T, QString>;
  }
  return false;
}

// Where a key's default comes from.
enum class DefaultRule {
  Fixed,             // SettingSpec::fixedDefault
  AppDir,            // the program folder
  ScreenshotDir,     // the default capture folder
  EdBackColor,       // the value of edBackColor (read with its own rules)
  EdForeColorOr255,  // the value of edForeColor, 255 when missing; edForeColor is not written then
  Runtime,           // given by the caller when it reads the key (SaveDir1, wl, wt)
  None,              // never read (SelTabIndex)
};

// When the program reads a key.
enum class ReadTime {
  StartUp,         // before the windows load (CDLeft, CDTop)
  TrayHostLoad,    // hotkeys and MinStart
  MainWindowLoad,  // the bulk of the settings
  OnDemand,        // open and save dialogs (OpenDir1, SaveDir1)
  EditorOpen,      // editor keys
  WrittenOnly,     // SelTabIndex
};

// A folder key whose "#" or missing folder is replaced by a default folder at start-up.
enum class FallbackFolder { None, ScreenshotDir, ExtEditShotDir };

struct SettingLimits {
  qint32 min;
  qint32 max;
};

// One row of the catalogue. Built with row() and the chained modifiers so the table reads like a list.
struct SettingSpec {
  const char* key = nullptr;
  SettingType type = SettingType::Text;
  const char* fixedDefault = "";  // UTF-8; meaningful with DefaultRule::Fixed
  DefaultRule rule = DefaultRule::Fixed;
  ReadTime readTime = ReadTime::MainWindowLoad;
  WriteBack writeBack = WriteBack::Yes;
  std::optional<SettingLimits> limits;  // numbers, and Text keys that hold a number
  int maxLength = 0;                    // Text: characters kept at load, 0 = no limit
  FallbackFolder fallbackFolder = FallbackFolder::None;
  bool onlyOneCounts = false;  // any value other than 1 reads as 0 (WPLHType)

  constexpr SettingSpec within(qint32 min, qint32 max) const {
    return with(&SettingSpec::limits, std::optional(SettingLimits{min, max}));
  }
  constexpr SettingSpec noWriteBack() const { return with(&SettingSpec::writeBack, WriteBack::No); }
  constexpr SettingSpec readAt(ReadTime when) const { return with(&SettingSpec::readTime, when); }
  constexpr SettingSpec defaultFrom(DefaultRule r) const { return with(&SettingSpec::rule, r); }
  constexpr SettingSpec cutTo(int characters) const { return with(&SettingSpec::maxLength, characters); }
  constexpr SettingSpec replacedBy(FallbackFolder folder) const { return with(&SettingSpec::fallbackFolder, folder); }
  constexpr SettingSpec oneElseZero() const { return with(&SettingSpec::onlyOneCounts, true); }

 private:
  template <typename T>
  constexpr SettingSpec with(T SettingSpec::*field, T value) const {
    SettingSpec s = *this;
    s.*field = value;
    return s;
  }
};

// Every key of section "Setting" in the order the program reads them.
std::span<const SettingSpec> settingsCatalogue();
// The row of a key (exact spelling), or nullptr.
const SettingSpec* findSetting(QStringView key);

}  // namespace pictoly
