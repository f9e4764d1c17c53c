/*
 * Converts and checks the image-size box text between pixels and centimetres. parseSize accepts
 * only digits, plus at most one point for centimetres. formatSize shows whole pixels, or
 * centimetres to two places without trailing zeros. The limit, range, message, proportional and
 * final-pixel helpers all build on these two.
 */
#include "editor/transforms/SizeUnits.h"

#include <algorithm>
#include <cmath>

namespace pictoly {

namespace {

bool digitsWithPoints(const QString& text, int allowedPoints) {
  int points = 0;
  int digits = 0;
  for (const QChar c : text) {
    if (c == u'.') {
      if (++points > allowedPoints) return false;
    } else if (c >= u'0' && c <= u'9') {
      ++digits;
    } else {
      return false;
    }
  }
  // Empty text, or text of points only, has no digits and is rejected.
  return digits > 0;
}

}  // namespace

SizeLimits sizeLimits(int currentPixels, SizeUnit unit) {
  const int side = std::max(currentPixels, 1);
  // Pixel limits run from 1 up to the side times kPixelsPerCentimetre, capped at kMaxSizePixels; a
  // current side below 1 counts as 1.
  if (unit == SizeUnit::Pixels) return {1, double(std::min(kPixelsPerCentimetre * side, kMaxSizePixels))};
  return {1.0 / kPixelsPerCentimetre, std::min(double(side), kMaxSizeCentimetres)};
}

QString formatSize(double value, SizeUnit unit) {
  if (unit == SizeUnit::Pixels) return QString::number(std::llround(value));
  // E.g. 2.504 shows as 2.5 and 3 as 3, once trailing zeros and a bare point are trimmed.
  QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

std::optional<double> parseSize(const QString& text, SizeUnit unit) {
  if (!digitsWithPoints(text, unit == SizeUnit::Pixels ? 0 : 1)) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString convertSizeText(const QString& text, SizeUnit from, SizeUnit to) {
  const std::optional<double> value = parseSize(text, from);
  // Unparsable text, and a change to the same unit, leave the text as typed.
  if (!value || from == to) return text;
  return formatSize(to == SizeUnit::Pixels ? *value * kPixelsPerCentimetre : *value / kPixelsPerCentimetre, to);
}

bool sizeTextAcceptable(const QString& text, const SizeLimits& limits, SizeUnit unit) {
  const std::optional<double> value = parseSize(text, unit);
  // Compared at the precision the box shows, so 0.04 is not below 1 / 25.
  return value && std::round(*value * 100) >= std::round(limits.low * 100) &&
         std::round(*value * 100) <= std::round(limits.high * 100);
}

QString sizeRangeMessage(const SizeLimits& limits, SizeUnit unit) {
  return QStringLiteral("要求输入 ") + formatSize(limits.low, unit) + QStringLiteral(" 和 ") +
         formatSize(limits.high, unit) + QStringLiteral(" 之间的") +
         (unit == SizeUnit::Centimetres ? QStringLiteral("数值") : QStringLiteral("整数")) + QStringLiteral("。");
}

QString proportionalSizeText(const QString& typed, int typedSidePixels, int otherSidePixels, SizeUnit unit) {
  const std::optional<double> value = parseSize(typed, unit);
  // A typed side below 1 pixel gives empty text instead of dividing by it.
  if (!value || typedSidePixels < 1) return {};
  // E.g. 100 typed for a 200-pixel side, with a 300-pixel other side, gives 150.
  return formatSize(*value * otherSidePixels / typedSidePixels, unit);
}

int pixelsOnOk(const QString& text, SizeUnit unit) {
  const std::optional<double> value = parseSize(text, unit);
  // Unparsable text falls back to 1 pixel in either unit; in centimetres the fallback is one
  // pixel's worth.
  if (unit == SizeUnit::Pixels) return value ? int(std::min<double>(*value, kMaxSizePixels)) : 1;
  const double cm = value ? std::min(*value, kMaxSizeCentimetres) : 1.0 / kPixelsPerCentimetre;
  return int(std::lround(cm * kPixelsPerCentimetre));
}

}  // namespace pictoly
