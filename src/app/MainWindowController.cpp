#include "app/MainWindowController.h"

#include "app/AboutController.h"
#include "app/MainFrm.h"
#include "core/BusyGate.h"
#include "selector/RegionSelectorHost.h"

namespace pictoly {

MainWindowController::MainWindowController(MainFrm& mainFrm, BusyGate& gate, AboutController& about, QObject* parent)
    : QObject(parent), m_mainFrm(mainFrm), m_gate(gate), m_about(about) {}

void MainWindowController::setCapture(std::function<bool()> captureInProgress, RegionSelectorHost* selector) {
  m_captureInProgress = std::move(captureInProgress);
  m_selector = selector;
}

bool MainWindowController::idle() const {
  return m_gate.isOpen() && !(m_captureInProgress && m_captureInProgress());
}

void MainWindowController::toggleMainWindow() {
  if (!idle()) return;
  if (m_mainFrm.isVisible() && !m_mainFrm.isMinimized()) {
    m_about.closeAbout();
    m_mainFrm.hide();
  } else {
    m_mainFrm.bringToFront();
  }
}

void MainWindowController::followTrayHost(bool available) {
  m_mainFrm.setTrayAvailable(available);
  // A window hidden in a tray that is gone could not be found again: it waits minimised instead.
  if (!available && !m_mainFrm.isVisible() && idle()) m_mainFrm.showMinimized();
}

void MainWindowController::bringToFront() {
  // An open selector holds the screen: it comes up again, and the main window stays as it is.
  if (m_selector && m_selector->isOpen()) {
    m_selector->bringToFront();
    return;
  }
  if (!m_startupComplete) return;
  m_mainFrm.bringToFront();
}

}  // namespace pictoly
