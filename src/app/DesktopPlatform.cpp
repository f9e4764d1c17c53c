/*
 * Builds each platform service as a new object owned by the caller: the X11 services through their
 * create() functions, and the desktop services by direct construction. choosePlatform reads the
 * environment once. It returns either this desktop platform or a subclass that changes only the
 * launcher, so every other service still follows the desktop path.
 */
#include "app/DesktopPlatform.h"

#include "platform/desktop/ChromiumBrowser.h"
#include "platform/desktop/DBusFileManager.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/desktop/ProcessSoundPlayer.h"
#include "platform/desktop/QtClipboard.h"
#include "platform/desktop/XdgAutostart.h"
#include "platform/recording/RecordingLauncher.h"
#include "platform/x11/X11GlobalHotkeys.h"
#include "platform/x11/X11Handoff.h"
#include "platform/x11/X11PointingInput.h"
#include "platform/x11/X11ScreenSource.h"
#include "platform/x11/X11TrayHostWatcher.h"
#include "platform/x11/X11WindowTree.h"

#include <QDir>

namespace pictoly {

std::unique_ptr<Launcher> DesktopPlatform::launcher() {
  return std::make_unique<DesktopLauncher>();
}

std::unique_ptr<Clipboard> DesktopPlatform::clipboard() {
  return std::make_unique<QtClipboard>();
}

std::unique_ptr<SoundPlayer> DesktopPlatform::soundPlayer() {
  return std::make_unique<ProcessSoundPlayer>();
}

// XdgAutostart is given its default folder together with programHome.
std::unique_ptr<Autostart> DesktopPlatform::autostart(const QString& programHome) {
  return std::make_unique<XdgAutostart>(XdgAutostart::defaultFolder(), programHome);
}

// The file manager gets the launcher the caller passes in, which may be the recording launcher.
std::unique_ptr<FileManager> DesktopPlatform::fileManager(Launcher& launcher) {
  return std::make_unique<DBusFileManager>(launcher);
}

std::unique_ptr<ScreenSource> DesktopPlatform::screenSource() {
  return X11ScreenSource::create();
}

std::unique_ptr<WindowTree> DesktopPlatform::windowTree() {
  return X11WindowTree::create();
}

std::unique_ptr<GlobalHotkeys> DesktopPlatform::globalHotkeys() {
  return X11GlobalHotkeys::create();
}

std::unique_ptr<TrayHostWatcher> DesktopPlatform::trayHostWatcher() {
  return X11TrayHostWatcher::create();
}

std::unique_ptr<HandoffEndpoint> DesktopPlatform::handoffEndpoint() {
  return X11HandoffEndpoint::create();
}

std::unique_ptr<PointingInput> DesktopPlatform::pointingInput() {
  return X11PointingInput::create();
}

std::unique_ptr<WebBrowser> DesktopPlatform::webBrowser(const QString& profileFolder, const QString& startPage) {
  return std::make_unique<ChromiumBrowser>(profileFolder, startPage);
}

namespace {

// Overrides only launcher(). Every other service comes from DesktopPlatform, so a recorded run
// still uses the real screen, clipboard and hotkeys.
class RecordingPlatform final : public DesktopPlatform {
 public:
  explicit RecordingPlatform(QString recordFile) : m_recordFile(std::move(recordFile)) {}
  std::unique_ptr<Launcher> launcher() override { return std::make_unique<RecordingLauncher>(m_recordFile); }

 private:
  QString m_recordFile;
};

}  // namespace

// The match on PICTOLY_PLATFORM is exact and case-sensitive. An unset variable, or any other
// value, gives the plain desktop platform.
std::unique_ptr<Platform> choosePlatform(const QProcessEnvironment& environment, const QString& programFolder) {
  if (environment.value(QStringLiteral("PICTOLY_PLATFORM")) == QLatin1String("recording")) {
    QString recordFile = environment.value(QStringLiteral("PICTOLY_RECORD_FILE"));
    // An unset or empty PICTOLY_RECORD_FILE falls back to programFolder: with programFolder
    // /opt/app the record goes to /opt/app/launches.jsonl.
    if (recordFile.isEmpty()) recordFile = QDir(programFolder).filePath(QStringLiteral("launches.jsonl"));
    return std::make_unique<RecordingPlatform>(recordFile);
  }
  return std::make_unique<DesktopPlatform>();
}

}  // namespace pictoly
