/*
 * Hosts the tray icon and the single-instance hand-off receiver and turns their input into
 * signals. Icon activations become Click values and go through onClick, which reads the
 * double-click-capture setting on every click. With that setting on, a single click waits in a
 * one-shot timer for the system double-click interval, so a following click can cancel it.
 * Hand-off key codes pass through the handoff::Receiver, and its commands become signals; captures
 * are signalled only while the busy gate is open. Exit is deferred to the event loop and requested
 * at most once.
 */
#include "app/TipFrm.h"

#include "app/AppIcon.h"
#include "app/TrayMenu.h"
#include "core/BusyGate.h"
#include "core/ProductInfo.h"
#include "platform/HandoffChannel.h"
#include "settings/SettingValues.h"

#include <QApplication>
#include <QCursor>
#include <QSystemTrayIcon>

namespace pictoly {

TipFrm::TipFrm(SettingValues& settings, BusyGate& gate, ActionRegistry& actions, TimerSource& timers,
               std::unique_ptr<HandoffEndpoint> handoff, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_gate(gate),
      m_timers(timers),
      m_handoff(std::move(handoff)),
      m_menu(std::make_unique<TrayMenu>(actions)) {
  setObjectName(QStringLiteral("TipFrm"));

  // Fires only if no second press or double click stopped it within the interval; it then performs
  // the delayed toggle and reports the wait as over.
  m_singleClickTimer = timers.create(TimerSource::Kind::SingleShot, [this] {
    emit toggleMainWindowRequested();
    emit singleClickPendingChanged(false);
  });

  m_tray = new QSystemTrayIcon(appIcon(), this);
  m_tray->setToolTip(applicationName());
  // No context menu is set: the menu is shown by hand so that its ticks are fresh and a busy
  // program shows none.
  connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Trigger is treated as the press and Context as the right-button release; every other reason
    // is ignored.
    switch (reason) {
      case QSystemTrayIcon::Trigger:
        onClick(Click::LeftDown);
        break;
      case QSystemTrayIcon::DoubleClick:
        onClick(Click::DoubleClick);
        break;
      case QSystemTrayIcon::Context:
        onClick(Click::RightUp);
        break;
      default:
        break;
    }
  });

  // Without an endpoint, no hand-off commands ever arrive.
  if (m_handoff) connect(m_handoff.get(), &HandoffEndpoint::keyReceived, this, &TipFrm::onHandoffKey);
}

TipFrm::~TipFrm() = default;

QAction* TipFrm::tipMenuSnap() const {
  return m_menu->snapAction();
}

bool TipFrm::trayAvailable() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void TipFrm::showIconToTray(const QString& title, const QString& text, int timeoutMs) {
  // The icon is shown once; m_iconAdded lets removeIcon make the next call show it again.
  if (!m_iconAdded) {
    m_tray->show();
    m_iconAdded = true;
  }
  // With both empty, only the icon is shown and no balloon.
  if (!title.isEmpty() || !text.isEmpty()) m_tray->showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
}

void TipFrm::removeIcon() {
  m_tray->hide();
  m_iconAdded = false;
}

void TipFrm::requestExit() {
  // Repeated requests before the timer fires collapse into a single exitRequested.
  if (m_exitPending) return;
  m_exitPending = true;
  m_timers.singleShot(1, this, [this] { emit exitRequested(); });
}

void TipFrm::onClick(Click click) {
  // Read on every click, so a changed setting applies from the next click on.
  const bool captureOnDoubleClick = m_settings.boolValue(keys::DblClickCatch);
  switch (click) {
    case Click::LeftDown:
      if (!captureOnDoubleClick) {
        emit toggleMainWindowRequested();
      } else if (m_singleClickTimer->isActive()) {
        m_singleClickTimer->stop();
      } else {
        m_singleClickTimer->start(QApplication::doubleClickInterval());
      }
      // Reports true only when this press started the wait.
      emit singleClickPendingChanged(m_singleClickTimer->isActive());
      break;
    case Click::DoubleClick:
      if (!captureOnDoubleClick) break;
      // The press that began the double click must not toggle the window once the capture is over.
      m_singleClickTimer->stop();
      // The wait is stopped even while the gate is closed, so a busy program neither captures nor
      // toggles.
      if (m_gate.isOpen()) emit doubleClickCaptureRequested();
      emit singleClickPendingChanged(false);
      break;
    case Click::RightUp:
      // Ticks are refreshed even when the gate is closed and no menu is shown.
      m_menu->refreshTicks();
      if (!m_gate.isOpen()) return;
      emit menuOpening();
      m_menu->popup(QCursor::pos());
      // Called after popup so that the shown menu becomes the active window.
      m_menu->activateWindow();
      break;
  }
}

void TipFrm::onHandoffKey(int code) {
  // Commands of kind None are ignored below.
  const handoff::Command command = m_receiver.onKey(code);
  switch (command.kind) {
    case handoff::Command::Open:
      emit openRequested(command.commandLine);
      break;
    case handoff::Command::BringToFront:
      emit bringToFrontRequested();
      break;
    case handoff::Command::Capture:
      // Capture commands are dropped while the gate is closed; open, bring-to-front and exit go
      // through regardless.
      if (m_gate.isOpen()) emit captureRequested();
      break;
    case handoff::Command::RepeatCapture:
      if (m_gate.isOpen()) emit repeatCaptureRequested();
      break;
    case handoff::Command::Exit:
      requestExit();
      break;
    case handoff::Command::None:
      break;
  }
}

}  // namespace pictoly
