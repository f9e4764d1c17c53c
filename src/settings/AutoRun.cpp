/*
 * Keeps the system's autostart entry in line with the AutoRun setting.
 */
#include "settings/AutoRun.h"

#include "platform/Autostart.h"
#include "settings/SettingValues.h"

namespace pictoly {

void removeAutostartUnlessAutoRun(const SettingValues& settings, Autostart& autostart) {
  // At start-up the entry is only ever removed, never created.
  if (!settings.boolValue(keys::AutoRun)) autostart.disable();
}

bool setAutoRun(SettingValues& settings, Autostart& autostart, bool on, const QString& programPath) {
  settings.setBool(keys::AutoRun, on);
  // The result is the autostart call's own; the setting stays written either way.
  return on ? autostart.enable(programPath) : autostart.disable();
}

}  // namespace pictoly
