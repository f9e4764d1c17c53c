// watermark_render CONFIG_INI IN_IMAGE OUT_PNG YYYY-MM-DDTHH:MM
// Marks IN_IMAGE as an ordinary capture would be marked under CONFIG_INI's settings (its folder is the
// program folder) with the clock at the given minute. Reads the settings as start-up does, so give it
// a copy: missing defaults are written back.
#include "core/Clock.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "watermark/WatermarkMarker.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: watermark_render CONFIG_INI IN_IMAGE OUT_PNG YYYY-MM-DDTHH:MM\n");
    return 2;
  }
  const QString appDir = QFileInfo(args.at(1)).absolutePath() + u'/';
  const pictoly::ConfigStore store(args.at(1), appDir + QStringLiteral("skins.sc"));
  pictoly::Settings settings(store, {appDir, appDir + QStringLiteral("屏幕截图/"), appDir});
  settings.loadAtStartup();
  const QDateTime time = QDateTime::fromString(args.at(4), Qt::ISODate);
  if (!time.isValid()) {
    std::fprintf(stderr, "not a time: %s\n", qPrintable(args.at(4)));
    return 2;
  }
  const pictoly::FakeClock clock(time);
  QImage image(args.at(2));
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(2)));
    return 1;
  }
  image.convertTo(QImage::Format_RGB32);
  pictoly::WatermarkMarker marker(settings, clock);
  marker.mark(image);
  return image.save(args.at(3), "PNG") ? 0 : 1;
}
