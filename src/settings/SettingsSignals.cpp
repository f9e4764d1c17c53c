/*
 * Creates one child SettingSignal per key on first request. announce() emits the catch-all signal
 * first, then the key's own signal, but only if that signal exists.
 */
#include "settings/SettingsSignals.h"

namespace pictoly {

SettingSignal& SettingsSignals::of(const QString& key) {
  SettingSignal*& signal = m_keys[key];
  if (!signal) {
    signal = new SettingSignal;
    signal->setParent(this);
  }
  return *signal;
}

void SettingsSignals::announce(const QString& key) {
  emit changed(key);
  if (SettingSignal* signal = m_keys.value(key)) emit signal->changed();
}

}  // namespace pictoly
