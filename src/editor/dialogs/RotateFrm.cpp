/*
 * Builds the rotate dialog and keeps its angle controls in step. The bar, in hundredths of a
 * degree, holds the angle that showAngle and accept read. Each user change to the box, bar or
 * slider sets the other two under m_syncing, so their change signals do not echo back, and then
 * the preview is redrawn from a small thumbnail.
 */
#include "editor/dialogs/RotateFrm.h"

#include "editor/dialogs/ColourSwatch.h"
#include "editor/transforms/AngleText.h"
#include "editor/transforms/FreeRotation.h"
#include "widgets/SliderWithEnds.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace pictoly {

namespace {

constexpr QSize kPreviewBox(200, 150);

}  // namespace

RotateFrm::RotateFrm(const QImage& image, const QColor& fill, ColorChooser& colours, BusyGate& gate, QWidget* editor)
    : EditorDialog(gate, editor, QStringLiteral("RotateFrm"), QStringLiteral("旋转图像")),
      m_thumbnail(image.scaled(kPreviewBox, Qt::KeepAspectRatio, Qt::FastTransformation)),
      m_initialFill(fill) {
  m_box = new QLineEdit(QStringLiteral("0.00"), this);
  m_box->setObjectName(QStringLiteral("DegVal"));
  m_box->setMaxLength(kAngleBoxLength);
  m_box->setFixedWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("-180.000")) + 12);
  m_box->installEventFilter(this);
  m_bar = new QScrollBar(Qt::Horizontal, this);
  m_bar->setObjectName(QStringLiteral("HScroll1"));
  // Hundredths of a degree: -18000 to 18000 is -180 to 180. An arrow step is 0.1 degree and a page
  // step is 1 degree.
  m_bar->setRange(-18000, 18000);
  m_bar->setSingleStep(10);
  m_bar->setPageStep(100);
  m_slider = new QSlider(Qt::Horizontal, this);
  m_slider->setObjectName(QStringLiteral("Slider1"));
  m_slider->setRange(-180, 180);
  m_slider->setTickPosition(QSlider::TicksBelow);
  m_slider->setTickInterval(30);
  m_swatch = new ColourSwatch(QStringLiteral("ColorFlat"), fill, colours, this);
  m_preview = new QLabel(this);
  m_preview->setObjectName(QStringLiteral("Preview"));
  m_preview->setFixedSize(kPreviewBox + QSize(4, 4));
  m_preview->setAlignment(Qt::AlignCenter);
  m_preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

  auto* controls = new QGridLayout;
  controls->addWidget(new QLabel(QStringLiteral("图像旋转角度:"), this), 0, 0);
  auto* angleRow = new QHBoxLayout;
  angleRow->addWidget(m_box);
  angleRow->addWidget(new QLabel(QStringLiteral("度"), this));
  angleRow->addStretch();
  controls->addLayout(angleRow, 0, 1);
  controls->addWidget(m_bar, 1, 0, 1, 2);
  controls->addWidget(sliderWithEnds(m_slider, QStringLiteral("-180"), QStringLiteral("180"), this), 2, 0, 1, 2);
  controls->addWidget(new QLabel(QStringLiteral("背景填充颜色:"), this), 3, 0);
  auto* swatchRow = new QHBoxLayout;
  swatchRow->addWidget(m_swatch);
  swatchRow->addStretch();
  controls->addLayout(swatchRow, 3, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(controls);
  top->addWidget(m_preview);
  layOut(top, m_box);

  // textEdited fires only for typing, not for setText, so texts written by barMoved, sliderMoved
  // or the focus-out rule never call boxEdited.
  connect(m_box, &QLineEdit::textEdited, this, &RotateFrm::boxEdited);
  connect(m_bar, &QScrollBar::valueChanged, this, &RotateFrm::barMoved);
  connect(m_slider, &QSlider::valueChanged, this, &RotateFrm::sliderMoved);
  connect(m_swatch, &ColourSwatch::colourChosen, this, &RotateFrm::showAngle);
  showAngle();
}

QColor RotateFrm::fill() const {
  return m_swatch->colour();
}

// Compared as RGB values, so a colour that differs only in alpha counts as unchanged.
bool RotateFrm::fillChanged() const {
  return m_swatch->colour().rgb() != m_initialFill.rgb();
}

bool RotateFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_box && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only characters are filtered: Backspace, Delete, the cursor keys and shortcuts pass.
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const AngleEdit edit{m_box->text(), m_box->cursorPosition(), m_box->selectionStart(),
                           int(m_box->selectedText().size())};
      // Returning true swallows the key, so the box never shows the refused character.
      if (!angleKeyAccepted(edit, text[0])) return true;
    }
  }
  if (watched == m_box && event->type() == QEvent::FocusOut && m_box->text().isEmpty()) {
    m_box->setText(QStringLiteral("0.0"));
  }
  return EditorDialog::eventFilter(watched, event);
}

void RotateFrm::boxEdited() {
  // A text beyond the limits is replaced by its clamped form first, so the angle read and passed
  // to the bar and slider is the clamped one.
  if (angleTextOutOfRange(m_box->text())) m_box->setText(clampedAngleText(m_box->text()));
  const double degrees = angleOfText(m_box->text());
  m_syncing = true;
  m_bar->setValue(angleBarValue(degrees));
  m_slider->setValue(angleSliderValue(degrees));
  m_syncing = false;
  showAngle();
}

void RotateFrm::barMoved(int hundredths) {
  if (m_syncing) return;
  m_syncing = true;
  m_box->setText(angleText(hundredths / 100.0));
  // The slider's change reaches sliderMoved, which returns under m_syncing; otherwise it would set
  // the bar to whole degrees, so 4550 (45.5 degrees) would lose its half degree.
  m_slider->setValue(angleSliderValue(hundredths / 100.0));
  m_syncing = false;
  showAngle();
}

void RotateFrm::sliderMoved(int degrees) {
  if (m_syncing) return;
  m_syncing = true;
  m_box->setText(angleText(degrees));
  // 30 degrees becomes 3000 hundredths; barMoved ignores the bar's change because m_syncing is
  // set.
  m_bar->setValue(degrees * 100);
  m_syncing = false;
  showAngle();
}

// OK follows the angle; the preview is drawn again for the angle and the fill.
void RotateFrm::showAngle() {
  okButton()->setEnabled(m_bar->value() != 0);
  // The mask clears the fill's alpha byte and keeps its red, green and blue.
  const QImage turned = rotatedFree(m_thumbnail, m_bar->value() / 100.0, fill().rgb() & 0xffffffu, Sampling::Nearest);
  m_previewImage = turned.scaled(kPreviewBox, Qt::KeepAspectRatio, Qt::FastTransformation);
  m_preview->setPixmap(QPixmap::fromImage(m_previewImage));
}

void RotateFrm::accept() {
  // Refuses to close at 0 however accept is reached, so angle() is non-zero after an accepted
  // dialog and stays 0 otherwise.
  if (m_bar->value() == 0) return;
  // Read from the bar, so the result is in hundredths whatever the box shows.
  m_result = m_bar->value() / 100.0;
  EditorDialog::accept();
}

}  // namespace pictoly
