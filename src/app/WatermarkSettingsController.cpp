/*
 * Opens SetWMFrm modally in two ways. In the general settings, OK reloads the marker so that later
 * captures use the new marks. In task mode over a task's marks, the result goes back to the caller
 * instead.
 */
#include "app/WatermarkSettingsController.h"

#include "watermark/SetWMFrm.h"
#include "watermark/WatermarkMarker.h"

namespace pictoly {

WatermarkSettingsController::WatermarkSettingsController(Parts parts, QObject* parent)
    : QObject(parent), m_parts(parts) {}

void WatermarkSettingsController::openWatermarkSettings() {
  SetWMFrm window({m_parts.settings, m_parts.fileDialogs, m_parts.messenger, m_parts.colours, m_parts.gate},
                  m_parts.marker.current(), std::nullopt, m_owner.data());
  if (window.exec() == QDialog::Accepted) m_parts.marker.reload();
}

std::optional<int> WatermarkSettingsController::openForTask(int marks, QWidget* owner) {
  SetWMFrm window({m_parts.settings, m_parts.fileDialogs, m_parts.messenger, m_parts.colours, m_parts.gate},
                  m_parts.marker.current(), markFlagsFromInt(marks), owner);
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  // When OK leaves no task marks, the marks passed in are returned unchanged.
  return window.taskMarks().value_or(markFlagsFromInt(marks)).toInt();
}

}  // namespace pictoly
