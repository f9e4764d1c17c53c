#pragma once

#include "core/AppPaths.h"
#include "core/Clock.h"
#include "output/CaptureSaver.h"
#include "output/FakeFileDialogs.h"
#include "output/FileNaming.h"
#include "output/RecordingMessenger.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace pictoly::test {

// A program folder of its own with loaded settings, a fake clock at 2026-12-13 09:30:00, recorded
// dialogs and messages, and the saver wired to them.
struct OutputWorld {
  OutputWorld()
      : appDir(dir.path() + u'/'),
        paths(AppPaths::forFolder(appDir)),
        store(paths.configIni, paths.skinsCatalogue),
        settings(store, {paths.appDir, paths.screenshotDir, paths.extEditShotDir}),
        namer(loaded(settings), clock),
        saver(settings, namer, dialogs, messenger, paths) {}

  static Settings& loaded(Settings& s) {
    s.loadAtStartup();
    return s;
  }

  // What config.ini holds for a key now (not the in-memory value).
  QString stored(const char* key) const {
    return store.readText(QString::fromLatin1(key), QStringLiteral("<missing>"), WriteBack::No);
  }

  static QImage picture(int width = 4, int height = 3, QRgb colour = qRgb(10, 200, 30)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }

  static bool touch(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
  }

  QTemporaryDir dir;
  QString appDir;
  AppPaths paths;
  ConfigStore store;
  Settings settings;
  FakeClock clock;
  FileNamer namer;
  FakeFileDialogs dialogs;
  RecordingMessenger messenger;
  CaptureSaver saver;
};

}  // namespace pictoly::test
