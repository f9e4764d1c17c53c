/*
 * Keeps a digit-only line edit and a scroll bar in step. Every text change goes through
 * onTextEdited, which clamps the value, moves the bar with its signals blocked and emits
 * valueEdited. Bar moves write the field text and so take the same path.
 */
#include "output/NumberBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>

namespace pictoly {

NumberBox::NumberBox(QLineEdit* field, QScrollBar* bar, int low, int high, int maxLength, QObject* parent)
    : QObject(parent), m_field(field), m_bar(bar), m_low(low), m_high(high) {
  m_field->setMaxLength(maxLength);
  m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
  // The bar holds the negated value: its upper end is the largest number.
  m_bar->setRange(-high, -low);
  connect(m_field, &QLineEdit::textChanged, this, &NumberBox::onTextEdited);
  connect(m_field, &QLineEdit::editingFinished, this, [this] {
    // Setting the text fires textChanged, so an emptied box also emits valueEdited(low).
    if (m_field->text().isEmpty()) m_field->setText(QString::number(m_low));
  });
  connect(m_bar, &QScrollBar::valueChanged, this, [this](int negated) { m_field->setText(QString::number(-negated)); });
}

// Empty or non-numeric text counts as low. Parsing as 64-bit lets long digit strings clamp instead
// of overflowing: "250" with 0..100 gives 100.
int NumberBox::valueOfText(const QString& text, int low, int high) {
  bool ok = false;
  const qint64 number = text.toLongLong(&ok);
  if (!ok) return low;
  return static_cast<int>(std::clamp<qint64>(number, low, high));
}

int NumberBox::value() const {
  return valueOfText(m_field->text(), m_low, m_high);
}

void NumberBox::setValue(int value) {
  // This blocks only this object's signals, so valueEdited stays silent while the field's
  // textChanged still moves the bar.
  const QSignalBlocker block(this);
  m_field->setText(QString::number(std::clamp(value, m_low, m_high)));
}

void NumberBox::onTextEdited(const QString& text) {
  const int value = valueOfText(text, m_low, m_high);
  bool ok = false;
  const qint64 typed = text.toLongLong(&ok);
  // Empty text skips the correction and goes straight to the bar as low. "150" with high 100 is
  // rewritten to "100", and that re-entrant call emits.
  if (!text.isEmpty() && (!ok || typed < m_low || typed > m_high)) {
    m_field->setText(QString::number(value));  // comes back here with the corrected text
    return;
  }
  {
    // Blocked so the bar's valueChanged does not write the field again.
    const QSignalBlocker block(m_bar);
    m_bar->setValue(-value);
  }
  emit valueEdited(value);
}

}  // namespace pictoly
