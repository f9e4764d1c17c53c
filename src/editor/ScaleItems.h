#pragma once

#include <QSize>
#include <array>

namespace pictoly {

// The image-size menu: 400 %, 300 %, 200 %, a separator, 75 %, 50 %, 33 %.
inline constexpr int kScaleItemCount = 7;
inline constexpr int kScaleSeparator = 3;
// The menu item of the `choice`-th scale command (0 to 5), past the separator.
inline constexpr int scaleItemOfChoice(int choice) {
  return choice < kScaleSeparator ? choice : choice + 1;
}

// Which items may be chosen for an image of `size`: an enlargement while both sides stay within 5000
// pixels, a reduction while both stay at least 1. The separator is never enabled.
std::array<bool, kScaleItemCount> enableScaleItems(QSize size);

// The new size of item `item`: each side times the factor, rounded down (33 % of 100 x 100 is 33 x 33).
QSize scaledSize(QSize size, int item);

}  // namespace pictoly
