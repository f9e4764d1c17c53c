#pragma once

#include "platform/Platform.h"

#include <QProcessEnvironment>

namespace pictoly {

// The desktop the program runs on: X11 for the screen, windows, keys, tray and hand-off; the desktop
// services (launcher, clipboard, sound, autostart, file manager) through Qt, D-Bus and XDG.
class DesktopPlatform : public Platform {
 public:
  std::unique_ptr<Launcher> launcher() override;
  std::unique_ptr<Clipboard> clipboard() override;
  std::unique_ptr<SoundPlayer> soundPlayer() override;
  std::unique_ptr<Autostart> autostart(const QString& programHome) override;
  std::unique_ptr<FileManager> fileManager(Launcher& launcher) override;
  std::unique_ptr<ScreenSource> screenSource() override;
  std::unique_ptr<WindowTree> windowTree() override;
  std::unique_ptr<GlobalHotkeys> globalHotkeys() override;
  std::unique_ptr<TrayHostWatcher> trayHostWatcher() override;
  std::unique_ptr<HandoffEndpoint> handoffEndpoint() override;
  std::unique_ptr<PointingInput> pointingInput() override;
  std::unique_ptr<WebBrowser> webBrowser(const QString& profileFolder, const QString& startPage) override;
};

// The platform for this run. PICTOLY_PLATFORM=recording keeps the desktop but swaps the launcher for one
// that starts nothing and records each program, address and power action to PICTOLY_RECORD_FILE (by
// default launches.jsonl in `programFolder`): end-to-end tests of what the program would start.
std::unique_ptr<Platform> choosePlatform(const QProcessEnvironment& environment, const QString& programFolder);

}  // namespace pictoly
