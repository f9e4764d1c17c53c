#include "app/MainFrm.h"

#include "app/AppIcon.h"
#include "app/ProductInfo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pictoly {

MainFrm::MainFrm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainFrm"));
  setWindowTitle(productName());
  setWindowIcon(appIcon());
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  file->addAction(QStringLiteral("捕捉图像(&C)"), this, &MainFrm::captureRequested);
  file->addSeparator();
  file->addAction(QStringLiteral("退出 ") + applicationName() + QStringLiteral("(&X)"), this, &MainFrm::exitRequested);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* capture = new QPushButton(QStringLiteral("捕捉"), central);
  capture->setObjectName(QStringLiteral("CmdSnap"));
  capture->setMinimumHeight(48);
  connect(capture, &QPushButton::clicked, this, &MainFrm::captureRequested);
  layout->addWidget(capture);
  auto* about = new QLabel(productName() + QStringLiteral(" ") + versionText(), central);
  about->setAlignment(Qt::AlignCenter);
  layout->addWidget(about);
  setCentralWidget(central);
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
