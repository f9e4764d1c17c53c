/*
 * Converts stored setting texts to typed values and back. Every numeric parse goes through toReal;
 * whole-number types then round halves to even and check the type's range in toWhole, and toBool
 * falls back to toReal for numbers.
 */
#include "settings/Conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pictoly::conversions {
namespace {

template <typename Int>
std::optional<Int> toWhole(const QString& text) {
  // Example: "3.5" parses as 3.5, rounds to 4.
  const auto real = toReal(text);
  if (!real) return std::nullopt;
  const double rounded = roundHalfToEven(*real);
  // The range check happens on the double before the cast, since casting an out-of-range double to
  // an integer is undefined; for quint8, "255.4" gives 255 and "256" gives nothing.
  if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::nullopt;
  }
  return static_cast<Int>(rounded);
}

}  // namespace

double roundHalfToEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction < 0.5) return lower;
  if (fraction > 0.5) return lower + 1;
  // Exact halves go to the even neighbour: 2.5 has lower 2, even, so 2; −2.5 has lower −3, whose
  // fmod is −1, so −2.
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<double> toReal(const QString& text) {
  QByteArray bytes = text.trimmed().toLatin1();
  // std::from_chars does not accept a leading '+', so it is dropped first.
  if (bytes.startsWith('+')) bytes.remove(0, 1);
  if (bytes.isEmpty()) return std::nullopt;
  double value = 0;
  const char* end = bytes.constData() + bytes.size();
  const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value, std::chars_format::general);
  // ptr != end rejects trailing text such as "12abc"; isfinite rejects the "inf" and "nan" that
  // from_chars accepts.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> toBool(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  const auto number = toReal(trimmed);
  if (!number) return std::nullopt;
  // "0.0" is false, "-1" true.
  return *number != 0;
}

std::optional<qint16> toInt16(const QString& text) {
  return toWhole<qint16>(text);
}
std::optional<qint32> toInt32(const QString& text) {
  return toWhole<qint32>(text);
}
std::optional<quint8> toByte(const QString& text) {
  return toWhole<quint8>(text);
}

QString boolText(bool value) {
  return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString intText(qint64 value) {
  return QString::number(value);
}

QString realText(double value) {
  // Up to 15 significant digits.
  return QString::number(value, 'g', 15);
}

}  // namespace pictoly::conversions
