/*
 * Asks for an outline's width, colour and place. A NumberBox gives the width, kept within 1 to
 * kMaxOutline both when it is shown and when it is read. A ColourSwatch gives the colour. Three
 * radio buttons give the place: 0 inside, 1 centred, 2 outside. Without a selection only place 0
 * can be chosen.
 */
#include "editor/dialogs/FrmSide.h"

#include "editor/dialogs/ColourSwatch.h"
#include "widgets/NumberBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace pictoly {

namespace {

// Upper width bound, used by the field's range, the start value and outlineWidth alike.
constexpr int kMaxOutline = 250;

}  // namespace

FrmSide::FrmSide(const Start& start, ColorChooser& colours, BusyGate& gate, QWidget* editor)
    : EditorDialog(gate, editor, QStringLiteral("FrmSide"), QStringLiteral("描边")) {
  m_width = new NumberBox({.fieldName = "txt_sidewidth",
                           .barName = "UpDown1",
                           .low = 1,
                           .high = [] { return kMaxOutline; },
                           .maxLength = 3,
                           .correction = NumberBox::Correction::AtOnce,
                           .fieldWidth = 48},
                          this);
  // A stored width out of range is brought in: 0 shows as 1, 300 as 250.
  m_width->setValue(std::clamp(start.width, 1, kMaxOutline));
  m_swatch = new ColourSwatch(QStringLiteral("ColorSide"), start.colour, colours, this);

  auto* widthRow = new QHBoxLayout;
  widthRow->addWidget(m_width->field());
  widthRow->addWidget(m_width->bar());
  widthRow->addWidget(new QLabel(QStringLiteral("像素"), this));
  widthRow->addStretch();
  auto* widthLabel = new QLabel(QStringLiteral("宽度(&W):"), this);
  widthLabel->setBuddy(m_width->field());
  auto* swatchRow = new QHBoxLayout;
  swatchRow->addWidget(m_swatch);
  swatchRow->addStretch();
  auto* form = new QFormLayout;
  form->addRow(widthLabel, widthRow);
  form->addRow(QStringLiteral("颜色:"), swatchRow);

  auto* places = new QGroupBox(QStringLiteral("位置"), this);
  auto* placeLayout = new QVBoxLayout(places);
  const QString texts[] = {QStringLiteral("内部(&I)"), QStringLiteral("居中(&C)"), QStringLiteral("居外(&O)")};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(texts[i], places);
    option->setObjectName(QStringLiteral("OptSide%1").arg(i));
    placeLayout->addWidget(option);
    m_places.at(size_t(i)) = option;
  }
  // With no selection the start is forced to 0, because places 1 and 2 are disabled just below.
  // With one, a stored place out of range is clamped, for example 5 to 2.
  const int place = start.selection ? std::clamp(start.place, 0, 2) : 0;
  m_places.at(size_t(place))->setChecked(true);
  // Only the two options beyond the first depend on the selection, so option 0 is always
  // available.
  m_places[1]->setEnabled(start.selection);
  m_places[2]->setEnabled(start.selection);

  auto* top = new QHBoxLayout;
  top->addLayout(form);
  top->addSpacing(16);
  top->addWidget(places);
  layOut(top, m_width->field());
}

int FrmSide::outlineWidth() const {
  // Clamped again on reading, so whatever the field holds, the caller gets 1 to 250.
  return std::clamp(m_width->value(), 1, kMaxOutline);
}

int FrmSide::place() const {
  for (int i = 0; i < 3; ++i)
    if (m_places.at(size_t(i))->isChecked()) return i;
  // If no button is checked, the place falls back to inside.
  return 0;
}

QColor FrmSide::colour() const {
  return m_swatch->colour();
}

}  // namespace pictoly
