/*
 * Pure helpers behind the rotation angle box: a key filter judged on the text as it would read
 * after the keystroke, parsing with clamping, two-place formatting, and scaling degrees to the bar
 * and the slider.
 */
#include "editor/transforms/AngleText.h"

#include <algorithm>
#include <cmath>

namespace pictoly {

bool angleKeyAccepted(const AngleEdit& edit, QChar typed) {
  QString after = edit.text;
  // A selection is replaced by the typed character, so the check runs on the text with it removed
  // and the caret at its start.
  int at = edit.cursor;
  if (edit.selectionLength > 0) {
    after.remove(edit.selectionStart, edit.selectionLength);
    at = edit.selectionStart;
  }
  if (typed == u'-') return at == 0 && !after.contains(u'-');
  if (typed < u'0' || typed > u'9') return false;
  after.insert(at, typed);
  const qsizetype point = after.indexOf(u'.');
  // E.g. typing 5 at the end of 12.34 gives 12.345, with three digits after the point, so it is
  // rejected.
  return point < 0 || after.size() - point - 1 <= 2;
}

double angleOfText(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return 0;
  return std::clamp(value, -180.0, 180.0);
}

QString angleText(double degrees) {
  return QString::number(degrees, 'f', 2);
}

bool angleTextOutOfRange(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && (value > 180 || value < -180);
}

QString clampedAngleText(const QString& text) {
  return angleOfText(text) > 0 ? QStringLiteral("180") : QStringLiteral("-180");
}

int angleBarValue(double degrees) {
  return int(std::lround(degrees * 100));
}

int angleSliderValue(double degrees) {
  return int(std::lround(degrees));
}

}  // namespace pictoly
