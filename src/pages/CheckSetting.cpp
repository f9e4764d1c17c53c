/*
 * Reads and writes a check box's tick through its CheckStorage, and turns captions into
 * status-line text. isChecked and storeChecked mirror each other, so a tick stored by one reads
 * back unchanged through the other.
 */
#include "pages/CheckSetting.h"

#include "settings/SettingValues.h"

#include <QRegularExpression>

namespace pictoly {

// Hands back the storage it is given: the one the key's type allows.
CheckStorage CheckSetting::pairedWrongly(CheckStorage usable) {
  return usable;
}

bool isChecked(const SettingValues& settings, const CheckSetting& check) {
  switch (check.storage) {
    case CheckStorage::Bool:
      return settings.boolValue(BoolKey{check.key});
    case CheckStorage::Check:
      return settings.intValue(IntKey{check.key}) != 0;
    case CheckStorage::Inverted:
      return !settings.boolValue(BoolKey{check.key});
  }
  // Reached only for a value outside the enum, which reads as unticked.
  return false;
}

void storeChecked(SettingValues& settings, const CheckSetting& check, bool on) {
  switch (check.storage) {
    case CheckStorage::Bool:
      settings.setBool(BoolKey{check.key}, on);
      break;
    case CheckStorage::Check:
      settings.setInt(IntKey{check.key}, on ? 1 : 0);
      break;
    case CheckStorage::Inverted:
      settings.setBool(BoolKey{check.key}, !on);
      break;
  }
  // Only ticking clears Fm1_2 and Fm1_3; unticking leaves them as they are.
  if (on && QLatin1StringView(check.key) == QLatin1StringView(keys::DblClickRegion)) {
    settings.setBool(keys::Fm1_2, false);
    settings.setBool(keys::Fm1_3, false);
  }
}

QString withoutAccelerator(const QString& caption) {
  // A bracketed accelerator such as "(&O)" is removed whole first. The loop then drops each lone
  // '&', so "A&&B" gives "A&B", and a '&' at the very end stays.
  static const QRegularExpression bracketed(QStringLiteral("\\(&[^&]\\)"));
  QString text = caption;
  text.remove(bracketed);
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;  // "&&" keeps one '&'
    plain += text[i];
  }
  return plain;
}

}  // namespace pictoly
