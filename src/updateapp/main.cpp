/*
 * Starts the update program. "--version" is answered before any Qt setup. Otherwise the program
 * reads config.ini and the skin from the program folder, prepares the network with the system
 * proxy, a launcher and a version reader, and shows one window: the version check, or the download
 * of a named application. The window's state text is put on its native window under
 * _PICTOLY_UPDATE_STATE when it is shown and after each stateChanged, and its ended signal quits
 * the event loop.
 */
#include "common/QtTranslations.h"
#include "common/Version.h"
#include "core/AppPaths.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/recording/RecordingLauncher.h"
#include "platform/x11/X11WindowText.h"
#include "settings/IniFile.h"
#include "updater/FrmChkVer.h"
#include "updater/FrmDownload.h"
#include "updater/ProcessVersionReader.h"
#include "updater/UpdateCommandLine.h"
#include "updater/UpdateSkin.h"

#include <QApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace pictoly;

namespace {

// The name of the window property through which the window's state text is published.
constexpr const char* kStateProperty = "_PICTOLY_UPDATE_STATE";

QString programFolder() {
  return chooseProgramFolder(programFolderInputs(QCoreApplication::applicationDirPath()));
}

// The addresses config.ini overrides in its group "UpdateServer", as the main program reads them.
UpdateServer serverFor(const IniFile& config) {
  UpdateServer::Overrides overrides;
  // Only these two addresses can be overridden; a missing or empty value leaves what
  // UpdateServer::fromEnvironment gives.
  for (const ServerAddress address : {ServerAddress::ProductFolder, ServerAddress::ApplicationFolder}) {
    const QString value = config.read(QString::fromLatin1(UpdateServer::kSettingsGroup),
                                      UpdateServer::settingsKey(address), {}, WriteBack::No);
    if (!value.isEmpty()) overrides.insert(address, value);
  }
  return UpdateServer::fromEnvironment(overrides);
}

std::unique_ptr<Launcher> chooseLauncher(const QString& appDir) {
  // With PICTOLY_PLATFORM set to "recording", launches go to a RecordingLauncher writing to
  // PICTOLY_RECORD_FILE, or to launches.jsonl in the program folder when that is unset or empty.
  if (qEnvironmentVariable("PICTOLY_PLATFORM") == u"recording") {
    QString recordFile = qEnvironmentVariable("PICTOLY_RECORD_FILE");
    if (recordFile.isEmpty()) recordFile = appDir + QStringLiteral("launches.jsonl");
    return std::make_unique<RecordingLauncher>(recordFile);
  }
  return std::make_unique<DesktopLauncher>();
}

// The system's proxy settings for this program's downloads.
class SystemProxyFactory final : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

}  // namespace

// PictolyUpdate. "--version" is how Pictoly learns which update program is installed.
int main(int argc, char** argv) {
  // Checked before QApplication is built, so the answer needs no display and no translations.
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", version::kText);
    return 0;
  }
  QApplication app(argc, argv);
  installQtChineseTranslations(app);
  QStringList arguments = QCoreApplication::arguments();
  // Drops the program's own path, so the command-line parser sees only the arguments.
  arguments.removeFirst();
  const UpdateCommand command = parseUpdateCommandLine(arguments);

  const QString appDir = programFolder();
  // Creates the folder before config.ini, the skins and any record file are read or written there.
  QDir().mkpath(appDir);
  const IniFile config(appDir + QStringLiteral("config.ini"));
  // The skin is a style-sheet fragment under skins/; without it the windows paint their own colours.
  const UpdateSkin skin =
      loadUpdateSkin(config, IniFile(appDir + QStringLiteral("skins/skins.sc")), appDir + QStringLiteral("skins/"));
  if (skin.attached) app.setStyleSheet(skin.styleSheet);

  QNetworkAccessManager network;
  // The manager takes ownership of the factory.
  network.setProxyFactory(new SystemProxyFactory);
  const std::unique_ptr<Launcher> launcher = chooseLauncher(appDir);
  ProcessVersionReader versions;
  const UpdateContext context{appDir,    config.path(), appDir + QStringLiteral("Pictoly"), serverFor(config), network,
                              *launcher, versions};

  std::unique_ptr<UpdateWindow> window;
  // Any command other than a version check opens the download window for command.appName.
  if (command.kind == UpdateCommand::Kind::VersionCheck) {
    window = std::make_unique<FrmChkVer>(context);
  } else {
    window = std::make_unique<FrmDownload>(context, command.appName);
  }
  UpdateWindow* shown = window.get();
  shown->applySkin(skin);
  QObject::connect(shown, &UpdateWindow::stateChanged, shown,
                   [shown](const QByteArray& state) { publishWindowText(shown->winId(), kStateProperty, state); });
  // Queued, so the window's own handling of ended finishes before the loop stops.
  QObject::connect(shown, &UpdateWindow::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  // The program ends through the window's ended signal, not when its window is closed.
  app.setQuitOnLastWindowClosed(false);
  shown->show();
  // Published after show so the native window for winId exists; stateChanged carries the later
  // changes.
  publishWindowText(shown->winId(), kStateProperty, shown->stateText());
  return app.exec();
}
