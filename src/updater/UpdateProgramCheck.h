#pragma once

#include "updater/VersionNumber.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace pictoly {

class FileDownloader;
class Launcher;
class Messenger;
enum class MessageIcon;
class ProgramVersionReader;
class UpdateServer;

// Keeps the update program present and recent enough, and starts it (menu command, automatic check).
// Everything is asynchronous: the version reading and the download answer through the event loop.
class UpdateProgramCheck final : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kRequiredVersion = "1.1.0.2";

  struct Dependencies {
    ProgramVersionReader& versions;
    FileDownloader& downloader;
    Messenger& messenger;
    Launcher& launcher;
  };
  struct Paths {
    QString appDir;      // working folder of the started update program
    QString updaterExe;  // where the update program lives
  };
  using Done = std::function<void(bool ok)>;
  // Closed (true) while each message box of the check is open, opened (false) afterwards; the
  // application binds it to the tray's capture entry.
  using BusyGate = std::function<void(bool busy)>;

  UpdateProgramCheck(const Dependencies& dependencies, Paths paths, const UpdateServer& server,
                     QObject* parent = nullptr);

  void setBusyGate(BusyGate gate) { m_busyGate = std::move(gate); }
  // The web tools page may ask for a newer update program than kRequiredVersion.
  void setRequiredVersion(const VersionNumber& version) { m_required = version; }

  // Makes sure the update program is there and new enough, downloading it when it is not; `done`
  // gets true when it is usable. A download is used only when its SHA-256 equals the one the server
  // publishes beside it; otherwise it is deleted with a warning. Returns false, and never calls `done`, while a check
  // is running.
  bool ensurePresent(Done done);
  // As ensurePresent, then starts the update program; when it is not usable, says so and opens the
  // product's web page instead. Asked while a presence check runs, it follows right after that check
  // (true); asked while a run is running or already waiting, it is refused (false).
  bool run(Done done = {});

  bool isRunning() const { return m_running; }

 private:
  void onVersion(const VersionNumber& installed);
  void onDownloaded(qint64 bytes);
  void onHashDownloaded(qint64 bytes);
  void refuseDownload(const QString& text);
  QString hashPath() const;  // where the published hash is fetched to, removed right after reading
  void finish(bool ok);
  void showMessage(MessageIcon icon, const QString& title, const QString& text);

  Dependencies m_deps;
  Paths m_paths;
  QUrl m_downloadUrl;
  QUrl m_hashUrl;
  QUrl m_productPage;
  VersionNumber m_required;
  BusyGate m_busyGate;
  Done m_done;
  bool m_running = false;
  bool m_runningRun = false;
  std::optional<Done> m_queuedRun;
};

}  // namespace pictoly
