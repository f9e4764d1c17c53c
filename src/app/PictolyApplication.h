#pragma once

#include "core/AppPaths.h"
#include "core/BusyGate.h"
#include "core/TimerSource.h"

#include <QObject>
#include <QPoint>
#include <memory>

namespace pictoly {

class ActionRegistry;
class Autostart;
enum class SnapMode;
class CaptureFlow;
class CapturePipeline;
class CaptureSaver;
class Clipboard;
class ConfigStore;
class DesktopCaptureOutputs;
class EditorController;
class PaintHandoffFiles;
class AboutController;
class ImageOpening;
class MainWindowController;
class ScreenTestController;
class ColourPickerController;
class SnapModeChooser;
class TerminationWatcher;
class TrayHostWatcher;
class DialogMessenger;
class FileDialogs;
class FileNamer;
class HistoryStore;
class GlobalHotkeys;
class HotkeyManager;
class HistoryController;
class FileManager;
class DialogPrompter;
class QtColorChooser;
class ImageOpener;
class SettingsPagesController;
class QtColorChooser;
class WatermarkSettingsController;
class AdjustableFrameController;
class ScreenCaptureSource;
class TreeObjectCapture;
class WindowTree;
class Platform;
class ScreenSource;
class SoundPlayer;
class Clock;
class SystemClock;
class TaskActions;
class TaskCapture;
class TaskController;
class WindowCaptureHost;
class WatermarkMarker;
class Launcher;
class MainFrm;
class RegionSelectorHost;
class RegionSelectorWindows;
class ProgramState;
class Settings;
class TipFrm;
class UpdateController;
class TaskListPanel;
class TaskPageController;
class ScreenPlaces;
class PointingInput;
class WebBrowser;
class WebCaptureController;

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
  // An exit path ran (possibly while start() was still waiting on a message): do not enter the event loop.
  bool exitRequested() const { return m_ended; }
  const AppPaths& paths() const { return m_paths; }
  // The task editor's region button opens the frame through this.
  AdjustableFrameController& adjustableFrame() const { return *m_adjustableFrame; }
  // The scheduled tasks, from the main window's load on; the list is read at the post-start step.
  TaskController* tasks() const { return m_tasks.get(); }

 signals:
  void startupCompleted();

 private:
  void loadSettings();
  void writeVersionSection();
  void loadTrayHost();
  // The tray host's load after its icon is shown: hotkeys, shipped files, the main window, then
  // startupComplete.
  void finishTrayHostLoad();
  void loadMainWindow();
  void postStart();
  void processCommandLine();
  void connectMainWindow();
  void connectTrayMenu();
  void connectActions();
  void createCapturePipeline();
  void buildPages();
  void buildTaskPage();
  void registerHotkeys();
  void createTasks();
  void endProc();

  Options m_options;
  AppPaths m_paths;
  StartupFlags m_flags;
  BusyGate m_gate;
  QtTimerSource m_timers;  // the one source of the timers tests drive
  bool m_ended = false;
  QString m_keptCommandLine;             // upper-cased, until the post-start step forgets it
  std::unique_ptr<Platform> m_platform;  // every desktop service comes from here
  std::unique_ptr<ConfigStore> m_store;
  std::unique_ptr<Settings> m_settings;
  std::unique_ptr<Autostart> m_autostart;
  std::unique_ptr<Launcher> m_launcher;
  std::unique_ptr<DialogMessenger> m_messenger;
  std::unique_ptr<ActionRegistry> m_actions;  // outlives the windows that show its commands
  std::unique_ptr<UpdateController> m_updates;
  std::unique_ptr<TipFrm> m_tipFrm;
  std::unique_ptr<ProgramState> m_state;  // shown on the hand-off window
  std::unique_ptr<GlobalHotkeys> m_globalHotkeys;
  std::unique_ptr<HotkeyManager> m_hotkeys;
  std::unique_ptr<MainFrm> m_mainFrm;
  QPoint m_countdownPosition;  // CDLeft, CDTop in twips
  std::unique_ptr<SystemClock> m_realClock;
  std::unique_ptr<Clock> m_clock;              // the real one, or the paced one a test asks for
  std::unique_ptr<TimerSource> m_clockTimers;  // timers at the clock's pace, for the scheduler
  std::unique_ptr<FileNamer> m_namer;
  std::unique_ptr<FileDialogs> m_fileDialogs;
  std::unique_ptr<CaptureSaver> m_saver;
  std::unique_ptr<PaintHandoffFiles> m_paintFiles;  // outlives m_outputs, which removes its files at exit
  std::unique_ptr<ImageOpener> m_opener;
  std::unique_ptr<HistoryStore> m_history;
  std::unique_ptr<FileManager> m_fileManager;
  std::unique_ptr<DialogPrompter> m_prompter;
  std::unique_ptr<SettingsPagesController> m_pages;
  std::unique_ptr<HistoryController> m_historyController;
  std::unique_ptr<QtColorChooser> m_colours;
  std::unique_ptr<WatermarkSettingsController> m_watermarkSettings;
  std::unique_ptr<AdjustableFrameController> m_adjustableFrame;
  std::unique_ptr<AboutController> m_aboutController;
  std::unique_ptr<MainWindowController> m_mainWindowController;
  std::unique_ptr<ImageOpening> m_imageOpening;
  std::unique_ptr<ScreenTestController> m_screenTest;
  std::unique_ptr<ColourPickerController> m_colourPicker;
  std::unique_ptr<SnapModeChooser> m_modeChooser;
  std::unique_ptr<TerminationWatcher> m_termination;
  std::unique_ptr<TrayHostWatcher> m_trayHost;
  std::unique_ptr<Clipboard> m_clipboard;
  std::unique_ptr<SoundPlayer> m_sound;
  std::unique_ptr<ScreenSource> m_screen;
  std::unique_ptr<ScreenCaptureSource> m_captureSource;
  std::unique_ptr<WindowTree> m_windowTree;
  std::unique_ptr<TreeObjectCapture> m_objectCapture;
  std::unique_ptr<DesktopCaptureOutputs> m_outputs;
  std::unique_ptr<WindowCaptureHost> m_captureHost;
  std::unique_ptr<EditorController> m_editor;  // the pipeline previews in it
  std::unique_ptr<WatermarkMarker> m_marker;
  std::unique_ptr<CapturePipeline> m_pipeline;
  std::unique_ptr<RegionSelectorHost> m_regionSelector;  // RectFrm, kept between captures
  std::unique_ptr<RegionSelectorWindows> m_selectionWindows;
  std::unique_ptr<CaptureFlow> m_captureFlow;
  std::unique_ptr<TaskCapture> m_taskCapture;
  std::unique_ptr<TaskActions> m_taskActions;
  std::unique_ptr<TaskController> m_tasks;
  std::unique_ptr<TaskPageController> m_taskPage;
  std::unique_ptr<WebBrowser> m_webBrowser;
  std::unique_ptr<PointingInput> m_pointingInput;
  std::unique_ptr<WebCaptureController> m_webCapture;  // mode 6
};

}  // namespace pictoly
