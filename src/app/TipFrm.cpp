#include "app/TipFrm.h"

#include "app/AppIcon.h"
#include "app/BusyGate.h"
#include "app/ProductInfo.h"
#include "platform/HandoffChannel.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace pictoly {

TipFrm::TipFrm(BusyGate& gate, std::unique_ptr<HandoffEndpoint> handoff, QObject* parent)
    : QObject(parent), m_gate(gate), m_handoff(std::move(handoff)), m_menu(std::make_unique<QMenu>()) {
  setObjectName(QStringLiteral("TipFrm"));
  m_menu->setObjectName(QStringLiteral("TipMenu"));
  m_tipMenuSnap = m_menu->addAction(QStringLiteral("捕捉图像(&C)"), this, &TipFrm::captureRequested);
  m_tipMenuSnap->setObjectName(QStringLiteral("TipMenuSnap"));
  m_menu->setDefaultAction(m_tipMenuSnap);
  m_menu->addSeparator();
  m_menu->addAction(QStringLiteral("检查升级新版本(&U)..."), this, &TipFrm::updateCheckRequested);
  m_menu->addAction(QStringLiteral("退出 ") + applicationName() + QStringLiteral("(&X)"), this, &TipFrm::requestExit);
  connect(&m_gate, &BusyGate::changed, m_tipMenuSnap, &QAction::setEnabled);

  m_tray = new QSystemTrayIcon(appIcon(), this);
  m_tray->setToolTip(applicationName());
  m_tray->setContextMenu(m_menu.get());
  connect(m_tray, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason r) { emit iconActivated(r); });

  if (m_handoff) connect(m_handoff.get(), &HandoffEndpoint::keyReceived, this, &TipFrm::onHandoffKey);
}

TipFrm::~TipFrm() = default;

bool TipFrm::trayAvailable() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void TipFrm::showIconToTray(const QString& title, const QString& text, int timeoutMs) {
  if (!m_iconAdded) {
    m_tray->show();
    m_iconAdded = true;
  }
  if (!title.isEmpty() || !text.isEmpty()) m_tray->showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
}

void TipFrm::removeIcon() {
  m_tray->hide();
  m_iconAdded = false;
}

void TipFrm::requestExit() {
  if (m_exitPending) return;
  m_exitPending = true;
  QTimer::singleShot(1, this, &TipFrm::exitRequested);
}

void TipFrm::onHandoffKey(int code) {
  const handoff::Command command = m_receiver.onKey(code);
  switch (command.kind) {
    case handoff::Command::Open:
      emit openRequested(command.commandLine);
      break;
    case handoff::Command::BringToFront:
      emit bringToFrontRequested();
      break;
    case handoff::Command::Capture:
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
