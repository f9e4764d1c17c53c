#pragma once

#include <QObject>
#include <QSize>
#include <QString>

namespace pictoly {

class ActionRegistry;
class AdvancedPage;
class Autostart;
class BusyGate;
class CaptureSaver;
class FileDialogs;
class FileManager;
class FileNamer;
class HistoryPage;
class Prompter;
class HistoryStore;
class HotkeyManager;
class HotkeyPage;
class Launcher;
class MainFrm;
class Messenger;
class ScreenSource;
class Settings;
class StoragePage;

// The settings pages of the main window: built in tab order with what each needs, the hotkey page's
// leave guard, the hotkey tips that follow the hotkeys, and the page shown first.
class SettingsPagesController final : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    MainFrm& mainFrm;  // owns the pages
    Settings& settings;
    BusyGate& gate;
    ActionRegistry& actions;
    HistoryStore& history;
    Messenger& messenger;
    Prompter& prompter;
    FileManager& fileManager;
    Launcher& launcher;
    FileNamer& namer;
    FileDialogs& fileDialogs;
    Autostart& autostart;
    CaptureSaver& saver;
    HotkeyManager* hotkeys;  // none without an X server
    ScreenSource* screen;    // none without an X server
    QString programPath;     // what autostart starts
  };

  explicit SettingsPagesController(Parts parts, QObject* parent = nullptr);

  // Adds the pages to the main window (once) and shows the hotkeys' texts.
  void build();
  // A hotkey taken by another program at start opens the hotkey page, ready to apply another one;
  // otherwise the last page.
  void openStartPage(bool hotkeyConflict);

  HistoryPage& historyPage() const { return *m_historyPage; }
  StoragePage& storagePage() const { return *m_storagePage; }
  AdvancedPage& advancedPage() const { return *m_advancedPage; }
  // The screen the fixed-region limits of the general page refer to.
  QSize desktopSize() const;

 public slots:
  // RefreshHotTip: the status line, the capture entries and the buttons' tooltips name the hotkeys.
  void refreshHotTip();

 private:
  void addHotkeyPage();

  Parts m_parts;
  HistoryPage* m_historyPage = nullptr;  // owned by the main window, as are the others
  HotkeyPage* m_hotkeyPage = nullptr;    // none without hotkeys
  StoragePage* m_storagePage = nullptr;
  AdvancedPage* m_advancedPage = nullptr;
};

}  // namespace pictoly
