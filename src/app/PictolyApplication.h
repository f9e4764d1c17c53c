#pragma once

#include "app/AppPaths.h"
#include "app/BusyGate.h"

#include <QImage>
#include <QObject>
#include <memory>

namespace pictoly {

class Autostart;
class ConfigStore;
class DialogMessenger;
class Launcher;
class MainFrm;
class NetworkFileDownloader;
class ProcessVersionReader;
class Settings;
class TipFrm;
class UpdateProgramCheck;

// Start-up flags, all false until their step is reached.
struct StartupFlags {
  bool mainWindowReady = false;
  bool startupComplete = false;
  bool hotkeyConflict = false;
};

// The first instance: owns the settings, the tray host and the main window, runs the start-up steps
// in their order and the one exit path.
class PictolyApplication final : public QObject {
  Q_OBJECT
 public:
  struct Options {
    QString commandLine;            // trimmed, as a second start would send it
    QString executableFolder;       // where the program and its shipped files are
    bool exitAfterStartup = false;  // for start-up benchmarks
  };

  explicit PictolyApplication(Options options, QObject* parent = nullptr);
  ~PictolyApplication() override;

  // Paths, legacy migration, settings, tray host and main window. Throws on a fault that leaves
  // the program unable to run.
  void start();

  const StartupFlags& flags() const { return m_flags; }
  const AppPaths& paths() const { return m_paths; }

 signals:
  void startupCompleted();

 private:
  void loadSettings();
  void loadTrayHost();
  void loadMainWindow();
  void postStart();
  void processCommandLine();
  void oleOpen(const QString& commandLine);
  void bringToFront();
  void runUpdateProgram();
  void endProc();

  Options m_options;
  AppPaths m_paths;
  StartupFlags m_flags;
  BusyGate m_gate;
  QString m_keptCommandLine;  // upper-cased, until the post-start step forgets it
  QString m_editorFileName;
  QImage m_captureImage;
  std::unique_ptr<ConfigStore> m_store;
  std::unique_ptr<Settings> m_settings;
  std::unique_ptr<Autostart> m_autostart;
  std::unique_ptr<Launcher> m_launcher;
  std::unique_ptr<DialogMessenger> m_messenger;
  std::unique_ptr<ProcessVersionReader> m_versionReader;
  std::unique_ptr<NetworkFileDownloader> m_downloader;
  std::unique_ptr<UpdateProgramCheck> m_updateCheck;
  std::unique_ptr<MainFrm> m_mainFrm;
  std::unique_ptr<TipFrm> m_tipFrm;
};

}  // namespace pictoly
