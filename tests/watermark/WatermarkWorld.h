#pragma once

#include "common/Gb18030.h"
#include "core/Clock.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "watermark/WatermarkFiles.h"

#include <QTemporaryDir>
#include <memory>

namespace pictoly::test {

// A program folder of its own whose config.ini holds `settingLines` (section "Setting") before the
// settings are loaded as at start-up; a fake clock at 2024-03-07 09:05.
struct WatermarkWorld {
  explicit WatermarkWorld(const QString& settingLines = {})
      : appDir(dir.path() + u'/'), store(appDir + QStringLiteral("config.ini"), appDir + QStringLiteral("skins.sc")) {
    writeBytes(appDir + QStringLiteral("config.ini"), gb18030::encode(QStringLiteral("[Setting]\r\n") + settingLines));
    settings = std::make_unique<Settings>(
        store, SettingsContext{appDir, appDir + QStringLiteral("shots/"), appDir + QStringLiteral("edited/")});
    settings->loadAtStartup();
  }

  QString path(const QString& name) const { return appDir + name; }

  // What config.ini holds for a key now.
  QString stored(const char* key) const {
    return store.readText(QString::fromLatin1(key), QStringLiteral("<missing>"), WriteBack::No);
  }

  QTemporaryDir dir;
  QString appDir;
  ConfigStore store;
  std::unique_ptr<Settings> settings;
  FakeClock clock{QDateTime(QDate(2024, 3, 7), QTime(9, 5))};
};

}  // namespace pictoly::test
