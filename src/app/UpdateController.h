#pragma once

#include "updater/NetworkFileDownloader.h"
#include "updater/ProcessVersionReader.h"
#include "updater/UpdateProgramCheck.h"
#include "updater/UpdateServer.h"

#include <QObject>
#include <QUrl>

namespace pictoly {

struct AppPaths;
class ConfigStore;
class Launcher;
class Messenger;

// The server addresses config.ini overrides in its group "UpdateServer"; empty values are not overrides.
UpdateServer::Overrides updateServerOverrides(const ConfigStore& store);

// The update program: kept present once the program is up, started from the menus, the tray and the
// start-up check.
class UpdateController final : public QObject {
  Q_OBJECT
 public:
  UpdateController(const ConfigStore& store, Messenger& messenger, Launcher& launcher, const AppPaths& paths,
                   QObject* parent = nullptr);

  // Where the help and the about window lead.
  QUrl productPage() const { return m_server.productPage(); }

 public slots:
  // Reading the update program's version starts a process: done after start-up, not during it.
  void ensurePresent();
  // Waits for a presence check still running.
  void runUpdateProgram();

 private:
  ProcessVersionReader m_versionReader;
  NetworkFileDownloader m_downloader;
  UpdateServer m_server;
  UpdateProgramCheck m_check;
};

}  // namespace pictoly
