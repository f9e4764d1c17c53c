#pragma once

#include <QObject>
#include <memory>

#include "app/HandoffProtocol.h"
#include "core/TimerSource.h"

class QAction;
class QSystemTrayIcon;

namespace pictoly {

class ActionRegistry;
class BusyGate;
class HandoffEndpoint;
class SettingValues;
class TrayMenu;

// The hidden tray host: the tray icon with its menu and clicks, and the receiving end of the
// single-instance hand-off. It turns what arrives into requests; the application decides what they do.
class TipFrm final : public QObject {
  Q_OBJECT
 public:
  // The tray's mouse events as the icon reports them.
  enum class Click { LeftDown, DoubleClick, RightUp };

  TipFrm(SettingValues& settings, BusyGate& gate, ActionRegistry& actions, TimerSource& timers,
         std::unique_ptr<HandoffEndpoint> handoff, QObject* parent = nullptr);
  ~TipFrm() override;

  bool trayAvailable() const;
  // Adds the icon (first call) or replaces its balloon; empty title and text clear the balloon.
  void showIconToTray(const QString& title, const QString& text, int timeoutMs);
  void removeIcon();
  TrayMenu& menu() const { return *m_menu; }
  QAction* tipMenuSnap() const;
  HandoffEndpoint* handoffEndpoint() const { return m_handoff.get(); }

  // Starts the 1 ms exit timer; the exit itself runs from the event loop.
  void requestExit();
  // What a click on the icon does. With capture on double click, a single click waits for the
  // double-click time before it toggles the main window.
  void onClick(Click click);

 signals:
  void captureRequested();
  void repeatCaptureRequested();
  void bringToFrontRequested();
  void openRequested(const QString& commandLine);
  void exitRequested();
  // The single-click action: show or hide the main window.
  void toggleMainWindowRequested();
  // A double click with capture on double click.
  void doubleClickCaptureRequested();
  // A single click waits (true) for the double-click time, or has stopped waiting (false).
  void singleClickPendingChanged(bool pending);
  // The menu is about to open at the pointer (windows that must not stay open close now).
  void menuOpening();

 private:
  void onHandoffKey(int code);

  SettingValues& m_settings;
  BusyGate& m_gate;
  TimerSource& m_timers;
  std::unique_ptr<HandoffEndpoint> m_handoff;
  handoff::Receiver m_receiver;
  std::unique_ptr<TrayMenu> m_menu;
  QSystemTrayIcon* m_tray = nullptr;
  std::unique_ptr<Timer> m_singleClickTimer;
  bool m_iconAdded = false;
  bool m_exitPending = false;
};

}  // namespace pictoly
