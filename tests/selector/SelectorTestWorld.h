#pragma once

#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ManualTimerSource.h"

#include <QImage>
#include <QTemporaryDir>

namespace pictoly {

// Settings on a config.ini of their own, and time the test moves by hand.
struct SettingsWorld {
  test::ManualTimerSource timers;
  QTemporaryDir dir;
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
  SettingsWorld() { settings.loadAtStartup(); }
};

// A frozen desktop whose pixels differ from their neighbours, so that any offset or scaling shows.
inline QImage desktopImage(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 90 + (x / 256) * 40));
  return image;
}

}  // namespace pictoly
