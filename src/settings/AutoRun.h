#pragma once

#include <QString>

namespace pictoly {

class Autostart;
class SettingValues;

// Start-up: while AutoRun is False, a stale autostart entry (e.g. of an earlier installation) is
// removed again. Failures are ignored.
void removeAutostartUnlessAutoRun(const SettingValues& settings, Autostart& autostart);

// The AutoRun switch: the key is written first and regardless of whether the entry could be changed.
// True when the entry now matches the switch.
bool setAutoRun(SettingValues& settings, Autostart& autostart, bool on, const QString& programPath);

}  // namespace pictoly
