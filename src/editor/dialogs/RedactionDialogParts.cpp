/*
 * Shared pieces for the redaction dialogs. They are a fixed-size pane that draws an image centred
 * on grey, at one image pixel per device pixel, and a slider with a linked spin box. There is also
 * a titled frame that creates the pane, an OK/Cancel box wired to accept and reject, and the
 * window setup of a modal dialog with only a title and close button.
 */
#include "editor/dialogs/RedactionDialogParts.h"

#include "widgets/SliderWithEnds.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pictoly {

RedactionPreviewPane::RedactionPreviewPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Preview"));
  setFixedSize(boxSize());
}

QSize RedactionPreviewPane::boxPixels(const QWidget* widget) {
  // A null widget counts as ratio 1. At ratio 2, each logical pixel of the box becomes two device
  // pixels along each side, giving the pixel size an image needs in order to fill the pane.
  const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
  return (QSizeF(boxSize()) * ratio).toSize();
}

void RedactionPreviewPane::setImage(const QImage& image) {
  // One image pixel to one screen pixel, as in the editor.
  m_image = image;
  // With the ratio set to the screen's, the image's logical size is its pixel size divided by that
  // ratio, so each image pixel covers one device pixel.
  m_image.setDevicePixelRatio(devicePixelRatioF());
  update();
}

void RedactionPreviewPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(160, 160, 160));
  const QSizeF size = m_image.deviceIndependentSize();
  // A smaller image is centred with grey around it, and a larger one is centred with its edges
  // clipped by the pane.
  painter.drawImage(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), m_image);
}

RedactionStrength::RedactionStrength(const Spec& spec, int value, QWidget* parent)
    : QWidget(parent), m_slider(new QSlider(Qt::Horizontal, this)), m_box(new QSpinBox(this)) {
  const QString name = QLatin1StringView(spec.name);
  m_slider->setObjectName(QStringLiteral("Sld") + name);
  m_slider->setRange(spec.low, spec.high);
  // A tenth of the range, at least 1: 2 to 100 gives 9, and 0 to 5 gives 1.
  m_slider->setPageStep(std::max(1, (spec.high - spec.low) / 10));
  m_slider->setValue(value);
  m_slider->setMinimumWidth(200);
  m_box->setObjectName(QStringLiteral("Txt") + name);
  m_box->setRange(spec.low, spec.high);
  // The box takes the slider's value, which the slider has already clamped into range.
  m_box->setValue(m_slider->value());
  auto* caption = new QLabel(spec.caption, this);
  caption->setBuddy(m_slider);

  // The box's valueChanged then calls setValue with the same value, which the slider ignores, so
  // the loop ends and changed is emitted once.
  connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
    m_box->setValue(v);
    emit changed(v);
  });
  // A value typed into the box moves the slider, and changed comes from the slider's handler.
  connect(m_box, &QSpinBox::valueChanged, m_slider, &QSlider::setValue);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(caption, 0, Qt::AlignTop);
  row->addWidget(sliderWithEnds(m_slider, QString::number(spec.low), QString::number(spec.high), this), 1);
  row->addWidget(m_box, 0, Qt::AlignTop);
  row->addWidget(new QLabel(spec.unit, this), 0, Qt::AlignTop);
}

int RedactionStrength::value() const {
  // The slider holds the value; the box only mirrors it.
  return m_slider->value();
}

QWidget* previewFrame(QWidget* parent, RedactionPreviewPane*& pane) {
  auto* frame = new QGroupBox(QStringLiteral("预览"), parent);
  pane = new RedactionPreviewPane(frame);
  (new QVBoxLayout(frame))->addWidget(pane, 0, Qt::AlignCenter);
  return frame;
}

QWidget* okCancelButtons(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("CmdOk"));
  // Enter presses OK.
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CmdCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

void setUpEditorDialog(QDialog& dialog, const QString& objectName, const QString& title) {
  dialog.setObjectName(objectName);
  dialog.setWindowTitle(title);
  // This replaces every window flag, leaving only the title and close button, without minimise,
  // maximise or help buttons.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog.setModal(true);
}

}  // namespace pictoly
