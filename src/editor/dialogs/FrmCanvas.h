#pragma once

#include "editor/dialogs/EditorDialog.h"

#include <QSize>
#include <array>
#include <functional>

class QRadioButton;

namespace pictoly {

class Messenger;
class SizeBoxes;

// "画布尺寸": a new canvas size and where the picture sits on it (nine places, the centre by default).
// A smaller canvas crops: OK asks first, and No keeps the dialog open.
class FrmCanvas final : public EditorDialog {
  Q_OBJECT
 public:
  // `ask` puts a Yes/No question (title, text) and gives true for Yes.
  FrmCanvas(QSize current, Messenger& messenger, std::function<bool(const QString&, const QString&)> ask,
            BusyGate& gate, QWidget* editor);

  SizeBoxes* boxes() const { return m_boxes; }
  QRadioButton* anchorOption(int anchor) const { return m_anchors.at(size_t(anchor)); }
  QSize chosenSize() const;
  int anchor() const;

  // Closes with Accepted only when the canvas changes.
  void accept() override;

 private:
  QSize m_current;
  std::function<bool(const QString&, const QString&)> m_ask;
  SizeBoxes* m_boxes;
  std::array<QRadioButton*, 9> m_anchors{};
};

}  // namespace pictoly
