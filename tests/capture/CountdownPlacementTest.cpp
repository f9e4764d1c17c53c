/*
 * Checks where the countdown window goes on a screen scaled by 15. A remembered position is kept
 * only while more than half the window stays on screen; otherwise the window goes to the corner. A
 * drop is clamped so that half the window stays on screen.
 */
#include "capture/CountdownPlacement.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {
const QSize kScreen(1920 * 15, 1080 * 15);
const QSize kWindow(120 * 15, 100 * 15);
// Window's right edge sits 30 in from the screen's right, and its bottom edge 480 up from the
// screen's bottom.
const QPoint kCorner(1920 * 15 - 120 * 15 - 30, 1080 * 15 - 100 * 15 - 480);
}  // namespace

// Half the window is 900 by 750. An x of -899 is kept and -900 is not; a y of 16200 - 751 is kept
// and 16200 - 750 is not.
TEST(CountdownPlacement, RememberedPositionOnlyWhenHalfOnScreen) {
  const struct {
    const char* name;
    QPoint remembered;
    QPoint expected;
  } cases[] = {
      {"never placed", {kNotPlaced, kNotPlaced}, kCorner},
      {"inside", {3000, 4000}, {3000, 4000}},
      {"half off the left edge", {-899, 100}, {-899, 100}},
      {"more than half off the left edge", {-900, 100}, kCorner},
      {"more than half off the bottom", {100, 1080 * 15 - 750}, kCorner},
      {"just inside the bottom", {100, 1080 * 15 - 751}, {100, 1080 * 15 - 751}},
  };
  for (const auto& c : cases) EXPECT_EQ(countdownPosition(c.remembered, kScreen, kWindow), c.expected) << c.name;
}

TEST(CountdownPlacement, DropKeepsHalfTheWindowOnScreen) {
  // The left and top limits go 15 further than half the window, at -915 and -765, while the right
  // and bottom limits sit exactly at half.
  EXPECT_EQ(clampCountdownDrop({-5000, -5000}, kScreen, kWindow), QPoint(-900 - 15, -750 - 15));
  EXPECT_EQ(clampCountdownDrop({99999, 99999}, kScreen, kWindow), QPoint(1920 * 15 - 900, 1080 * 15 - 750));
  EXPECT_EQ(clampCountdownDrop({1500, 1500}, kScreen, kWindow), QPoint(1500, 1500));
}
