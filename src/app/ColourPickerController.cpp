/*
 * Opens the screen colour picker. It holds the busy gate, hides the main window through StepAside,
 * grabs the picker area, and shows FrmGetColor over that snapshot. When the picker closes, the
 * gate is released and the main window is restored to the state saved beforehand. Copy requests go
 * to the clipboard and palette choices go to the settings.
 */
#include "app/ColourPickerController.h"

#include "app/StepAside.h"

#include "capture/CapturePorts.h"
#include "capture/MonitorTable.h"
#include "core/BusyGate.h"
#include "picker/FrmGetColor.h"
#include "platform/Clipboard.h"
#include "platform/DesktopBackdrop.h"
#include "platform/ScreenSource.h"
#include "settings/SettingValues.h"

#include <QWidget>

namespace pictoly {
ColourPickerController::ColourPickerController(Parts parts, QObject* parent)
    : QObject(parent),
      m_parts(parts),
      m_stepAside(parts.screen ? std::make_unique<StepAside>(*parts.screen, parts.timers) : nullptr) {}

ColourPickerController::~ColourPickerController() = default;

FrmGetColor* ColourPickerController::picker() const {
  return m_picker;
}

void ColourPickerController::openPicker() {
  // m_opening covers the gap between hiding the main window and the picker appearing. A second
  // call in that gap therefore neither opens a second picker nor holds the gate twice.
  if (!m_parts.screen || m_opening || m_picker) return;
  m_opening = true;
  const MainWindowState saved = m_parts.host.mainWindowState();
  m_parts.gate.hold();
  // The snapshot must not show the main window.
  m_stepAside->hideThen(m_parts.mainWindow, [this, saved] {
    m_opening = false;
    showPicker();
    // saved is captured by value because it must outlive openPicker, until the picker closes.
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
  // The area comes from all monitor rectangles plus the primary one, and only that area is
  // grabbed.
  const PickerArea area = pickerArea(monitors, MonitorTable(screen.monitors()).primaryRect());
  QImage snapshot = screen.grab(area.rect);
  // The window system shows the snapshot itself: no desktop-sized paint on the way to the screen.
  std::unique_ptr<DesktopBackdrop> backdrop = screen.backdrop(snapshot);
  FrmGetColor::Setup setup{std::move(snapshot),
                           area,
                           paletteKindOf(m_parts.settings.intValue(keys::PaletteType)),
                           screen.pointerPosition(),
                           [&screen](QPoint point) { screen.movePointer(point); },
                           std::move(backdrop)};
  m_picker = new FrmGetColor(std::move(setup));
  connect(m_picker, &FrmGetColor::copyRequested, this,
          [this](const QString& hexText) { m_parts.clipboard.setText(hexText); });
  connect(m_picker, &FrmGetColor::paletteChosen, this,
          [this](int paletteType) { m_parts.settings.setInt(keys::PaletteType, paletteType); });
  m_picker->show();
}

}  // namespace pictoly
