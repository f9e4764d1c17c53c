/*
 * Opens QColorDialog with the busy gate held; a cancelled dialog gives an invalid colour, returned
 * as no choice.
 */
#include "widgets/QtColorChooser.h"

#include "core/BusyGate.h"

#include <QColorDialog>

namespace pictoly {

std::optional<QColor> QtColorChooser::choose(QWidget* owner, const QColor& current) {
  const BusyGateHold hold(m_gate);
  const QColor chosen = QColorDialog::getColor(current, owner);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

}  // namespace pictoly
