/*
 * Turns the server's VerInfo.ini into a ReleaseInfo and compares three-part versions; the
 * installed version comes either from the program's own answer or from config.ini. Each text value
 * is taken through ServerInfoFile, so it is already limited in length, and missing fields get
 * defaults built from the version numbers.
 */
#include "updater/ReleaseInfo.h"

#include "settings/IniFile.h"
#include "updater/PlainFileName.h"
#include "updater/ServerInfoFile.h"
#include "updater/Sha256Check.h"
#include "updater/UpdateTexts.h"
#include "updater/VersionNumber.h"

namespace pictoly {

namespace {
const QString kVerInfo = QStringLiteral("VerInfo");
const QString kSoftInfo = QStringLiteral("SoftInfo");
constexpr qint64 kFirstVersionWithChoice = 312;
}  // namespace

bool isNewer(const ReleaseVersion& installed, const ReleaseVersion& newest) {
  if (installed.major != newest.major) return installed.major < newest.major;
  if (installed.minor != newest.minor) return installed.minor < newest.minor;
  // Equal in all three parts is not newer: 3.1.2 against 3.1.2 gives false, against 3.1.3 true.
  return installed.revision < newest.revision;
}

QString shortVersionText(const ReleaseVersion& version) {
  // 3, 1, 2 gives "V3.12"; 3, 1, 10 gives "V3.110".
  return QStringLiteral("V%1.%2%3").arg(version.major).arg(version.minor).arg(version.revision);
}

bool offersAutoCheckChoice(const ReleaseVersion& installed) {
  const QString digits = QStringLiteral("%1%2%3").arg(installed.major).arg(installed.minor).arg(installed.revision);
  bool ok = false;
  // 3.1.2 gives "312", so the choice is offered; 3.0.9 gives 309, which is below 312.
  const qint64 value = digits.toLongLong(&ok);
  // More digits than a number holds is certainly above.
  return !ok || value >= kFirstVersionWithChoice;
}

std::optional<ReleaseInfo> readReleaseInfo(const ServerInfoFile& file, const QString& productName) {
  // Keys that are present but not numbers pass here and count as 0 below.
  for (const char* key : {"Major", "Minor", "Revision"}) {
    if (file.value(kVerInfo, QString::fromLatin1(key)).isEmpty()) return std::nullopt;
  }
  ReleaseInfo info;
  info.version = {file.number(kVerInfo, QStringLiteral("Major"), 0), file.number(kVerInfo, QStringLiteral("Minor"), 0),
                  file.number(kVerInfo, QStringLiteral("Revision"), 0)};
  info.title = file.value(kSoftInfo, QStringLiteral("Name"));
  if (info.title.isEmpty()) info.title = productName + u' ' + shortVersionText(info.version);
  info.intro = updatetext::withLineBreaks(file.value(kSoftInfo, QStringLiteral("Intro")));
  info.url = file.value(kSoftInfo, QStringLiteral("Url"));
  info.setup = plainFileName(file.value(kSoftInfo, QStringLiteral("Setup")));
  if (info.setup.isEmpty()) {
    // For 3.1.2 the default is "Pictoly312_setup.exe".
    info.setup = QStringLiteral("Pictoly%1%2%3_setup.exe")
                     .arg(info.version.major)
                     .arg(info.version.minor)
                     .arg(info.version.revision);
  }
  // Only the value's first word is kept, and only when it is 64 hex digits; anything else leaves
  // the hash empty.
  info.sha256 = sha256::parsePublished(file.value(kSoftInfo, QStringLiteral("Sha256")).toLatin1());
  return info;
}

}  // namespace pictoly

namespace pictoly {

std::optional<ReleaseVersion> installedFromProgram(const VersionNumber& version) {
  if (!version.isValid()) return std::nullopt;
  return ReleaseVersion{version.majorPart(), version.minorPart(), version.revisionPart()};
}

ReleaseVersion installedFromConfig(const IniFile& config) {
  const auto part = [&config](const char* key) {
    bool ok = false;
    const int value =
        config.read(QStringLiteral("Version"), QString::fromLatin1(key), QStringLiteral("0"), WriteBack::No).toInt(&ok);
    // Text that is not a number, such as "3a", counts as 0 like a missing key.
    return ok ? value : 0;
  };
  return {part("Major"), part("Minor"), part("Revision")};
}

}  // namespace pictoly
