/*
 * Reads the AppInfo group of a server description file into an AppDescription. It rejects a file
 * without Name or Url, and it reduces or defaults every other field to a usable value.
 */
#include "updater/AppDescription.h"

#include "updater/PlainFileName.h"
#include "updater/ServerInfoFile.h"
#include "updater/Sha256Check.h"
#include "updater/UpdateTexts.h"

namespace pictoly {

namespace {
const QString kAppInfo = QStringLiteral("AppInfo");
}

// Case-insensitive: "Setup.EXE" and "x.AppImage" start, and "x.zip" does not.
bool AppDescription::startsAfterDownload() const {
  return setup.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ||
         setup.endsWith(QStringLiteral(".appimage"), Qt::CaseInsensitive) ||
         setup.endsWith(QStringLiteral(".deb"), Qt::CaseInsensitive);
}

std::optional<AppDescription> readAppDescription(const ServerInfoFile& file) {
  AppDescription app;
  app.name = file.value(kAppInfo, QStringLiteral("Name"));
  app.url = file.value(kAppInfo, QStringLiteral("Url"));
  if (app.name.isEmpty() || app.url.isEmpty()) return std::nullopt;
  // The server's Setup value is cut down to a plain file name.
  app.setup = plainFileName(file.value(kAppInfo, QStringLiteral("Setup")));
  app.intro = updatetext::withLineBreaks(file.value(kAppInfo, QStringLiteral("Intro")));
  const int countdown = file.number(kAppInfo, QStringLiteral("Countdown"), AppDescription::kDefaultCountdown);
  // A countdown outside 0 to 3600 falls back to 10; for example, -5 or 7200 gives 10.
  app.countdown =
      countdown < 0 || countdown > AppDescription::kMaxCountdown ? AppDescription::kDefaultCountdown : countdown;
  app.downloadingTip = file.value(kAppInfo, QStringLiteral("DownloadingTip"));
  if (app.downloadingTip.isEmpty()) app.downloadingTip = QStringLiteral("提示：下载完成后，将会自动进行应用的安装");
  // An empty or unusable published hash leaves sha256 empty.
  app.sha256 = sha256::parsePublished(file.value(kAppInfo, QStringLiteral("Sha256")).toLatin1());
  return app;
}

}  // namespace pictoly
