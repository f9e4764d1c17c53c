#include "app/MainFrm.h"

#include "app/AppIcon.h"
#include "app/ProductInfo.h"

#include <QCloseEvent>
#include <QLabel>

namespace pictoly {

MainFrm::MainFrm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainFrm"));
  setWindowTitle(productName());
  setWindowIcon(appIcon());
  auto* placeholder = new QLabel(productName() + QStringLiteral(" ") + versionText(), this);
  placeholder->setAlignment(Qt::AlignCenter);
  setCentralWidget(placeholder);
  resize(560, 380);
}

void MainFrm::bringToFront() {
  show();
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  raise();
  activateWindow();
}

void MainFrm::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (m_closeButtonExits) {
    emit exitRequested();
  } else if (m_trayAvailable) {
    hide();
  } else {
    showMinimized();  // without a tray a hidden window could not be found again
  }
}

}  // namespace pictoly
