/*
 * Shows the about window, creating it on first use and reusing it while it exists, and sends its
 * links to the launcher. Help opens the product page.
 */
#include "app/AboutController.h"

#include "app/FrmAbout.h"
#include "app/WindowCaptureHost.h"
#include "platform/Launcher.h"

namespace pictoly {

AboutController::AboutController(Launcher& launcher, QWidget& mainWindow, QObject* parent)
    : QObject(parent), m_launcher(launcher), m_mainWindow(mainWindow) {}

FrmAbout* AboutController::window() const {
  return m_about;
}

void AboutController::showAbout() {
  if (!m_about) {
    // The window lives in a QPointer, so once it is destroyed the next call builds a new one. It
    // gets the main window as parent only if that window is visible at creation.
    m_about = new FrmAbout(m_productPage, m_mainWindow.isVisible() ? &m_mainWindow : nullptr);
    connect(m_about, &FrmAbout::linkActivated, this, [this](const QUrl& url) { m_launcher.openUrl(url); });
    // The capture host is told of each newly created window, not of reused ones.
    if (m_captureHost) m_captureHost->setAboutWindow(m_about);
  }
  m_about->show();
  m_about->raise();
  m_about->activateWindow();
}

void AboutController::closeAbout() {
  if (m_about) m_about->close();
}

void AboutController::openHelp() {
  m_launcher.openUrl(m_productPage);
}

}  // namespace pictoly
