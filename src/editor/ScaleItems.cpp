/*
 * Both functions read one table of exact fractions indexed by menu item, so the enabled check and
 * the computed size always agree. enableScaleItems tests the scaled sides in integer arithmetic,
 * and scaledSize applies the same factor, rounding down by integer division.
 */
#include "editor/ScaleItems.h"

namespace pictoly {

namespace {

// The factors as fractions, so that floor and the limits are exact: 0.33 is 33/100, not a binary fraction.
struct Factor {
  qint64 numerator;
  qint64 denominator;
};
constexpr std::array<Factor, kScaleItemCount> kFactors{{{4, 1}, {3, 1}, {2, 1}, {1, 1}, {3, 4}, {1, 2}, {33, 100}}};

constexpr qint64 kLargestSide = 5000;

}  // namespace

std::array<bool, kScaleItemCount> enableScaleItems(QSize size) {
  std::array<bool, kScaleItemCount> enabled{};
  for (int item = 0; item < kScaleItemCount; ++item) {
    if (item == kScaleSeparator) continue;
    const Factor f = kFactors[item];
    const qint64 w = size.width() * f.numerator;
    const qint64 h = size.height() * f.numerator;
    // Enlargements need side × factor ≤ 5000, so 1250 at 400 % gives 5000 and is enabled, while
    // 1251 gives 5004 and is not. Reductions and 100 % need side × factor ≥ 1, so 33 % of a
    // 3-pixel side (0.99) is disabled.
    enabled[item] = f.numerator > f.denominator ? w <= kLargestSide * f.denominator && h <= kLargestSide * f.denominator
                                                : w >= f.denominator && h >= f.denominator;
  }
  return enabled;
}

QSize scaledSize(QSize size, int item) {
  const Factor f = kFactors.at(item);
  return {static_cast<int>(size.width() * f.numerator / f.denominator),
          static_cast<int>(size.height() * f.numerator / f.denominator)};
}

}  // namespace pictoly
