/*
 * Wires the update-program check to the config file and the program paths. updateServerOverrides
 * reads each server address key from the "UpdateServer" group and keeps the non-empty ones. The
 * constructor builds the server from the environment with those overrides, then builds the check
 * from the version reader, downloader and server members.
 */
#include "app/UpdateController.h"

#include "core/AppPaths.h"
#include "settings/ConfigStore.h"

namespace pictoly {

UpdateServer::Overrides updateServerOverrides(const ConfigStore& store) {
  UpdateServer::Overrides overrides;
  for (const ServerAddress address :
       {ServerAddress::UpdateProgram, ServerAddress::SkinLibrary, ServerAddress::ProductFolder,
        ServerAddress::ApplicationFolder, ServerAddress::ProductPage}) {
    const QString value =
        store.readText(QStringLiteral("UpdateServer"), UpdateServer::settingsKey(address), {}, WriteBack::No);
    // A missing key reads as the empty default and is skipped, so the environment value stands.
    if (!value.isEmpty()) overrides.insert(address, value);
  }
  return overrides;
}

UpdateController::UpdateController(const ConfigStore& store, Messenger& messenger, Launcher& launcher,
                                   const AppPaths& paths, QObject* parent)
    : QObject(parent),
      m_downloader(paths.skinsDir),
      m_server(UpdateServer::fromEnvironment(updateServerOverrides(store))),
      m_check(UpdateProgramCheck::Dependencies{m_versionReader, m_downloader, messenger, launcher},
              UpdateProgramCheck::Paths{paths.appDir, paths.updaterExe}, m_server) {}

void UpdateController::ensurePresent() {
  // The result passed to the completion callback is ignored.
  m_check.ensurePresent([](bool) {});
}

void UpdateController::runUpdateProgram() {
  m_check.run();
}

}  // namespace pictoly
