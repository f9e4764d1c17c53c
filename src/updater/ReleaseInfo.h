#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pictoly {

class ServerInfoFile;

// A product version as the version check compares it: major, minor, revision.
struct ReleaseVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
  friend bool operator==(const ReleaseVersion&, const ReleaseVersion&) = default;
};

// True when `newest` is above `installed` (major, then minor, then revision).
bool isNewer(const ReleaseVersion& installed, const ReleaseVersion& newest);
// "V3.12": minor and revision written together.
QString shortVersionText(const ReleaseVersion& version);
// The box "不自动检查新版本" is offered from 3.1.2 on, comparing the digits written one after another.
bool offersAutoCheckChoice(const ReleaseVersion& installed);

// What VerInfo.ini says about the newest version.
struct ReleaseInfo {
  ReleaseVersion version;
  QString title;      // Name, or the product name with the short version
  QString intro;      // line breaks already in place; empty when there is none
  QString url;        // where the installer is
  QString setup;      // plain file name to save the installer under
  QByteArray sha256;  // the installer's hash; empty when the server gave none or an unusable one
};

// Nothing when a version key is missing or empty. `productName` heads the default title.
std::optional<ReleaseInfo> readReleaseInfo(const ServerInfoFile& file, const QString& productName);

}  // namespace pictoly

namespace pictoly {

class IniFile;
class VersionNumber;

// The installed version from the program's own four-part version (first, second and fourth part);
// nothing when it has none.
std::optional<ReleaseVersion> installedFromProgram(const VersionNumber& version);
// The installed version as the main program last wrote it to section "Version" of config.ini (0 for
// missing keys).
ReleaseVersion installedFromConfig(const IniFile& config);

}  // namespace pictoly
