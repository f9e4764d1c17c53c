#include "editor/dialogs/RedactionDialogParts.h"

#include "widgets/NumberBox.h"
#include "widgets/SliderWithEnds.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

namespace pictoly {

RedactionPreviewPane::RedactionPreviewPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Preview"));
  setFixedSize(boxSize());
}

void RedactionPreviewPane::setImage(const QImage& image) {
  m_image = image;
  update();
}

void RedactionPreviewPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(160, 160, 160));
  const QRect target(QPoint((width() - m_image.width()) / 2, (height() - m_image.height()) / 2), m_image.size());
  painter.drawImage(target, m_image);
}

RedactionStrength::RedactionStrength(const Spec& spec, int value, QWidget* parent)
    : QWidget(parent),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_fieldName(QByteArray("Txt") + spec.name),
      m_barName(QByteArray("Bar") + spec.name) {
  m_slider->setObjectName(QStringLiteral("Sld%1").arg(QLatin1StringView(spec.name)));
  m_slider->setRange(spec.low, spec.high);
  m_slider->setPageStep(std::max(1, (spec.high - spec.low) / 10));
  m_slider->setValue(value);
  m_slider->setMinimumWidth(200);
  m_box = new NumberBox({.fieldName = m_fieldName.constData(),
                         .barName = m_barName.constData(),
                         .low = spec.low,
                         .high = [high = spec.high] { return high; },
                         .maxLength = 3,
                         .fieldWidth = 40},
                        this);
  m_box->setValue(m_slider->value());
  auto* caption = new QLabel(spec.caption, this);
  caption->setBuddy(m_slider);

  connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
    if (m_box->value() != v) m_box->setValue(v);
    emit changed(v);
  });
  connect(m_box, &NumberBox::valueEdited, m_slider, &QSlider::setValue);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(caption, 0, Qt::AlignTop);
  row->addWidget(sliderWithEnds(m_slider, QString::number(spec.low), QString::number(spec.high), this), 1);
  row->addWidget(m_box->field(), 0, Qt::AlignTop);
  row->addSpacing(-row->spacing());
  row->addWidget(m_box->bar(), 0, Qt::AlignTop);
  row->addWidget(new QLabel(spec.unit, this), 0, Qt::AlignTop);
}

int RedactionStrength::value() const {
  return m_slider->value();
}

void setUpEditorDialog(QDialog& dialog, const QString& objectName, const QString& title) {
  dialog.setObjectName(objectName);
  dialog.setWindowTitle(title);
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog.setModal(true);
}

}  // namespace pictoly
