/*
 * Keeps the watermark angle box's text in shape. angleKeyAccepted filters each typed character,
 * normaliseAngleText rewrites the text after a change until no rule applies, and angleFromText and
 * angleText convert between text and degrees.
 */
#include "watermark/AngleText.h"

#include <optional>

namespace pictoly::watermark {
namespace {

constexpr int kMaxDecimals = 2;

bool isLoneSign(const QString& text) {
  return text.isEmpty() || text == QStringLiteral("-");
}

QString normaliseOnce(const QString& text) {
  if (isLoneSign(text)) return text;
  if (const std::optional<double> value = angleFromText(text)) {
    // Out-of-range values are clamped to "90" or "-90" without decimals; the next pass of the loop
    // adds ".00".
    if (*value > kMaxAngle) return QStringLiteral("90");
    if (*value < -kMaxAngle) return QStringLiteral("-90");
  }
  // Each call applies at most one rewrite, the first one that matches.
  if (text.startsWith(QLatin1Char('.'))) return QLatin1Char('0') + text;
  if (text.startsWith(QStringLiteral("-."))) return QStringLiteral("-0") + text.mid(1);
  if (!text.contains(QLatin1Char('.'))) return text + QStringLiteral(".00");
  if (text.endsWith(QLatin1Char('.'))) return text + QStringLiteral("00");
  return text;
}

}  // namespace

bool angleKeyAccepted(const QString& text, int selectionStart, int selectionLength, QChar key) {
  const QString kept = QString(text).remove(selectionStart, selectionLength);
  // A minus is taken only at position 0 and only when the text left after the selection has none.
  if (key == QLatin1Char('-')) return selectionStart == 0 && !kept.contains(QLatin1Char('-'));
  // isDigit also accepts digits of other scripts, so anything outside ASCII is refused.
  if (!key.isDigit() || key.unicode() > 0x7F) return false;
  if (kept.size() >= kAngleMaxLength) return false;
  const qsizetype point = kept.indexOf(QLatin1Char('.'));
  // Digits before the point always go in (within the length cap); after it only while fewer than
  // two decimals remain. Example: "12.5" with the cursor at the end has 1 decimal and accepts,
  // while "12.50" has 2 and refuses.
  if (point < 0 || selectionStart <= point) return true;
  return kept.size() - point - 1 < kMaxDecimals;
}

QString normaliseAngleText(const QString& text) {
  QString current = text;
  // Each rule's result may call for another ("95" -> "90" -> "90.00").
  for (QString next = normaliseOnce(current); next != current; next = normaliseOnce(current)) current = next;
  return current;
}

std::optional<double> angleFromText(const QString& text) {
  if (isLoneSign(text)) return 0.0;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString angleText(double degrees) {
  return QString::number(degrees, 'f', kMaxDecimals);
}

}  // namespace pictoly::watermark
