#pragma once

#include <QString>
#include <memory>

class QObject;

namespace pictoly {

class Autostart;
class Clipboard;
class FileManager;
class GlobalHotkeys;
class HandoffEndpoint;
class PointingInput;
class Launcher;
class ScreenSource;
class SoundPlayer;
class TrayHostWatcher;
class WebBrowser;
class WindowTree;

// The one source of every desktop service the program uses, chosen once at start. The program asks
// for each service at the moment it needs it (the X11 ones open connections, which start-up defers
// until the tray icon is up). A service the desktop cannot offer comes back empty.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual std::unique_ptr<Launcher> launcher() = 0;
  virtual std::unique_ptr<Clipboard> clipboard() = 0;
  virtual std::unique_ptr<SoundPlayer> soundPlayer() = 0;
  // `programHome` is the program folder a portable copy pins in its autostart entry, or empty.
  virtual std::unique_ptr<Autostart> autostart(const QString& programHome) = 0;
  virtual std::unique_ptr<FileManager> fileManager(Launcher& launcher) = 0;

  virtual std::unique_ptr<ScreenSource> screenSource() = 0;
  virtual std::unique_ptr<WindowTree> windowTree() = 0;
  virtual std::unique_ptr<GlobalHotkeys> globalHotkeys() = 0;
  virtual std::unique_ptr<TrayHostWatcher> trayHostWatcher() = 0;
  virtual std::unique_ptr<HandoffEndpoint> handoffEndpoint() = 0;
  // The buttons and keys of a pointing phase, taken from the whole desktop.
  virtual std::unique_ptr<PointingInput> pointingInput() = 0;
  // The browser of web captures, with its own profile in `profileFolder`, opened on `startPage`.
  virtual std::unique_ptr<WebBrowser> webBrowser(const QString& profileFolder, const QString& startPage) = 0;
};

}  // namespace pictoly
