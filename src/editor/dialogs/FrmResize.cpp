/*
 * Asks for a new picture size. SizeBoxes gives the width, height, unit and ratio controls, and
 * chosenSize passes its result through unchanged.
 */
#include "editor/dialogs/FrmResize.h"

#include "editor/dialogs/SizeBoxes.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pictoly {

FrmResize::FrmResize(QSize current, Messenger& messenger, BusyGate& gate, QWidget* editor)
    : EditorDialog(gate, editor, QStringLiteral("FrmResize"), QStringLiteral("图像尺寸")),
      m_boxes(new SizeBoxes(current, true, messenger, this)) {
  auto* top = new QHBoxLayout;
  top->addWidget(m_boxes, 0, Qt::AlignTop);
  top->addLayout(m_boxes->unitAndRatio());
  layOut(top, m_boxes->widthBox());
}

QSize FrmResize::chosenSize() const {
  return m_boxes->chosenSize();
}

}  // namespace pictoly
