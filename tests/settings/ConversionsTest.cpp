/*
 * Checks the parsers in pictoly::conversions that turn text into optional values, and the writers
 * that turn values back into text. In each table row an input string sits next to the result it
 * should give, and an empty optional means the text is rejected. The failing input is streamed
 * into each message. The whole-number table passes one string to all three widths, so each row
 * shows where rounding and range checks differ between 32-bit, 16-bit and byte.
 */
#include "settings/Conversions.h"

#include <gtest/gtest.h>

using namespace pictoly;
using namespace pictoly::conversions;

namespace {

struct BoolCase {
  const char* text;
  std::optional<bool> expected;
};

// Booleans are true and false in any letter case, or a number that is nonzero for true ("2.5") and
// zero for false ("0.0"). Other words, and numbers followed by letters, give no value.
TEST(Conversions, Booleans) {
  const BoolCase cases[] = {
      {"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"fAlSe", false}, {"-1", true}, {"1", true},
      {"0", false},   {"2.5", true},  {"0.0", false}, {"yes", {}},      {"Truth", {}},    {"", {}},     {"1x", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(toBool(c.text), c.expected) << c.text;
}

struct WholeCase {
  const char* text;
  std::optional<qint32> int32;
  std::optional<qint16> int16;
  std::optional<quint8> byte;
};

// Halves round to even: "2.5" gives 2, "3.5" gives 4 and "-2.5" gives -2, while "2.6" gives 3. The
// range check comes after rounding, so "255.4" fits a byte but "255.5" becomes 256 and does not.
// Exponents are read, but inf, nan, separators and trailing letters are not.
TEST(Conversions, WholeNumbersRoundHalvesToEvenAndCheckRange) {
  const WholeCase cases[] = {
      {"6", 6, 6, 6},
      {"-9000", -9000, -9000, {}},
      {"2.5", 2, 2, 2},
      {"3.5", 4, 4, 4},
      {"-2.5", -2, -2, {}},
      {"2.6", 3, 3, 3},
      {"+7", 7, 7, 7},
      {"255.4", 255, 255, 255},
      {"255.5", 256, 256, {}},
      {"32767.5", 32768, {}, {}},
      {"-32768", -32768, -32768, {}},
      {"2147483647", 2147483647, {}, {}},
      {"2147483648", {}, {}, {}},
      {"1e3", 1000, 1000, {}},
      {"abc", {}, {}, {}},
      {"12abc", {}, {}, {}},
      {"", {}, {}, {}},
      {"inf", {}, {}, {}},
      {"nan", {}, {}, {}},
      {"1,000", {}, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toInt32(c.text), c.int32) << c.text;
    EXPECT_EQ(toInt16(c.text), c.int16) << c.text;
    EXPECT_EQ(toByte(c.text), c.byte) << c.text;
  }
}

// Only a point separates decimals, so "12,5" gives no value instead of 12.5 or 12.
TEST(Conversions, RealsUseAPointAndRejectTheRest) {
  EXPECT_EQ(toReal("42"), 42.0);
  EXPECT_EQ(toReal("-12.25"), -12.25);
  EXPECT_EQ(toReal(".5"), 0.5);
  EXPECT_EQ(toReal("12,5"), std::nullopt);
  EXPECT_EQ(toReal("x"), std::nullopt);
}

TEST(Conversions, WriteFormsReadBackAsTheSameValue) {
  EXPECT_EQ(boolText(true), "True");
  EXPECT_EQ(boolText(false), "False");
  EXPECT_EQ(intText(-9000), "-9000");
  EXPECT_EQ(realText(50), "50");
  EXPECT_EQ(realText(12.5), "12.5");
  // The loop compares for exact equality, so realText must write enough digits for 0.1 and
  // 123456.789 to read back unchanged.
  for (const double v : {0.1, 42.0, -90.0, 1e-7, 123456.789}) EXPECT_EQ(toReal(realText(v)), v) << v;
}

}  // namespace
