/*
 * Keeps a digits-only line edit and a reversed scroll bar in step for one bounded whole number.
 * check is the single rule every path goes through. In AtOnce mode every text change passes
 * through onTextChanged, which rewrites a wrong text (coming back into itself), then moves the bar
 * and reports. In SelectCorrected mode only user edits and bar moves are checked, by showChecked,
 * which sets both widgets under signal blockers and reports when asked. Both widgets are children
 * of the parent widget, not of the NumberBox.
 */
#include "widgets/NumberBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace pictoly {

NumberBox::NumberBox(Spec spec, QWidget* parent)
    : QObject(parent),
      m_spec(std::move(spec)),
      m_field(new QLineEdit(parent)),
      m_bar(new QScrollBar(Qt::Vertical, parent)) {
  m_field->setObjectName(QLatin1StringView(m_spec.fieldName));
  m_bar->setObjectName(QLatin1StringView(m_spec.barName));
  if (!m_spec.hint.isEmpty()) {
    m_field->setStatusTip(m_spec.hint);
    m_bar->setStatusTip(m_spec.hint);
  }
  if (m_spec.fieldWidth > 0) {
    m_field->setFixedWidth(m_spec.fieldWidth);
    m_bar->setFixedHeight(m_field->sizeHint().height());
  }
  m_field->setMaxLength(m_spec.maxLength);
  // No minus sign can be typed, so text never stands for a negative number.
  m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
  if (m_spec.correction == Correction::AtOnce) {
    // The bar holds the negated value: its upper end is the largest number.
    m_bar->setRange(-std::max(m_spec.low, high()), -m_spec.low);
    connect(m_field, &QLineEdit::textChanged, this, &NumberBox::onTextChanged);
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
      // Setting the text fires textChanged, so onTextChanged moves the bar to `low` as well.
      if (m_field->text().isEmpty()) m_field->setText(QString::number(m_spec.low));
    });
  } else {
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { showChecked(text, true); });
  }
  connect(m_bar, &QScrollBar::valueChanged, this, &NumberBox::onBarMoved);
}

NumberBox::Checked NumberBox::check(const QString& text, int low, int high) {
  // A high below low collapses the range to low.
  high = std::max(low, high);
  bool ok = false;
  const qint64 typed = text.toLongLong(&ok);
  // Only digits reach here, so a failed conversion is either empty or too long for any limit.
  const bool tooLong = !ok && !text.isEmpty();
  Checked checked;
  // With low 1 and high 100: "250" gives 100 and "" gives 1, both corrected; "007" gives 7 and is
  // not corrected, so its text stays as typed.
  checked.value = tooLong ? high : static_cast<int>(std::clamp<qint64>(ok ? typed : low, low, high));
  checked.corrected = tooLong || !ok || typed != checked.value;
  checked.text = checked.corrected ? QString::number(checked.value) : text;
  return checked;
}

int NumberBox::high() const {
  return m_spec.high();
}

int NumberBox::value() const {
  return check(m_field->text(), m_spec.low, high()).value;
}

void NumberBox::setValue(int value) {
  if (m_spec.correction == Correction::AtOnce) {
    // Blocks only this object's valueEdited; the field's textChanged still runs onTextChanged,
    // which moves the bar.
    const QSignalBlocker block(this);
    m_field->setText(QString::number(std::clamp(value, m_spec.low, std::max(m_spec.low, high()))));
  } else {
    showChecked(QString::number(value), false);
  }
}

void NumberBox::recheck() {
  // In AtOnce mode showChecked only sets the text, and onTextChanged then moves the bar and
  // reports.
  if (check(m_field->text(), m_spec.low, high()).corrected) showChecked(m_field->text(), true);
}

void NumberBox::onTextChanged(const QString& text) {
  const Checked checked = check(text, m_spec.low, high());
  // An empty text is left as it is, so the user can clear the box while typing; it counts as `low`
  // meanwhile.
  if (!text.isEmpty() && checked.corrected) {
    m_field->setText(checked.text);  // comes back here with the corrected text
    return;
  }
  {
    // Without the blocker, setValue would call onBarMoved and write the text again.
    const QSignalBlocker block(m_bar);
    m_bar->setRange(-std::max(m_spec.low, high()), -m_spec.low);
    m_bar->setValue(-checked.value);
  }
  emit valueEdited(checked.value);
}

void NumberBox::onBarMoved(int position) {
  // Example: position -42 shows 42; in SelectCorrected mode with maximum 100, position 58 also
  // shows 42.
  if (m_spec.correction == Correction::AtOnce)
    m_field->setText(QString::number(-position));
  else
    showChecked(QString::number(m_bar->maximum() - position), true);
}

void NumberBox::showChecked(const QString& text, bool report) {
  const Checked checked = check(text, m_spec.low, high());
  if (m_spec.correction == Correction::AtOnce) {
    m_field->setText(checked.text);
    return;
  }
  {
    const QSignalBlocker blockField(m_field);
    const QSignalBlocker blockBar(m_bar);
    // Leaving an unchanged text alone keeps the user's cursor where it is.
    if (m_field->text() != checked.text) {
      m_field->setText(checked.text);
      // The selection lets the next digit typed replace the corrected number.
      if (checked.corrected) m_field->selectAll();
    }
    m_bar->setRange(0, std::max(m_spec.low, high()));
    m_bar->setValue(m_bar->maximum() - checked.value);
  }
  if (report) emit valueEdited(checked.value);
}

}  // namespace pictoly
