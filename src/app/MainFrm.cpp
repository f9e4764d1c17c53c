#include "app/MainFrm.h"

#include "app/AppIcon.h"
#include "app/ProductInfo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pictoly {

MainFrm::MainFrm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainFrm"));
  setWindowTitle(productName());
  setWindowIcon(appIcon());
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  file->addAction(QStringLiteral("捕捉图像(&C)"), this, &MainFrm::captureRequested);
  file->addAction(QStringLiteral("打开图像(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                  &MainFrm::openImageRequested);
  file->addAction(QStringLiteral("打开捕捉图像目录(&D)..."), this, &MainFrm::openCaptureFolderRequested);
  file->addSeparator();
  file->addAction(QStringLiteral("退出 ") + applicationName() + QStringLiteral("(&X)"), this, &MainFrm::exitRequested);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* capture = new QPushButton(QStringLiteral("捕捉"), central);
  capture->setObjectName(QStringLiteral("CmdSnap"));
  capture->setMinimumHeight(48);
  connect(capture, &QPushButton::clicked, this, &MainFrm::captureRequested);
  layout->addWidget(capture);
  m_pages = new QTabWidget(central);
  m_pages->setObjectName(QStringLiteral("Pages"));
  layout->addWidget(m_pages, 1);
  setCentralWidget(central);
  addToolsPage();
  resize(600, 460);
  // Centred on the primary monitor, never astride two.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// Pages arrive later in their order; the tools page stays last.
void MainFrm::addPage(const QString& tab, QWidget* page) {
  m_pages->insertTab(m_pages->count() - 1, page, tab);
}

void MainFrm::selectPage(QWidget* page) {
  m_pages->setCurrentIndex(page ? m_pages->indexOf(page) : m_pages->count() - 1);
}

void MainFrm::addToolsPage() {
  auto* tools = new QWidget(m_pages);
  auto* layout = new QVBoxLayout(tools);
  auto* screenTest = new QPushButton(QStringLiteral("屏幕检测工具"), tools);
  screenTest->setObjectName(QStringLiteral("CmdScreenTest"));
  connect(screenTest, &QPushButton::clicked, this, &MainFrm::screenTestRequested);
  layout->addWidget(screenTest, 0, Qt::AlignLeft);
  layout->addStretch(1);
  m_pages->addTab(tools, QStringLiteral("工具"));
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
