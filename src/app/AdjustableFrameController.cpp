#include "app/AdjustableFrameController.h"

#include "capture/MonitorTable.h"
#include "capture/ScreenGrabber.h"
#include "core/BusyGate.h"
#include "frame/FrmACRS.h"

namespace pictoly {

QString AdjustableFrameController::openAdjustableFrame(const QString& smRectXY) {
  if (!m_screen) return {};
  const BusyGateHold hold(m_gate);
  const ScreenGrabber grabber(*m_screen);
  const MonitorTable table = grabber.monitorTable();
  // One monitor: the primary screen; several: the box around all of them.
  const Grab grab = table.count() < 2 ? grabber.grabPrimary(table) : grabber.grabDesktop(table);
  FrmACRS frame(grab.image, grab.area, smRectXY);
  frame.exec();
  return frame.frmACRSRtnval();
}

}  // namespace pictoly
