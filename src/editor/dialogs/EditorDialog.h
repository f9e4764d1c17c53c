#pragma once

#include <QDialog>

class QPushButton;
class QLayout;
class QLineEdit;

namespace pictoly {

class BusyGate;

// The frame of the editor's image dialogs: modal to the editor and centred on it, without minimise or
// maximise buttons and out of the task bar; while it shows, the busy gate is held. It is a child of
// the editor, so it goes when the editor goes.
class EditorDialog : public QDialog {
  Q_OBJECT
 public:
  EditorDialog(BusyGate& gate, QWidget* editor, const QString& objectName, const QString& caption);
  ~EditorDialog() override;

  void done(int result) override;
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }

 protected:
  // The dialog's controls above "确定" (the default button, calling accept()) and "取消", at a fixed
  // size; the text of `first` selected and focused.
  void layOut(QLayout* controls, QLineEdit* first);
  void showEvent(QShowEvent* event) override;

 private:
  void holdGate(bool hold);

  BusyGate& m_gate;
  bool m_holding = false;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace pictoly
