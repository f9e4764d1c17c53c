/*
 * Builds the width and height boxes with their unit and ratio controls, and checks what is typed.
 * The box texts are in the current unit: switching units converts both texts, and typing in one
 * box rewrites the other while the ratio is kept. Leaving a box that holds an unacceptable text
 * queues a check, which shows the warning and hands the focus back. unitAndRatio() is left for the
 * owner to place.
 */
#include "editor/dialogs/SizeBoxes.h"

#include "core/Messenger.h"
#include "core/ProductInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pictoly {

namespace {

constexpr int kBoxLength = 5;

QLineEdit* sizeBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(kBoxLength);
  // Wide enough for six digits plus 12 pixels, one digit more than the five characters the box
  // allows.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  return box;
}

}  // namespace

SizeBoxes::SizeBoxes(QSize current, bool withRatio, Messenger& messenger, QWidget* parent)
    : QWidget(parent), m_current(current.expandedTo(QSize(1, 1))), m_messenger(messenger) {
  m_width = sizeBox(QStringLiteral("pWidth"), this);
  m_height = sizeBox(QStringLiteral("pHeight"), this);
  auto* boxes = new QFormLayout;
  boxes->addRow(QStringLiteral("宽度(&W):"), m_width);
  boxes->addRow(QStringLiteral("高度(&H):"), m_height);

  auto* units = new QGroupBox(QStringLiteral("单位"), this);
  m_pixels = new QRadioButton(QStringLiteral("像素(&P)"), units);
  m_pixels->setObjectName(QStringLiteral("OptPixels"));
  m_centimetres = new QRadioButton(QStringLiteral("厘米(&M)"), units);
  m_centimetres->setObjectName(QStringLiteral("OptCentimetres"));
  m_pixels->setChecked(true);
  auto* unitLayout = new QHBoxLayout(units);
  unitLayout->addWidget(m_pixels);
  unitLayout->addWidget(m_centimetres);

  auto* side = new QVBoxLayout;
  side->addWidget(units);
  if (withRatio) {
    m_ratio = new QCheckBox(QStringLiteral("约束图像的宽高比例"), this);
    m_ratio->setObjectName(QStringLiteral("ChkRatio"));
    m_ratio->setChecked(true);
    side->addWidget(m_ratio);
    connect(m_ratio, &QCheckBox::toggled, this, [this](bool on) {
      // Turning the ratio back on drops what was typed and shows the current size again, which has
      // the picture's ratio.
      if (on) showCurrentSize();
    });
  }
  // This layout is not added to this widget; the owner places it through unitAndRatio().
  m_side = side;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(boxes);

  // Checking one button unchecks the other in the group, and only the one turned on converts.
  connect(m_pixels, &QRadioButton::toggled, this, [this](bool on) {
    if (on) switchUnit(SizeUnit::Pixels);
  });
  connect(m_centimetres, &QRadioButton::toggled, this, [this](bool on) {
    if (on) switchUnit(SizeUnit::Centimetres);
  });
  for (QLineEdit* box : {m_width, m_height}) {
    box->installEventFilter(this);
    // textEdited fires only for typing, so the setText on the other box in keepRatio does not call
    // keepRatio back.
    connect(box, &QLineEdit::textEdited, this, [this, box] { keepRatio(box); });
  }
  showCurrentSize();
}

SizeUnit SizeBoxes::unit() const {
  return m_unit;
}

int SizeBoxes::sideOf(const QLineEdit* box) const {
  return box == m_width ? m_current.width() : m_current.height();
}

void SizeBoxes::showCurrentSize() {
  m_width->setText(convertSizeText(QString::number(m_current.width()), SizeUnit::Pixels, m_unit));
  m_height->setText(convertSizeText(QString::number(m_current.height()), SizeUnit::Pixels, m_unit));
}

void SizeBoxes::switchUnit(SizeUnit to) {
  if (to == m_unit) return;
  // Both texts are converted from the old unit before m_unit changes, because convertSizeText
  // needs the old unit.
  m_width->setText(convertSizeText(m_width->text(), m_unit, to));
  m_height->setText(convertSizeText(m_height->text(), m_unit, to));
  m_unit = to;
}

void SizeBoxes::keepRatio(QLineEdit* typed) {
  if (!m_ratio || !m_ratio->isChecked()) return;
  QLineEdit* other = typed == m_width ? m_height : m_width;
  const QString text = proportionalSizeText(typed->text(), sideOf(typed), sideOf(other), m_unit);
  // An empty result leaves the other box as it was.
  if (!text.isEmpty()) other->setText(text);
}

QSize SizeBoxes::chosenSize() const {
  return {pixelsOnOk(m_width->text(), m_unit), pixelsOnOk(m_height->text(), m_unit)};
}

bool SizeBoxes::warnIfRejected(QLineEdit* box) {
  const SizeLimits limits = sizeLimits(sideOf(box), m_unit);
  if (sizeTextAcceptable(box->text(), limits, m_unit)) return false;
  // Taking the focus back is no leaving of the other box.
  m_warning = true;
  m_messenger.show(MessageIcon::Warning, applicationName(), sizeRangeMessage(limits, m_unit));
  box->setFocus(Qt::OtherFocusReason);
  // The rejected text is selected so that the next key replaces it.
  box->selectAll();
  m_warning = false;
  return true;
}

bool SizeBoxes::rejectsText() {
  // The || stops at the first rejected box, width before height, so only one warning shows at a
  // time.
  return warnIfRejected(m_width) || warnIfRejected(m_height);
}

void SizeBoxes::checkLeftBox() {
  // Cleared first so that a later focus-out can queue its own check. The check is skipped when the
  // widget is hidden, a warning is up, or the box has the focus again.
  QLineEdit* box = std::exchange(m_pendingCheck, nullptr);
  if (box && isVisible() && !m_warning && !box->hasFocus()) warnIfRejected(box);
}

bool SizeBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !m_warning) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving the dialog or pressing Cancel is not leaving the box for another control.
    const QWidget* next = QApplication::focusWidget();
    const auto* cancel = qobject_cast<const QPushButton*>(next);
    const bool toCancel = cancel && cancel->objectName() == QStringLiteral("CmdCancel");
    // A popup taking the focus does not count as leaving the box either.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !toCancel && isVisible()) {
      // Checked once the focus has moved on, so that the box can take it back; one check waits at a time.
      if (!m_pendingCheck) {
        m_pendingCheck = static_cast<QLineEdit*>(watched);
        QMetaObject::invokeMethod(this, &SizeBoxes::checkLeftBox, Qt::QueuedConnection);
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace pictoly
