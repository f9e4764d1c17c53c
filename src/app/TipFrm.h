#pragma once

#include <QObject>
#include <memory>

#include "app/HandoffProtocol.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace pictoly {

class BusyGate;
class HandoffEndpoint;

// The hidden tray host: the tray icon with its menu, and the receiving end of the single-instance
// hand-off. It turns what arrives into requests; the application decides what they do.
class TipFrm final : public QObject {
  Q_OBJECT
 public:
  TipFrm(BusyGate& gate, std::unique_ptr<HandoffEndpoint> handoff, QObject* parent = nullptr);
  ~TipFrm() override;

  bool trayAvailable() const;
  // Adds the icon (first call) or replaces its balloon; empty title and text clear the balloon.
  void showIconToTray(const QString& title, const QString& text, int timeoutMs);
  void removeIcon();
  QAction* tipMenuSnap() const { return m_tipMenuSnap; }
  HandoffEndpoint* handoffEndpoint() const { return m_handoff.get(); }

  // Starts the 1 ms exit timer; the exit itself runs from the event loop.
  void requestExit();

 signals:
  void captureRequested();
  void repeatCaptureRequested();
  void bringToFrontRequested();
  void openRequested(const QString& commandLine);
  void updateCheckRequested();
  void exitRequested();
  void iconActivated(int reason);

 private:
  void onHandoffKey(int code);

  BusyGate& m_gate;
  std::unique_ptr<HandoffEndpoint> m_handoff;
  handoff::Receiver m_receiver;
  std::unique_ptr<QMenu> m_menu;
  QSystemTrayIcon* m_tray = nullptr;
  QAction* m_tipMenuSnap = nullptr;
  bool m_iconAdded = false;
  bool m_exitPending = false;
};

}  // namespace pictoly
