#pragma once

#include <QString>
#include <array>

namespace pictoly {

class ConfigStore;
class RegistryStore;

// Where versions before 2.13 kept their settings, and the value that marks them as copied.
inline constexpr auto kLegacySettingsKey =
    u"HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\紫晶鹿截屏\\Setting";
inline constexpr auto kLegacyCopiedMarker = u"update213";

// The names copied, in the order they are copied. "SanpMode" is the old misspelling of SnapMode.
extern const std::array<const char*, 106> kLegacySettingNames;

// Copies the legacy settings into section "Setting" of config.ini, once: only when config.ini does not
// exist, the legacy key exists and its "update213" value is missing or empty. Empty values are not
// copied. Afterwards "update213" = "True" marks the copy as done. Failures are not reported; whatever
// was copied stays. True when the copy ran.
bool migrateLegacyRegistrySettings(const RegistryStore& registry, const ConfigStore& config);

}  // namespace pictoly
