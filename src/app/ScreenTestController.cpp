/*
 * Opens the screen test tool once the main window has stepped aside, holding the busy gate for as
 * long as the tool is open. The main window's state is saved before hiding, and when the tool
 * reports closed the gate is released and that state restored.
 */
#include "app/ScreenTestController.h"

#include "app/FrmCheckScreen.h"
#include "app/StepAside.h"
#include "capture/CapturePorts.h"
#include "capture/MonitorTable.h"
#include "core/BusyGate.h"
#include "platform/ScreenSource.h"

#include <QWidget>

namespace pictoly {
ScreenTestController::ScreenTestController(ScreenSource* screen, CaptureHost& host, BusyGate& gate, QWidget& mainWindow,
                                           TimerSource& timers, QObject* parent)
    : QObject(parent),
      m_screen(screen),
      m_host(host),
      m_gate(gate),
      m_mainWindow(mainWindow),
      m_stepAside(screen ? std::make_unique<StepAside>(*screen, timers) : nullptr) {}

ScreenTestController::~ScreenTestController() = default;

void ScreenTestController::openScreenTest() {
  // One step aside at a time: the tool opens once the main window is off the screen.
  if (!m_screen || m_stepAside->waiting()) return;
  const MainWindowState saved = m_host.mainWindowState();
  // Held until the tool's closed signal, so captures wait on this gate while the tool covers the
  // screen.
  m_gate.hold();
  m_stepAside->hideThen(m_mainWindow, [this, saved] {
    QList<QRect> monitors;
    for (const MonitorInfo& monitor : m_screen->monitors()) monitors.append(monitor.geometry);
    const MonitorTable table(m_screen->monitors());
    // The tool has no Qt parent and receives every monitor's geometry together with the primary
    // monitor's rectangle.
    auto* tool = new FrmCheckScreen(monitors, table.primaryRect());
    connect(tool, &FrmCheckScreen::closed, this, [this, saved] {
      m_gate.release();
      m_host.restoreMainWindow(saved);
    });
    tool->show();
  });
}

}  // namespace pictoly
