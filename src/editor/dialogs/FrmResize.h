#pragma once

#include "editor/dialogs/EditorDialog.h"

#include <QSize>

namespace pictoly {

class Messenger;
class SizeBoxes;

// "图像尺寸": a new size for the picture in pixels or centimetres, its ratio kept when asked.
class FrmResize final : public EditorDialog {
  Q_OBJECT
 public:
  FrmResize(QSize current, Messenger& messenger, BusyGate& gate, QWidget* editor);

  SizeBoxes* boxes() const { return m_boxes; }
  // The size in pixels, clamped as OK takes it.
  QSize chosenSize() const;

 private:
  SizeBoxes* m_boxes;
};

}  // namespace pictoly
