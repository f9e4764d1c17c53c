#include "app/ColourPickerController.h"

#include "capture/CapturePorts.h"
#include "capture/MonitorTable.h"
#include "core/BusyGate.h"
#include "core/TimerSource.h"
#include "picker/FrmGetColor.h"
#include "platform/Clipboard.h"
#include "platform/ScreenSource.h"
#include "settings/SettingValues.h"

#include <QWidget>

namespace pictoly {
namespace {

constexpr int kStepAsideMs = 50;  // the main window leaves the screen before the snapshot

}  // namespace

ColourPickerController::ColourPickerController(Parts parts, QObject* parent) : QObject(parent), m_parts(parts) {}

FrmGetColor* ColourPickerController::picker() const {
  return m_picker;
}

void ColourPickerController::openPicker() {
  if (!m_parts.screen || m_opening || m_picker) return;
  m_opening = true;
  const MainWindowState saved = m_parts.host.mainWindowState();
  m_parts.gate.hold();
  m_parts.mainWindow.hide();
  m_parts.timers.singleShot(kStepAsideMs, this, [this, saved] {
    m_opening = false;
    showPicker();
    connect(m_picker, &FrmGetColor::closed, this, [this, saved] {
      m_parts.gate.release();
      m_parts.host.restoreMainWindow(saved);
    });
  });
}

void ColourPickerController::showPicker() {
  ScreenSource& screen = *m_parts.screen;
  QList<QRect> monitors;
  for (const MonitorInfo& monitor : screen.monitors()) monitors.append(monitor.geometry);
  const PickerArea area = pickerArea(monitors, MonitorTable(screen.monitors()).primaryRect());
  FrmGetColor::Setup setup{screen.grab(area.rect), area, paletteKindOf(m_parts.settings.intValue(keys::PaletteType)),
                           screen.pointerPosition(), [&screen](QPoint point) { screen.movePointer(point); }};
  m_picker = new FrmGetColor(std::move(setup));
  connect(m_picker, &FrmGetColor::copyRequested, this,
          [this](const QString& hexText) { m_parts.clipboard.setText(hexText); });
  connect(m_picker, &FrmGetColor::paletteChosen, this,
          [this](int paletteType) { m_parts.settings.setInt(keys::PaletteType, paletteType); });
  m_picker->show();
}

}  // namespace pictoly
