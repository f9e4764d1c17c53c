/*
 * Only the Yes button gives true, so closing the box counts as No.
 */
#include "widgets/DialogPrompter.h"

#include "core/BusyGate.h"

#include <QMessageBox>

namespace pictoly {

bool DialogPrompter::ask(const QString& title, const QString& text) {
  BusyGateHold hold(m_gate);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_owner);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace pictoly
