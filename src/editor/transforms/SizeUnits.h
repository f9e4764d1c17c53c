#pragma once

#include <QString>
#include <optional>

namespace pictoly {

// The units of the size dialogs: pixels, or centimetres at a fixed 25 pixels each.
enum class SizeUnit { Pixels, Centimetres };
inline constexpr int kPixelsPerCentimetre = 25;
inline constexpr int kMaxSizePixels = 5000;
inline constexpr double kMaxSizeCentimetres = 200;

struct SizeLimits {
  double low = 1;
  double high = 1;
};

// What a box for one side of `currentPixels` accepts: up to 25 times the side, and never above 5000
// pixels (200 cm); at least one pixel (0.04 cm).
SizeLimits sizeLimits(int currentPixels, SizeUnit unit);

// A value as its box shows it: centimetres with up to two decimals and no bare point ("12.5", "0.04"),
// pixels as a whole number.
QString formatSize(double value, SizeUnit unit);

// The number a box holds: digits only in pixels, digits and at most one point in centimetres; nothing
// for an empty or malformed text.
std::optional<double> parseSize(const QString& text, SizeUnit unit);

// A box's text after switching units: the value converted and formatted; a text that is no number stays.
QString convertSizeText(const QString& text, SizeUnit from, SizeUnit to);

// Whether a box may be left with this text.
bool sizeTextAcceptable(const QString& text, const SizeLimits& limits, SizeUnit unit);

// The warning shown when a box is left with a text it does not accept.
QString sizeRangeMessage(const SizeLimits& limits, SizeUnit unit);

// The other side's text while the ratio is kept: typed * other / typedSide in the same unit.
QString proportionalSizeText(const QString& typed, int typedSidePixels, int otherSidePixels, SizeUnit unit);

// The pixels a box stands for on OK: above the top limit it takes the top (5000 px, 200 cm), empty the
// smallest (1 px, 0.04 cm); centimetres become pixels rounded to nearest.
int pixelsOnOk(const QString& text, SizeUnit unit);

}  // namespace pictoly
