#include "watermark/AngleText.h"

#include <gtest/gtest.h>

using namespace pictoly::watermark;

namespace {

TEST(AngleTextTest, NormalisesAfterEachChange) {
  struct Case {
    const char* typed;
    const char* shown;
  } const cases[] = {
      {".5", "0.5"},        {"5", "5.00"},      {"5.", "5.00"},  {"-.5", "-0.5"},   {"-5", "-5.00"},
      {"12.3", "12.3"},     {"90.00", "90.00"}, {"95", "90.00"}, {"90.5", "90.00"}, {"-100", "-90.00"},
      {"-90.01", "-90.00"}, {"", ""},           {"-", "-"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(normaliseAngleText(QString::fromLatin1(c.typed)), QLatin1String(c.shown)) << c.typed;
}

TEST(AngleTextTest, TypingTakesDigitsAndALeadingMinus) {
  struct Case {
    const char* text;
    int start;
    int length;
    char key;
    bool accepted;
  } const cases[] = {
      {"5.00", 0, 0, '-', true},                                   // a sign in front
      {"-5.00", 0, 0, '-', false},                                 // only one
      {"5.00", 1, 0, '-', false},                                  // only in front
      {"-5.00", 0, 1, '-', true},                                  // replacing the one there
      {"5.00", 1, 0, '7', true},                                   // before the point: any number of digits
      {"5.00", 4, 0, '1', false},                                  // a third decimal
      {"5.00", 2, 2, '1', true},                                   // replacing the decimals
      {"5.0", 4, 0, '1', true},                                    // a second decimal
      {"5.00", 1, 0, '.', false},                                  // the point comes from the tidying, not the keyboard
      {"5.00", 1, 0, 'e', false},  {"-123.45", 1, 0, '4', false},  // seven characters at most
  };
  for (const Case& c : cases)
    EXPECT_EQ(angleKeyAccepted(QString::fromLatin1(c.text), c.start, c.length, QLatin1Char(c.key)), c.accepted)
        << c.text << " + " << c.key << " at " << c.start;
}

TEST(AngleTextTest, ReadsAndWritesDegrees) {
  EXPECT_EQ(angleFromText(QStringLiteral("-12.5")), -12.5);
  EXPECT_EQ(angleFromText(QStringLiteral("")), 0.0);
  EXPECT_EQ(angleFromText(QStringLiteral("-")), 0.0);
  EXPECT_EQ(angleFromText(QStringLiteral("x")), std::nullopt);
  EXPECT_EQ(angleText(30), QStringLiteral("30.00"));
  EXPECT_EQ(angleText(-0.5), QStringLiteral("-0.50"));
}

}  // namespace
