#pragma once

#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <QTemporaryDir>

namespace pictoly {

// Settings of a first start in a throw-away program folder.
struct AppSettings {
  QTemporaryDir dir;
  ConfigStore store{dir.filePath("config.ini"), dir.filePath("skins.sc")};
  Settings settings{store, {dir.path() + "/", dir.path() + "/shots/", dir.path() + "/ext/"}};

  AppSettings() { settings.loadAtStartup(); }
  // What config.ini holds now.
  QString stored(const char* key) const { return store.readText(QString::fromLatin1(key), {}, WriteBack::No); }
};

}  // namespace pictoly
