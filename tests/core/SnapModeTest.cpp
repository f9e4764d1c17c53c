#include "core/SnapMode.h"

#include <gtest/gtest.h>

using namespace pictoly;

// A stored value names a mode only from 0 to 6, and each mode reads back as its own value.
TEST(SnapMode, StoredValuesMapToModesAndBack) {
  const struct {
    int stored;
    std::optional<SnapMode> mode;
  } cases[] = {{-1, std::nullopt},     {0, SnapMode::WholeScreen}, {2, SnapMode::Region},
               {6, SnapMode::WebPage}, {7, std::nullopt},          {100, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(snapModeOf(c.stored), c.mode) << c.stored;
  int expected = 0;
  for (const SnapMode mode : allSnapModes()) {
    EXPECT_EQ(snapModeValue(mode), expected);
    EXPECT_EQ(snapModeOf(expected), mode);
    ++expected;
  }
  EXPECT_EQ(expected, static_cast<int>(kSnapModeCount));
}
