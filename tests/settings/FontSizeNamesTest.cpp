/*
 * Tests pictoly::fontsizes, which converts between size names and point sizes. fromText reads a
 * name or a number under a cap, text turns points back into a name when one matches or into the
 * number otherwise, and choices lists what the user is offered.
 */
#include "settings/FontSizeNames.h"

#include <gtest/gtest.h>

using namespace pictoly::fontsizes;

namespace {

// A number above the cap is clamped to it: "150" gives 100 under cap 100 but stays 150 under cap
// 500. Zero, negatives and unknown text give no value. Sizes without a name, such as 11.5, are
// shown as numbers.
TEST(FontSizeNamesTest, NamesAndNumbersBothWaysUnderEachCap) {
  // The watermark caps sizes at 100 points, the text tool at 500.
  struct Case {
    const char* text;
    double cap;
    std::optional<double> points;
  } const cases[] = {
      {"初号", 100, 42},   {"小初", 100, 36}, {"五号", 500, 10.5}, {"八号", 100, 5},  {"72", 100, 72},
      {"10.5", 100, 10.5}, {"150", 100, 100}, {"100", 100, 100},   {"150", 500, 150}, {"600", 500, 500},
      {"500", 500, 500},   {"abc", 500, {}},  {"", 100, {}},       {"0", 500, {}},    {"-5", 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fromText(QString::fromUtf8(c.text), c.cap), c.points) << c.text << " cap " << c.cap;

  struct Shown {
    double points;
    const char* text;
  } const shown[] = {{42, "初号"}, {36, "小初"}, {10.5, "五号"}, {15, "小三"},
                     {13, "13"},   {100, "100"}, {11.5, "11.5"}, {500, "500"}};
  for (const Shown& s : shown) EXPECT_EQ(text(s.points), QString::fromUtf8(s.text)) << s.points;
}

// There are 15 names at indexes 0 to 14, ending with 八号, then 21 numbers from "5" to "72". 小初 is
// read by fromText but is not offered in the list.
TEST(FontSizeNamesTest, ListOffersNamesThenNumbersWithoutXiaoChu) {
  const QStringList list = choices();
  ASSERT_EQ(list.size(), 36);
  EXPECT_EQ(list.first(), QStringLiteral("初号"));
  EXPECT_EQ(list.at(14), QStringLiteral("八号"));
  EXPECT_EQ(list.at(15), QStringLiteral("5"));
  EXPECT_EQ(list.last(), QStringLiteral("72"));
  EXPECT_FALSE(list.contains(QStringLiteral("小初")));
}

}  // namespace
