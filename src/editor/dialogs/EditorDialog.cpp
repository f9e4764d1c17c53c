/*
 * Base dialog for the editor's inputs. The constructor sets modality and window hints, and layOut
 * adds the OK and Cancel row. showEvent takes the busy gate, and done or the destructor gives it
 * back.
 */
#include "editor/dialogs/EditorDialog.h"

#include "core/BusyGate.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pictoly {

EditorDialog::EditorDialog(BusyGate& gate, QWidget* editor, const QString& objectName, const QString& caption)
    : QDialog(editor, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_gate(gate) {
  setObjectName(objectName);
  setWindowTitle(caption);
  setWindowModality(Qt::WindowModal);
  setModal(true);
}

EditorDialog::~EditorDialog() {
  holdGate(false);
}

void EditorDialog::layOut(QLayout* controls, QLineEdit* first) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  m_ok = new QPushButton(QStringLiteral("确定"), this);
  m_ok->setObjectName(QStringLiteral("CmdOK"));
  m_ok->setDefault(true);
  m_ok->setAutoDefault(true);
  m_cancel = new QPushButton(QStringLiteral("取消"), this);
  m_cancel->setObjectName(QStringLiteral("CmdCancel"));
  // Only OK is a default button, so Enter accepts the dialog even when Cancel has focus.
  m_cancel->setAutoDefault(false);
  connect(m_ok, &QPushButton::clicked, this, &EditorDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &EditorDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(m_ok);
  row->addWidget(m_cancel);
  layout->addLayout(row);
  // SetFixedSize keeps the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  first->setFocus();
  first->selectAll();
}

void EditorDialog::done(int result) {
  QDialog::done(result);
  holdGate(false);
}

void EditorDialog::showEvent(QShowEvent* event) {
  holdGate(true);
  QDialog::showEvent(event);
  // Centred on the editor, whatever the window manager would choose.
  if (const QWidget* editor = parentWidget()) {
    const QRect frame = frameGeometry();
    move(editor->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
  }
}

void EditorDialog::holdGate(bool hold) {
  // m_holding pairs each hold with exactly one release. A done followed by the destructor, or a
  // second show, therefore never touches the gate twice.
  if (hold == m_holding) return;
  m_holding = hold;
  if (hold) {
    m_gate.hold();
  } else {
    m_gate.release();
  }
}

}  // namespace pictoly
