#include "app/PictolyApplication.h"

#include "actions/ActionRegistry.h"
#include "actions/CaptureChoices.h"
#include "actions/HotkeyCommands.h"
#include "app/AboutController.h"
#include "app/AdjustableFrameController.h"
#include "app/CaptureFlow.h"
#include "app/ColourPickerController.h"
#include "app/CommandLineOpen.h"
#include "app/DesktopCaptureOutputs.h"
#include "app/DesktopPlatform.h"
#include "app/EditorController.h"
#include "app/EditorTextCommands.h"
#include "app/HistoryController.h"
#include "app/ImageOpening.h"
#include "app/MainFrm.h"
#include "app/MainWindowController.h"
#include "app/ProgramClock.h"
#include "app/ProgramState.h"
#include "app/RegionSelectorWindows.h"
#include "app/ScreenPlaces.h"
#include "app/ScreenTestController.h"
#include "app/SettingsPagesController.h"
#include "app/SnapModeChooser.h"
#include "app/TaskActions.h"
#include "app/TaskCapture.h"
#include "app/TaskController.h"
#include "app/TaskEditorWindow.h"
#include "app/TaskPageController.h"
#include "app/TipFrm.h"
#include "app/UpdateController.h"
#include "app/WatermarkSettingsController.h"
#include "app/WebCaptureController.h"
#include "app/WindowCaptureHost.h"
#include "capture/CapturePipeline.h"
#include "capture/ScreenCaptureSource.h"
#include "capture/TreeObjectCapture.h"
#include "common/Version.h"
#include "core/Clock.h"
#include "core/ProductInfo.h"
#include "history/HistoryStore.h"
#include "hotkeys/HotkeyManager.h"
#include "output/CaptureSaver.h"
#include "output/FileNaming.h"
#include "output/ImageOpener.h"
#include "output/PaintHandoffFiles.h"
#include "output/StaleFiles.h"
#include "output/StoragePage.h"
#include "pages/AdvancedPage.h"
#include "platform/Autostart.h"
#include "platform/Clipboard.h"
#include "platform/DesktopBackdrop.h"
#include "platform/FileManager.h"
#include "platform/GlobalHotkeys.h"
#include "platform/HandoffChannel.h"
#include "platform/Launcher.h"
#include "platform/Platform.h"
#include "platform/PointingInput.h"
#include "platform/ScreenSource.h"
#include "platform/SoundPlayer.h"
#include "platform/TrayHostWatcher.h"
#include "platform/WebBrowser.h"
#include "platform/WindowTree.h"
#include "platform/desktop/TerminationWatcher.h"
#include "selector/RegionSelectorHost.h"
#include "settings/AutoRun.h"
#include "settings/ConfigStore.h"
#include "settings/LegacyRegistryMigration.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "settings/SettingsNotices.h"
#include "tasks/FrmSetTask.h"
#include "tasks/TaskListPanel.h"
#include "watermark/WatermarkMarker.h"
#include "widgets/DialogMessenger.h"
#include "widgets/DialogPrompter.h"
#include "widgets/QtColorChooser.h"
#include "widgets/QtFileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace pictoly {
namespace {

constexpr int kPostStartDelayMs = 10;
constexpr int kUpdateCheckDelayMs = 2000;
constexpr int kStartBalloonMs = 10000;

AppPaths computePaths(const QString& executableFolder) {
  const ProgramFolderInputs inputs = programFolderInputs(executableFolder);
  const QString shippedUpdater = QDir(executableFolder).filePath(QStringLiteral("PictolyUpdate"));
  AppPaths paths = AppPaths::forFolder(chooseProgramFolder(inputs),
                                       QFileInfo(shippedUpdater).isExecutable() ? shippedUpdater : QString());
  paths.pinnedHome = programFolderToPin(inputs);
  return paths;
}

// Shipped files sit beside the program in a build or portable folder, under share/ when installed.
QString shippedFilesFolder(const QString& executableFolder) {
  const QDir dir(executableFolder);
  if (QFileInfo::exists(dir.filePath(QStringLiteral("sound.wav")))) return dir.absolutePath();
  return QDir::cleanPath(dir.filePath(QStringLiteral("../share/pictoly")));
}

// A dialog waiting in its own event loop would hold start-up (or a capture) back from the exit.
void closeModalDialogs() {
  for (int guard = 0; guard < 16; ++guard) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->reject();
  }
}

}  // namespace

