#pragma once

#include "actions/CaptureChoices.h"
#include "capture/CapturePorts.h"

#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>

class QAction;
class QBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace pictoly {

class ActionRegistry;
class SettingValues;

// The main window: the capture button, the mode buttons, the settings pages behind their tabs, the
// menus and the status line. It shows the settings it is about and reports what the user asks for;
// the application decides what that does.
class MainFrm final : public QMainWindow {
  Q_OBJECT
 public:
  MainFrm(SettingValues& settings, ActionRegistry& actions, QWidget* parent = nullptr);

  // 1: the close button ends the program; 0: it hides the window to the tray.
  void setCloseButtonExits(bool exits) { m_closeButtonExits = exits; }
  void setTrayAvailable(bool available) { m_trayAvailable = available; }

  // Shows, restores, raises and activates the window.
  void bringToFront();
  // Minimises and hides the window ("最小化到托盘"); without a tray it only minimises.
  void minimiseToTray();
  // The next settings page, in tab order; the tools page is built in and stays last.
  void addPage(QWidget* page);
  // A panel of the tools page, hidden until its button (`caption`, object name `buttonName`) shows it.
  void addToolsPanel(const QString& caption, const QString& buttonName, QWidget* panel);
  // Switches pages as a click on tab `index` would; false when the page being left keeps the focus.
  bool selectPage(int index);
  int currentPage() const;
  // Asked before page `index` is left; returning false keeps it.
  void setLeaveGuard(int index, std::function<bool()> mayLeave);
  // Sizes the window to fit its content and the status line.
  void fitToContent();

  // The global hotkey text shown in the status line (RefreshHotTip).
  void setGlobalHotkeyText(const QString& text);
  void setWholeScreenCaption(const QString& caption);
  // The tooltips name the hotkey doing the same: hotkey 0 for the capture button, the mode's own one
  // ("" for none) for each mode button.
  void setHotkeyTips(const QString& captureHotkey, const PerSnapMode<QString>& modeHotkeys);
  // The browser the web page mode opens, as its hint names it ("Chromium浏览器").
  void setWebBrowserName(const QString& name);
  QPushButton* captureButton() const { return m_captureButton; }
  QPushButton* modeButton(SnapMode mode) const { return m_modeButtons[mode]; }
  QString statusText() const;

 signals:
  // The close button, when it ends the program.
  void exitRequested();
  void screenTestRequested();
  void colourPickerRequested();
  void linkDropped(const QUrl& url);
  void filesDropped(const QList<QUrl>& files);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildCaptureButtons(QWidget* parent, QBoxLayout* layout);
  void addToolsPage();
  void onPageChanged(int index);

  SettingValues& m_settings;
  ActionRegistry& m_actions;
  bool m_closeButtonExits = false;
  bool m_trayAvailable = true;
  QTabWidget* m_pages;
  QLabel* m_statusLine;
  QString m_defaultStatus;
  std::array<QAction*, choices::kPageCount> m_pageActions{};
  PerSnapMode<QPushButton*> m_modeButtons;
  QString m_webBrowser = choices::kDefaultWebBrowser;
  QString m_webPageHotkey;
  QPushButton* m_captureButton = nullptr;
  std::array<std::function<bool()>, choices::kPageCount> m_leaveGuards{};
  int m_shownPage = -1;
  bool m_switching = false;
};

}  // namespace pictoly
