/*
 * Asks for a new canvas size and where the picture sits on it, and makes OK confirm before a
 * shrink. SizeBoxes holds the width and height and gives the chosen size. Nine radio buttons in a
 * 3×3 grid give the anchor. accept() compares the chosen size with the size given at construction
 * and only lets an enlargement, or a confirmed shrink, reach EditorDialog::accept.
 */
#include "editor/dialogs/FrmCanvas.h"

#include "editor/dialogs/SizeBoxes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pictoly {

FrmCanvas::FrmCanvas(QSize current, Messenger& messenger, std::function<bool(const QString&, const QString&)> ask,
                     BusyGate& gate, QWidget* editor)
    : EditorDialog(gate, editor, QStringLiteral("FrmCanvas"), QStringLiteral("画布尺寸")),
      m_current(current),
      m_ask(std::move(ask)),
      m_boxes(new SizeBoxes(current, false, messenger, this)) {
  auto* places = new QGroupBox(QStringLiteral("定位"), this);
  auto* grid = new QGridLayout(places);
  auto* group = new QButtonGroup(this);
  // Index i goes to row i / 3, column i % 3, so 0 is top-left, 4 the centre and 5 row 1, column 2.
  // The same number is the button's id, its name suffix and its slot in m_anchors.
  for (int i = 0; i < 9; ++i) {
    auto* option = new QRadioButton(places);
    option->setObjectName(QStringLiteral("PPST%1").arg(i));
    group->addButton(option, i);
    grid->addWidget(option, i / 3, i % 3, Qt::AlignCenter);
    m_anchors.at(size_t(i)) = option;
  }
  m_anchors[4]->setChecked(true);

  auto* left = new QVBoxLayout;
  left->addWidget(m_boxes);
  left->addLayout(m_boxes->unitAndRatio());
  left->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addWidget(places);
  layOut(top, m_boxes->widthBox());
}

QSize FrmCanvas::chosenSize() const {
  return m_boxes->chosenSize();
}

int FrmCanvas::anchor() const {
  for (int i = 0; i < 9; ++i)
    if (m_anchors.at(size_t(i))->isChecked()) return i;
  // Reached only if no button is checked, and the centre then stands.
  return 4;
}

void FrmCanvas::accept() {
  const QSize size = chosenSize();
  // An unchanged size closes as Cancel, so the caller gets Rejected and does nothing.
  if (size == m_current) {
    reject();
    return;
  }
  // One smaller side is enough: 800×600 to 1000×500 still asks. A No returns without closing, so
  // another size can be entered.
  if ((size.width() < m_current.width() || size.height() < m_current.height()) &&
      !m_ask(QStringLiteral("画布尺寸"),
             QStringLiteral("新画布尺寸小于当前画布尺寸，将进行一些裁切，是否确定要继续？"))) {
    return;
  }
  EditorDialog::accept();
}

}  // namespace pictoly