PictolyApplication::PictolyApplication(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {}

PictolyApplication::~PictolyApplication() {
  // The windows go first: their pages hold references to the stores and services below.
  m_pipeline.reset();
  m_captureHost.reset();
  m_modeChooser.reset();
  m_mainFrm.reset();
}

void PictolyApplication::start() {
  // First of all: a log-out at any moment of start-up ends through the exit path.
  m_termination = std::make_unique<TerminationWatcher>();
  connect(m_termination.get(), &TerminationWatcher::terminationRequested, this, &PictolyApplication::endProc);
  m_paths = computePaths(m_options.executableFolder);
  m_platform = choosePlatform(QProcessEnvironment::systemEnvironment(), m_paths.appDir);
  if (!QDir().mkpath(m_paths.appDir)) throw std::runtime_error(("无法创建程序文件夹 " + m_paths.appDir).toStdString());
  m_store = std::make_unique<ConfigStore>(m_paths.configIni, m_paths.skinsCatalogue);
  // Said once a run, from the event loop: the first failed write may come before the windows exist.
  m_store->setWriteFailureHandler([this] {
    m_timers.singleShot(0, this, [this] {
      m_messenger->show(MessageIcon::Warning, applicationName(), settingsNotSavedText(m_paths.configIni));
    });
  });
  migrateLegacyRegistrySettings(RegistryStore(RegistryStore::pathIn(m_paths.appDir)), *m_store);
  loadSettings();

  m_launcher = m_platform->launcher();
  m_messenger = std::make_unique<DialogMessenger>(m_gate);
  loadTrayHost();
}

void PictolyApplication::loadSettings() {
  m_settings = std::make_unique<Settings>(
      *m_store, SettingsContext{m_paths.appDir, m_paths.screenshotDir, m_paths.extEditShotDir});
  m_settings->loadAtStartupKeepingWrites();
  m_countdownPosition = QPoint(m_settings->intValue(keys::CDLeft), m_settings->intValue(keys::CDTop));
  m_autostart = m_platform->autostart(m_paths.pinnedHome);
  removeAutostartUnlessAutoRun(*m_settings, *m_autostart);
}

// Only the update program reads these, and not before the main window exists: written after the icon
// is shown, so a first start flushes one file to disk before the icon, not two.
void PictolyApplication::writeVersionSection() {
  // One rewrite of config.ini for the three values, not three; none when they are there already.
  IniFile::Session versionSection(m_store->configFile());
  versionSection.write(QStringLiteral("Version"), QStringLiteral("Major"), QString::number(version::kMajor));
  versionSection.write(QStringLiteral("Version"), QStringLiteral("Minor"), QString::number(version::kMinor));
  versionSection.write(QStringLiteral("Version"), QStringLiteral("Revision"), QString::number(version::kRevision));
  m_store->noteWrite(versionSection.commit());
}

void PictolyApplication::loadTrayHost() {
  m_actions = std::make_unique<ActionRegistry>(*m_settings, m_gate);
  m_tipFrm = std::make_unique<TipFrm>(*m_settings, m_gate, *m_actions, m_timers, m_platform->handoffEndpoint());
  HandoffEndpoint* endpoint = m_tipFrm->handoffEndpoint();
  m_state = std::make_unique<ProgramState>([endpoint](const QByteArray& text) {
    if (endpoint) endpoint->publishState(text);
  });
  // After the tray host's own handler: the code has been acted on when the count shows it.
  if (endpoint) connect(endpoint, &HandoffEndpoint::keyReceived, this, [this] { m_state->codeReceived(); });
  connect(m_tipFrm.get(), &TipFrm::singleClickPendingChanged, this,
          [this](bool pending) { m_state->setClickPending(pending); });
  m_actions->setHandler(ActionId::UpdateCheck, [this] {
    if (m_updates) m_updates->runUpdateProgram();  // waits for a presence check still running
  });
  m_actions->setHandler(ActionId::Exit, [this] { m_tipFrm->requestExit(); });
  connect(m_tipFrm.get(), &TipFrm::exitRequested, this, &PictolyApplication::endProc);

  m_keptCommandLine = m_options.commandLine.toUpper();

  // The icon goes to the tray host first, so the host docks it while the rest is done: the hotkeys,
  // the shipped files and the main window are loaded from the event loop, before any click on the icon
  // or hand-off key can be handled. Captures stay closed until startupComplete, as before.
  m_tipFrm->showIconToTray({}, {}, kStartBalloonMs);
  QGuiApplication::sync();  // the dock request leaves now, not with the main window's first round trip
  m_timers.singleShot(0, this, [this] { finishTrayHostLoad(); });
}

void PictolyApplication::finishTrayHostLoad() {
  if (m_ended) return;
  // A conflict message waits for the user; the program may be told to end meanwhile.
  registerHotkeys();
  if (m_ended) return;
  // Nothing plays a sound or reads a stamp before a capture, and captures wait for startupComplete.
  installShippedFiles(m_paths, shippedFilesFolder(m_options.executableFolder));
  m_settings->commitStartupWrites();
  writeVersionSection();
  const bool trayStart = asksForTrayStart(m_keptCommandLine) || m_settings->boolValue(keys::MinStart);
  loadMainWindow();
  // A start in the tray never flashes the window: it stays unmapped until the user asks for it.
  if (!trayStart) m_mainFrm->show();
  m_flags.startupComplete = true;
  emit startupCompleted();
  // exit(), not quit(): quit() asks the windows first, and the main window declines to close.
  if (m_options.exitAfterStartup) m_timers.singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void PictolyApplication::loadMainWindow() {
  m_mainFrm = std::make_unique<MainFrm>(*m_settings, *m_actions);
  m_mainFrm->setCloseButtonExits(m_settings->intValue(keys::ClsBtnExit) == 1);
  m_aboutController = std::make_unique<AboutController>(*m_launcher, *m_mainFrm);
  m_mainWindowController = std::make_unique<MainWindowController>(*m_mainFrm, m_gate, *m_aboutController);
  connect(this, &PictolyApplication::startupCompleted, m_mainWindowController.get(),
          &MainWindowController::startupDone);
  connect(m_tipFrm.get(), &TipFrm::bringToFrontRequested, m_mainWindowController.get(),
          &MainWindowController::bringToFront);
  // The tray host may come after this program (at login) or go and come back (a panel restart).
  m_trayHost = m_platform->trayHostWatcher();
  m_mainFrm->setTrayAvailable(m_trayHost ? m_trayHost->available() : m_tipFrm->trayAvailable());
  if (m_trayHost)
    connect(m_trayHost.get(), &TrayHostWatcher::availabilityChanged, m_mainWindowController.get(),
            &MainWindowController::followTrayHost);
  connect(m_mainFrm.get(), &MainFrm::exitRequested, m_tipFrm.get(), &TipFrm::requestExit);
  createCapturePipeline();
  createTasks();

  m_updates = std::make_unique<UpdateController>(*m_store, *m_messenger, *m_launcher, m_paths);
  m_aboutController->setProductPage(m_updates->productPage());

  QDir().mkpath(m_paths.promoDir);
  m_timers.singleShot(kPostStartDelayMs, this, [this] { postStart(); });
  if (m_settings->boolValue(keys::CheckUpdate)) {
    UpdateController* updates = m_updates.get();
    m_timers.singleShot(kUpdateCheckDelayMs, updates, [updates] { updates->runUpdateProgram(); });
  }
  m_flags.mainWindowReady = true;
  m_modeChooser->setMainWindowReady(true);
  processCommandLine();
}

void PictolyApplication::createCapturePipeline() {
  m_realClock = std::make_unique<SystemClock>();
  if (const std::optional<ClockPace> pace = parseClockPace(qEnvironmentVariable("PICTOLY_TEST_CLOCK"))) {
    auto clock = std::make_unique<PacedClock>(*pace, *m_realClock);
    m_clockTimers = std::make_unique<PacedTimerSource>(m_timers, *clock, pace->speed);
    m_clock = std::move(clock);
  } else {
    m_clock = std::make_unique<SystemClock>();
  }
  m_marker = std::make_unique<WatermarkMarker>(*m_settings, *m_clock);
  m_namer = std::make_unique<FileNamer>(*m_settings, *m_clock);
  m_fileDialogs = std::make_unique<QtFileDialogs>(m_gate);
  m_saver = std::make_unique<CaptureSaver>(*m_settings, *m_namer, *m_fileDialogs, *m_messenger, m_paths);
  m_opener = std::make_unique<ImageOpener>(*m_settings, *m_fileDialogs, *m_messenger);
  m_imageOpening = std::make_unique<ImageOpening>(*m_opener, *m_settings, *m_messenger, *m_launcher);
  m_imageOpening->setDialogOwner(m_mainFrm.get());
  connect(m_tipFrm.get(), &TipFrm::openRequested, m_imageOpening.get(), &ImageOpening::oleOpen);
  m_history = std::make_unique<HistoryStore>(m_paths.historyDat, m_paths.unsavedDir, *m_clock);
  m_fileManager = m_platform->fileManager(*m_launcher);
  m_prompter = std::make_unique<DialogPrompter>(m_gate, m_mainFrm.get());
  m_captureHost = std::make_unique<WindowCaptureHost>(*m_mainFrm, *m_tipFrm, m_countdownPosition, m_timers);
  m_aboutController->setCaptureHost(m_captureHost.get());
  m_screen = m_platform->screenSource();  // none without an X server: the program runs, captures are not offered
  m_screenTest = std::make_unique<ScreenTestController>(m_screen.get(), *m_captureHost, m_gate, *m_mainFrm, m_timers);
  buildPages();
  m_clipboard = m_platform->clipboard();
  m_colourPicker = std::make_unique<ColourPickerController>(ColourPickerController::Parts{
      m_screen.get(), *m_captureHost, m_gate, *m_mainFrm, m_timers, *m_clipboard, *m_settings});
  m_sound = m_platform->soundPlayer();
  m_paintFiles = std::make_unique<PaintHandoffFiles>(m_paths.appDir + QStringLiteral("PaintHandoff.dat"));
  m_outputs = std::make_unique<DesktopCaptureOutputs>(DesktopCaptureOutputs::Parts{
      *m_saver, *m_clipboard, *m_launcher, *m_sound, m_gate, *m_paintFiles, *m_messenger, m_timers});
  m_outputs->setDialogOwner(m_mainFrm.get());
  m_outputs->setHistory(m_history.get(), [this] { return m_settings->intValue(keys::HistRecType); });
  m_editor = std::make_unique<EditorController>(EditorController::Parts{
      *m_settings, *m_actions, *m_outputs, *m_saver, *m_opener, [this](const QUrl& link) { m_launcher->openUrl(link); },
      *m_captureHost, m_timers, *m_messenger, *m_colours,
      [this](const QString& title, const QString& text) { return m_prompter->ask(title, text); },
      [this] { return m_pipeline && m_pipeline->captureInProgress(); }, *m_clipboard, m_fileDialogs.get(),
      m_clock.get()});
  m_imageOpening->setEditor([this](const QImage& picture, const QString& path) {
    m_editor->openFile(picture, path, m_captureHost->mainWindowState());
  });
  connect(m_editor.get(), &EditorController::onScreenChanged, this,
          [this] { m_state->setEditor(m_editor->onScreen()); });
  buildTaskPage();

  if (!m_screen) return;
  m_captureSource =
      std::make_unique<ScreenCaptureSource>(*m_screen, *m_settings, [this] { return m_mainFrm->frameGeometry(); });
  m_windowTree = m_platform->windowTree();
  if (m_windowTree) {
    m_captureSource->setWindowTree(m_windowTree.get());
    m_objectCapture = std::make_unique<TreeObjectCapture>(*m_windowTree, *m_screen, *m_settings);
  }
  m_pipeline = std::make_unique<CapturePipeline>(*m_settings, *m_captureHost, *m_captureSource, *m_outputs, m_timers,
                                                 CapturePipeline::Options{.soundWav = m_paths.soundWav,
                                                                          .marker = m_marker.get(),
                                                                          .objects = m_objectCapture.get(),
                                                                          .preview = m_editor.get()});
  m_regionSelector = std::make_unique<RegionSelectorHost>(*m_settings, m_timers);
  m_regionSelector->setBackdropFactory([this](const QImage& frozen) { return m_screen->backdrop(frozen); });
  m_regionSelector->setPointer(
      {[this] { return m_screen->pointerPosition(); }, [this](QPoint to) { m_screen->movePointer(to); }});
  m_selectionWindows =
      std::make_unique<RegionSelectorWindows>(*m_mainFrm, *m_regionSelector, *m_pipeline, *m_captureSource);
  m_captureFlow = std::make_unique<CaptureFlow>(
      CaptureFlow::Parts{*m_pipeline, *m_captureSource, *m_selectionWindows, m_gate, *m_state});
  connect(this, &PictolyApplication::startupCompleted, m_captureFlow.get(), &CaptureFlow::allowCaptures);
  m_captureHost->setSelectorOpener([this](SnapMode mode) {
    if (mode == SnapMode::WebPage && m_webCapture) return m_webCapture->startPointing();
    return m_captureFlow->openRegionSelector(mode);
  });
  if (m_windowTree) {
    m_webBrowser =
        m_platform->webBrowser(m_paths.appDir + QStringLiteral("BrowserProfile"), QStringLiteral("about:blank"));
    if (!m_webBrowser->name().isEmpty()) m_mainFrm->setWebBrowserName(m_webBrowser->name() + QStringLiteral("浏览器"));
    m_pointingInput = m_platform->pointingInput();
    m_webCapture = std::make_unique<WebCaptureController>(WebCaptureController::Parts{
        *m_pipeline, *m_captureHost, *m_settings, m_gate, *m_state, m_timers, *m_screen, *m_windowTree,
        m_webBrowser.get(), m_pointingInput.get(),
        [this](const QString& title, const QString& text, int ms) { m_captureHost->showBalloon(title, text, ms); },
        [this] { return m_hotkeys ? m_hotkeys->globalHotkeyText() : QString(); },
        [](quint32 window) {
          const QWidgetList windows = QApplication::topLevelWidgets();
          return std::any_of(windows.begin(), windows.end(),
                             [window](QWidget* w) { return w->internalWinId() == WId(window); });
        }});
  }
  // The selector has left the screen and the input when these arrive.
  connect(m_regionSelector.get(), &RegionSelectorHost::accepted, m_captureFlow.get(), &CaptureFlow::finishSelection);
  connect(m_regionSelector.get(), &RegionSelectorHost::abandoned, m_captureFlow.get(), &CaptureFlow::abandonSelection);
  connect(m_regionSelector.get(), &RegionSelectorHost::inputHeld, this,
          [this] { m_state->setPhase(ProgramState::Phase::SelectorGrabbed); });
  connect(m_regionSelector.get(), &RegionSelectorHost::inputHandled, this,
          [this](QPoint pointer) { m_state->selectorInput(pointer); });
  connect(m_pipeline.get(), &CapturePipeline::captureStarted, this, [this] {
    m_state->setPhase(ProgramState::Phase::Capturing);
    m_actions->setCaptureInProgress(true);
  });
  connect(m_pipeline.get(), &CapturePipeline::captureFinished, this, [this] {
    m_state->captureEnded();
    m_actions->setCaptureInProgress(false);
  });

  m_mainWindowController->setCapture([this] { return m_pipeline->captureInProgress(); }, m_regionSelector.get());
}

// The settings pages and the controllers behind them, then the main window's and the tray's commands.
void PictolyApplication::buildPages() {
  m_pages = std::make_unique<SettingsPagesController>(
      SettingsPagesController::Parts{.mainFrm = *m_mainFrm,
                                     .settings = *m_settings,
                                     .gate = m_gate,
                                     .actions = *m_actions,
                                     .history = *m_history,
                                     .messenger = *m_messenger,
                                     .prompter = *m_prompter,
                                     .fileManager = *m_fileManager,
                                     .launcher = *m_launcher,
                                     .namer = *m_namer,
                                     .fileDialogs = *m_fileDialogs,
                                     .autostart = *m_autostart,
                                     .saver = *m_saver,
                                     .hotkeys = m_hotkeys.get(),
                                     .screen = m_screen.get(),
                                     .programPath = QCoreApplication::applicationFilePath()});
  m_pages->build();
  m_historyController = std::make_unique<HistoryController>(m_pages->historyPage(), *m_imageOpening);
  m_colours = std::make_unique<QtColorChooser>(m_gate);
  m_watermarkSettings = std::make_unique<WatermarkSettingsController>(
      WatermarkSettingsController::Parts{*m_settings, *m_fileDialogs, *m_messenger, *m_colours, m_gate, *m_marker});
  m_watermarkSettings->setDialogOwner(m_mainFrm.get());
  connect(&m_pages->advancedPage(), &AdvancedPage::watermarkSettingsRequested, m_watermarkSettings.get(),
          &WatermarkSettingsController::openWatermarkSettings);
  m_adjustableFrame = std::make_unique<AdjustableFrameController>(m_screen.get(), m_gate);
  connectMainWindow();
  connectTrayMenu();
  connectActions();
  m_pages->openStartPage(m_flags.hotkeyConflict);
}

// The task list panel on the tools page and the task editor behind it.
void PictolyApplication::buildTaskPage() {
  auto* panel = new TaskListPanel;
  m_mainFrm->addToolsPanel(QStringLiteral("定时任务"), QStringLiteral("CmdTaskList"), panel);
  new ScreenPlaces(
      *m_state,
      {{"tasklist", m_mainFrm->findChild<QWidget*>(QStringLiteral("CmdTaskList"))}, {"taskadd", panel->addButton()}},
      panel);
  const auto monitorCount = [this] { return m_screen ? int(m_screen->monitors().size()) : 1; };
  const TaskEditorParts editor{*m_messenger,
                               *m_fileDialogs,
                               m_timers,
                               *m_clock,
                               m_paths.appDir,
                               *m_adjustableFrame,
                               *m_watermarkSettings,
                               m_screen.get(),
                               m_sound.get(),
                               *m_launcher,
                               m_mainFrm.get(),
                               [this](FrmSetTask& dialog) {
                                 new ScreenPlaces(*m_state,
                                                  {{"taskkind", dialog.findChild<QWidget*>(QStringLiteral("Cmb_Oper"))},
                                                   {"taskmode", dialog.findChild<QWidget*>(QStringLiteral("SMFlat"))},
                                                   {"taskok", dialog.findChild<QWidget*>(QStringLiteral("Cmd_OK"))}},
                                                  &dialog);
                               }};
  m_taskPage = std::make_unique<TaskPageController>(TaskPageController::Parts{
      *panel, *m_messenger, *m_prompter, m_gate, *m_clock, m_paths.appDir + QStringLiteral("TimerTask.dat"),
      monitorCount, taskEditorWindow(editor)});
  connect(m_taskPage.get(), &TaskPageController::saved, this, [this] { m_state->taskListSaved(); });
  m_taskPage->setSource(m_tasks.get());
}

void PictolyApplication::registerHotkeys() {
  m_globalHotkeys = m_platform->globalHotkeys();
  if (!m_globalHotkeys) return;  // no X server: no global hotkeys
  m_hotkeys = std::make_unique<HotkeyManager>(*m_settings, *m_globalHotkeys, *m_messenger);
  m_hotkeys->registerAtStartup();
  m_flags.hotkeyConflict = m_hotkeys->hotkeyConflict();
  connect(m_globalHotkeys.get(), &GlobalHotkeys::activated, this,
          [this](int id) { m_actions->trigger(commandOfHotkey(HotkeyManager::actionOf(id))); });
}

void PictolyApplication::postStart() {
  m_updates->ensurePresent();
  // What a crash or kill left behind: partial image files, unchanged files handed to the paint program.
  removeStalePartialFiles(m_paths, *m_settings);
  m_paintFiles->removeAllUnchanged();
  m_historyController->showStartList();
  m_editor->textCommands().load();  // the installed fonts and UsedText.dat
  m_taskPage->loadTasks();
  m_mainFrm->fitToContent();
  if (asksForTrayStart(m_keptCommandLine) || m_settings->boolValue(keys::MinStart)) {
    m_keptCommandLine.clear();
    m_mainFrm->hide();
  } else {
    m_mainFrm->setWindowState(m_mainFrm->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  }
  m_tasks->start();  // nothing runs before start-up is done
  m_state->startupDone();
  // Told once the program is up: the message waits for the user.
  if (!m_settings->undecodableKeys().isEmpty()) {
    m_timers.singleShot(0, this, [this] {
      m_messenger->show(MessageIcon::Warning, applicationName(),
                        undecodableSettingsText(m_settings->undecodableKeys()));
    });
  }
}

// The scheduled tasks on the program's clock: the list is loaded and the scheduler runs from the end of
// start-up to the exit.
void PictolyApplication::createTasks() {
  if (m_captureSource) {
    m_taskCapture = std::make_unique<TaskCapture>(
        TaskCapture::Parts{*m_captureSource, *m_marker, *m_saver, m_history.get(), *m_sound, m_paths.soundWav});
  }
  m_taskActions = std::make_unique<TaskActions>(
      TaskActions::Parts{*m_launcher, *m_sound,
                         [this](const tasks::CaptureParams& params) {
                           if (m_taskCapture) m_taskCapture->capture(params);
                         },
                         m_paths.appDir,
                         // The shipped update program sits beside this one, which may not be the program folder.
                         m_options.executableFolder + u':' + qEnvironmentVariable("PATH")});
  m_tasks = std::make_unique<TaskController>(
      TaskController::Parts{m_paths.appDir + QStringLiteral("TimerTask.dat"), *m_taskActions, *m_clock,
                            m_clockTimers ? *m_clockTimers : static_cast<TimerSource&>(m_timers),
                            [this] { return m_screen ? int(m_screen->monitors().size()) : 1; }});
  connect(m_tasks.get(), &TaskController::tasksChanged, this,
          [this] { m_state->setTaskCount(int(m_tasks->entries().size())); });
  connect(m_tasks.get(), &TaskController::taskRan, this, [this] { m_state->taskRan(); });
}

void PictolyApplication::processCommandLine() {
  const QString commandLine = std::exchange(m_options.commandLine, QString());
  if (!commandLine.isEmpty()) m_imageOpening->oleOpen(commandLine);
}

void PictolyApplication::connectMainWindow() {
  MainFrm* frm = m_mainFrm.get();
  connect(frm, &MainFrm::screenTestRequested, m_screenTest.get(), &ScreenTestController::openScreenTest);
  connect(frm, &MainFrm::colourPickerRequested, this, [this] { m_colourPicker->openPicker(); });
  m_modeChooser = std::make_unique<SnapModeChooser>(
      *m_settings, *frm, m_timers, [this] { return m_screen ? m_screen->monitors() : QList<MonitorInfo>(); });
  connect(frm, &MainFrm::linkDropped, this, [this](const QUrl& url) { m_launcher->openUrl(url); });
  connect(frm, &MainFrm::filesDropped, m_imageOpening.get(), &ImageOpening::openDroppedFiles);
  m_settings->onChange(keys::ClsBtnExit, this,
                       [this] { m_mainFrm->setCloseButtonExits(m_settings->intValue(keys::ClsBtnExit) == 1); });
}

void PictolyApplication::connectTrayMenu() {
  TipFrm* tip = m_tipFrm.get();
  ActionRegistry* actions = m_actions.get();
  connect(tip, &TipFrm::toggleMainWindowRequested, this, [actions] { actions->trigger(ActionId::ShowHideMainWindow); });
  connect(tip, &TipFrm::doubleClickCaptureRequested, this, [actions] { actions->trigger(ActionId::Capture); });
  // A capture asked for by a second start goes the tray entry's way.
  connect(tip, &TipFrm::captureRequested, actions->trayAction(ActionId::Capture), &QAction::trigger);
  connect(tip, &TipFrm::repeatCaptureRequested, this, [actions] { actions->trigger(ActionId::RepeatCapture); });
  connect(tip, &TipFrm::menuOpening, m_aboutController.get(), &AboutController::closeAbout);
}

// Each command's handler, once: the menus, the buttons and the hotkeys only trigger the commands.
void PictolyApplication::connectActions() {
  ActionRegistry& actions = *m_actions;
  actions.setPlacedHandler(ActionId::Capture, [this](ActionPlace place) {
    // The tray entry captures from a 1 ms timer, after its menu has closed.
    if (place == ActionPlace::Tray) {
      m_timers.singleShot(1, this, [this] {
        if (m_captureFlow) m_captureFlow->captureInCurrentMode();
      });
    } else if (m_captureFlow) {
      m_captureFlow->captureInCurrentMode();
    }
  });
  // Without an X server there is no capture flow: the commands do nothing.
  const auto hotkeyCapture = [this](HotkeyAction action) {
    return [this, action] {
      if (m_captureFlow) m_captureFlow->captureForHotkey(action);
    };
  };
  actions.setHandler(ActionId::RepeatCapture, [this] {
    if (m_captureFlow) m_captureFlow->repeatLastCapture();
  });
  actions.setHandler(ActionId::CaptureWholeScreen, hotkeyCapture(HotkeyAction::CaptureFullScreen));
  actions.setHandler(ActionId::CaptureActiveWindow, hotkeyCapture(HotkeyAction::CaptureActiveWindow));
  actions.setHandler(ActionId::CaptureRegion, hotkeyCapture(HotkeyAction::CaptureSelectedRegion));
  actions.setHandler(ActionId::CaptureFixedRegion, hotkeyCapture(HotkeyAction::CaptureFixedRegion));
  actions.setHandler(ActionId::OpenImage, [this] { m_imageOpening->openImage(); });
  actions.setHandler(ActionId::OpenCaptureFolder, [this] { m_pages->storagePage().openSaveFolder(); });
  actions.setHandler(ActionId::MinimiseToTray, [this] { m_mainFrm->minimiseToTray(); });
  actions.setHandler(ActionId::ShowHideMainWindow, [this] { m_mainWindowController->toggleMainWindow(); });
  for (const SnapMode mode : allSnapModes()) {
    actions.setPlacedHandler(snapModeAction(mode), [this, mode](ActionPlace place) {
      m_modeChooser->choose(mode, place == ActionPlace::Tray);
      // The browser of web captures opens once the tray menu has closed.
      if (mode == SnapMode::WebPage && m_webCapture && m_flags.startupComplete)
        m_timers.singleShot(1, this, [this] { m_webCapture->prepare(); });
    });
  }
  actions.setHandler(ActionId::Help, [this] { m_aboutController->openHelp(); });
  actions.setHandler(ActionId::About, [this] { m_aboutController->showAbout(); });
}

void PictolyApplication::endProc() {
  // Any exit path may run at any moment of start-up: each step below touches only what exists.
  if (m_ended) return;
  m_ended = true;
  if (m_messenger) m_messenger->shutDown();
  // Open windows close first, then the main window, then the tray host.
  closeModalDialogs();
  if (m_editor) m_editor->close();
  if (m_aboutController) m_aboutController->closeAbout();
  if (m_captureHost) m_captureHost->closeCountdown();
  if (m_mainFrm) m_mainFrm->hide();  // an exit asked for while the rest of the load is still queued
  if (m_settings) {
    m_settings->setInt(keys::CDLeft, m_countdownPosition.x());
    m_settings->setInt(keys::CDTop, m_countdownPosition.y());
  }
  if (m_tasks) m_tasks->stop();
  if (m_hotkeys) m_hotkeys->unregisterAll();
  if (m_tipFrm) m_tipFrm->removeIcon();
  // Ends the event loop when it runs; during start-up the caller sees exitRequested() instead.
  QCoreApplication::exit(0);
}

}  // namespace pictoly
