/*
 * Shows each message in its own modal Qt box and holds the busy gate for as long as it is open;
 * after shutDown, a message returns before the gate is taken.
 */
#include "widgets/DialogMessenger.h"

#include "core/BusyGate.h"

#include <QMessageBox>

namespace pictoly {

void DialogMessenger::show(MessageIcon icon, const QString& title, const QString& text) {
  if (m_shutDown) return;
  BusyGateHold hold(m_gate);
  const QMessageBox::Icon boxIcon = [icon] {
    switch (icon) {
      case MessageIcon::Information:
        return QMessageBox::Information;
      case MessageIcon::Warning:
        return QMessageBox::Warning;
      case MessageIcon::Error:
        return QMessageBox::Critical;
      case MessageIcon::Question:
        return QMessageBox::Question;
      // None, and any value not listed, gets a box without an icon.
      case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
  }();
  QMessageBox box(boxIcon, title, text, QMessageBox::Ok);
  box.exec();
}

}  // namespace pictoly
