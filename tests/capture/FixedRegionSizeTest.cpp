#include "capture/FixedRegionSize.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

struct SideCase {
  const char* typed;
  int extent;
  int value;
  const char* shown;
};

TEST(FixedRegionSize, TypedValuesStayWithinTheDesktop) {
  const SideCase cases[] = {
      {"25", 3840, 25, "25"},       {"0", 3840, 1, "1"},
      {"", 3840, 1, "1"},           {"3840", 3840, 3840, "3840"},
      {"3841", 3840, 3840, "3840"}, {"007", 1080, 7, "007"},  // a valid value is left as typed
      {"00", 1080, 1, "1"},         {"99999999999999999999999", 1080, 1080, "1080"},
  };
  for (const SideCase& c : cases) {
    const FixedRegionSide side = checkFixedRegionSide(QString::fromLatin1(c.typed), c.extent);
    EXPECT_EQ(side.value, c.value) << c.typed;
    EXPECT_EQ(side.text, QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(side.textChanged, side.text != QString::fromLatin1(c.typed)) << c.typed;
    // The bar runs reversed over the desktop extent.
    EXPECT_EQ(side.scrollMaximum, c.extent);
    EXPECT_EQ(side.scrollPosition, c.extent - c.value) << c.typed;
  }
}

TEST(FixedRegionSize, ScrollBarRoundTrips) {
  const FixedRegionSide side = checkFixedRegionSide(QStringLiteral("300"), 1920);
  EXPECT_EQ(fixedRegionTextFromScroll(side.scrollMaximum, side.scrollPosition), QStringLiteral("300"));
  // The top of the reversed bar is the whole desktop, its end is 0, which the check turns into 1.
  EXPECT_EQ(fixedRegionTextFromScroll(1920, 0), QStringLiteral("1920"));
  EXPECT_EQ(checkFixedRegionSide(fixedRegionTextFromScroll(1920, 1920), 1920).value, 1);
}

TEST(FixedRegionSize, AcceptsOnlyDigitsAndBackspace) {
  for (QChar c : QStringLiteral("0123456789\b")) EXPECT_TRUE(isFixedRegionKey(c)) << int(c.unicode());
  for (QChar c : QStringLiteral("-+ .a٣")) EXPECT_FALSE(isFixedRegionKey(c)) << int(c.unicode());
}

}  // namespace
