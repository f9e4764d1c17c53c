/*
 * Turns a second start's command line into the protocol's key codes, and rebuilds it one key at a
 * time on the receiving side. encode writes each character as decimal digits followed by a
 * separator. Receiver::onKey gathers digits in m_digits until Next or End arrives. takeCharacter
 * then turns them into one character of m_text, and End hands the whole text out as an Open
 * command.
 */
#include "app/HandoffProtocol.h"

#include "common/Gb18030.h"

namespace pictoly::handoff {
namespace {

constexpr int kWideOffset = 65536;

void appendNumber(QList<int>& codes, int number) {
  for (const QChar c : QString::number(number)) codes.append(c.unicode());
}

// Decimal value of the leading numeric text, 0 when there is none.
int leadingNumber(const QString& digits) {
  // An optional minus followed by digits: "-12x" gives -12. An empty string, a lone "-" or more
  // digits than an int holds all fail toInt and give 0.
  qsizetype end = 0;
  if (end < digits.size() && digits[end] == u'-') ++end;
  while (end < digits.size() && digits[end].isDigit()) ++end;
  bool ok = false;
  const int value = digits.left(end).toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

QList<int> encode(const QString& trimmedCommandLine) {
  // An empty line, as commandLineFromArguments gives for no arguments, sends nothing but
  // BringToFront.
  if (trimmedCommandLine.isEmpty()) return {BringToFront};
  QList<int> codes{Begin};
  const QList<uint> characters = trimmedCommandLine.toUcs4();
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const auto c = static_cast<char32_t>(characters[i]);
    const std::optional<int> narrow = gb18030::cp936Code(c);
    // When cp936Code has no number for a character, for example U+1F600 (128512), it is sent as
    // 128512 + 65536 = 194048.
    appendNumber(codes, narrow ? *narrow : static_cast<int>(c) + kWideOffset);
    codes.append(i + 1 < characters.size() ? Next : End);
  }
  return codes;
}

QString commandLineFromArguments(const QStringList& arguments) {
  QStringList parts;
  for (const QString& a : arguments) {
    const bool needsQuotes = a.contains(u' ') || a.contains(u'\t');
    parts.append(needsQuotes ? u'"' + a + u'"' : a);
  }
  return parts.join(u' ').trimmed();
}

void Receiver::takeCharacter() {
  const int number = leadingNumber(m_digits);
  m_digits.clear();
  std::optional<char32_t> c;
  // Numbers from 65536 to 1179647 are code points shifted by kWideOffset; any other number goes
  // through code page 936.
  if (number >= kWideOffset && number <= kWideOffset + 0x10FFFF)
    c = static_cast<char32_t>(number - kWideOffset);
  else
    c = gb18030::fromCp936Code(number);
  // A failed lookup or a 0 result adds no character, so a stray Next or End with no digits before
  // it leaves the text unchanged.
  if (c && *c != 0) m_text.append(QString::fromUcs4(&*c, 1));
}

Command Receiver::onKey(int code) {
  if (code == Minus || (code >= Digit0 && code <= Digit9)) {
    m_digits.append(QChar(code));
    return {};
  }
  switch (code) {
    case Begin:
      m_text.clear();
      m_digits.clear();
      return {};
    case Next:
      takeCharacter();
      return {};
    case End: {
      takeCharacter();
      // takeCharacter has already cleared the digits; the text is cleared after copying so that a
      // following sequence starts empty even without Begin.
      Command open{Command::Open, m_text};
      m_text.clear();
      return open;
    }
    case BringToFront:
      return {Command::BringToFront, {}};
    case Capture:
      return {Command::Capture, {}};
    case RepeatCapture:
      return {Command::RepeatCapture, {}};
    case Finish:
      return {Command::Exit, {}};
    default:
      return {};
  }
}

}  // namespace pictoly::handoff
