/*
 * Pairs a digits-only line edit with a vertical scroll bar for one fixed-region side, both checked
 * through checkFixedRegionSide against the current limit. Typing or scrolling runs check with
 * reporting on: it rewrites the field and bar from the checked result and emits valueEdited. show
 * runs the same check without emitting. recheck runs it only when the current text would be
 * corrected.
 */
#include "pages/RangeBox.h"

#include "capture/FixedRegionSize.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>

namespace pictoly {

namespace {

constexpr int kFieldWidth = 52;

}  // namespace

RangeBox::RangeBox(const char* fieldName, const char* barName, const QString& hint, std::function<int()> limit,
                   int maxLength, QWidget* parent)
    : QObject(parent),
      m_field(new QLineEdit(parent)),
      m_bar(new QScrollBar(Qt::Vertical, parent)),
      m_limit(std::move(limit)) {
  m_field->setObjectName(QLatin1StringView(fieldName));
  m_field->setStatusTip(hint);
  m_field->setFixedWidth(kFieldWidth);
  m_bar->setObjectName(QLatin1StringView(barName));
  m_bar->setStatusTip(hint);
  m_bar->setFixedHeight(m_field->sizeHint().height());
  m_field->setMaxLength(maxLength);
  // Only digits can be typed and an empty field is accepted; setMaxLength caps how many.
  m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
  connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { check(text, true); });
  connect(m_bar, &QScrollBar::valueChanged, this,
          [this](int position) { check(fixedRegionTextFromScroll(m_bar->maximum(), position), true); });
}

int RangeBox::value() const {
  // The limit is read on every call, so the value reflects the limit at the moment of asking.
  return checkFixedRegionSide(m_field->text(), m_limit()).value;
}

void RangeBox::show(int value) {
  check(QString::number(value), false);
}

void RangeBox::recheck() {
  // Nothing is rewritten or emitted when the current text already passes the check.
  if (checkFixedRegionSide(m_field->text(), m_limit()).textChanged) check(m_field->text(), true);
}

void RangeBox::check(const QString& text, bool report) {
  const FixedRegionSide side = checkFixedRegionSide(text, m_limit());
  {
    // Blocking both keeps the bar's valueChanged, fired by the updates below, from re-entering
    // check.
    const QSignalBlocker blockField(m_field);
    const QSignalBlocker blockBar(m_bar);
    if (m_field->text() != side.text) {
      m_field->setText(side.text);
      // Selecting corrected text lets the user's next keystroke replace it.
      if (side.textChanged) m_field->selectAll();
    }
    // The range is set before the value, so the position is not clamped to the old maximum.
    m_bar->setRange(0, side.scrollMaximum);
    m_bar->setValue(side.scrollPosition);
  }
  // Emitted after the blockers are gone, carrying the checked value rather than the raw text.
  if (report) emit valueEdited(side.value);
}

}  // namespace pictoly
