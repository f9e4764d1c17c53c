/*
 * Tests the pure rules behind the resize and free-rotation dialogs. The size rules are checked
 * through their plain inputs and outputs: the limits for each unit, converting a typed value
 * between pixels and centimetres, what a box accepts, the range message, keeping the ratio, and
 * the pixel count used on OK. The angle rules cover which keystrokes the box takes and how the
 * text, scroll bar and slider values follow from an angle. No widgets are built.
 */
#include "editor/transforms/AngleText.h"
#include "editor/transforms/SizeUnits.h"

#include <gtest/gtest.h>

#include <vector>

namespace pictoly {
namespace {

TEST(SizeUnits, LimitsFormatsAndConversions) {
  // The upper limit depends on the first argument: 100 gives 2500 pixels, while 800 gives 5000.
  EXPECT_EQ(sizeLimits(100, SizeUnit::Pixels).high, 2500);
  EXPECT_EQ(sizeLimits(800, SizeUnit::Pixels).high, 5000);
  // Centimetre limits also depend on it: 150 gives 150 and 800 gives 200.
  EXPECT_EQ(sizeLimits(150, SizeUnit::Centimetres).high, 150);
  EXPECT_EQ(sizeLimits(800, SizeUnit::Centimetres).high, 200);
  struct Case {
    QString text;
    SizeUnit from;
    SizeUnit to;
    QString expected;
  };
  // The cases imply 25 pixels per centimetre, e.g. 800 / 25 = 32 and 4 * 25 = 100. Trailing zeros
  // are dropped, so 810 gives "32.4". Text that is not a number comes back unchanged.
  const std::vector<Case> cases = {
      {"800", SizeUnit::Pixels, SizeUnit::Centimetres, "32"},
      {"810", SizeUnit::Pixels, SizeUnit::Centimetres, "32.4"},
      {"813", SizeUnit::Pixels, SizeUnit::Centimetres, "32.52"},
      {"1", SizeUnit::Pixels, SizeUnit::Centimetres, "0.04"},
      {"12", SizeUnit::Pixels, SizeUnit::Centimetres, "0.48"},
      {"4", SizeUnit::Centimetres, SizeUnit::Pixels, "100"},
      {"0.5", SizeUnit::Centimetres, SizeUnit::Pixels, "13"},  // 12.5 rounds up
      {".5", SizeUnit::Centimetres, SizeUnit::Pixels, "13"},
      {"abc", SizeUnit::Centimetres, SizeUnit::Pixels, "abc"},
  };
  // The streamed text names the failing case, since one loop checks every row.
  for (const Case& c : cases) EXPECT_EQ(convertSizeText(c.text, c.from, c.to), c.expected) << c.text.toStdString();
}

// Pixels take only whole numbers from 1 up to the limit, so "0", "-3", "1.5" and "12a" fail.
// Centimetres take decimals from 0.04, which is one pixel at 25 per centimetre, up to 200. A
// leading point as in ".5" is allowed, but a lone "." and a second point are not.
TEST(SizeUnits, WhatABoxAccepts) {
  const SizeLimits px = sizeLimits(800, SizeUnit::Pixels);
  const SizeLimits cm = sizeLimits(800, SizeUnit::Centimetres);
  struct Case {
    QString text;
    SizeUnit unit;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"1", SizeUnit::Pixels, true},           {"5000", SizeUnit::Pixels, true},
      {"5001", SizeUnit::Pixels, false},       {"0", SizeUnit::Pixels, false},
      {"", SizeUnit::Pixels, false},           {"12a", SizeUnit::Pixels, false},
      {"1.5", SizeUnit::Pixels, false},        {"-3", SizeUnit::Pixels, false},
      {"0.04", SizeUnit::Centimetres, true},   {"0.03", SizeUnit::Centimetres, false},
      {"200", SizeUnit::Centimetres, true},    {"200.01", SizeUnit::Centimetres, false},
      {"1.2.3", SizeUnit::Centimetres, false}, {".5", SizeUnit::Centimetres, true},
      {".", SizeUnit::Centimetres, false},
  };
  // Each row is checked against the limits of its own unit, both built for a size of 800.
  for (const Case& c : cases)
    EXPECT_EQ(sizeTextAcceptable(c.text, c.unit == SizeUnit::Pixels ? px : cm, c.unit), c.accepted)
        << c.text.toStdString();
}

TEST(SizeUnits, TheRangeMessage) {
  // Pixel ranges ask for integers with the whole-number bounds. The centimetre range asks for a
  // numeric value and starts at 0.04.
  EXPECT_EQ(sizeRangeMessage(sizeLimits(800, SizeUnit::Pixels), SizeUnit::Pixels),
            QStringLiteral("要求输入 1 和 5000 之间的整数。"));
  EXPECT_EQ(sizeRangeMessage(sizeLimits(100, SizeUnit::Pixels), SizeUnit::Pixels),
            QStringLiteral("要求输入 1 和 2500 之间的整数。"));
  EXPECT_EQ(sizeRangeMessage(sizeLimits(800, SizeUnit::Centimetres), SizeUnit::Centimetres),
            QStringLiteral("要求输入 0.04 和 200 之间的数值。"));
}

TEST(SizeUnits, RatioAndOk) {
  // The second side keeps the ratio of the two sizes: 400 * 600 / 800 = 300 pixels, and 10 * 600 /
  // 800 = 7.5 cm. Empty text gives empty text.
  EXPECT_EQ(proportionalSizeText("400", 800, 600, SizeUnit::Pixels), "300");
  EXPECT_EQ(proportionalSizeText("10", 800, 600, SizeUnit::Centimetres), "7.5");
  EXPECT_EQ(proportionalSizeText("", 800, 600, SizeUnit::Pixels), "");
  struct Case {
    QString text;
    SizeUnit unit;
    int pixels;
  };
  // OK turns the text into pixels: 4 cm gives 100 and 2 cm gives 50. 250 cm would be 6250 but is
  // held at 5000, as is 7000 px. Empty text gives 1 in either unit.
  const std::vector<Case> cases = {
      {"4", SizeUnit::Centimetres, 100},    {"2", SizeUnit::Centimetres, 50}, {"", SizeUnit::Centimetres, 1},
      {"250", SizeUnit::Centimetres, 5000}, {"7000", SizeUnit::Pixels, 5000}, {"", SizeUnit::Pixels, 1},
      {"640", SizeUnit::Pixels, 640},
  };
  for (const Case& c : cases) EXPECT_EQ(pixelsOnOk(c.text, c.unit), c.pixels) << c.text.toStdString();
}

// An edit holds the current text plus the numbers that place the key. The rows show that a minus
// is taken only at the start and only once, unless the whole text is being replaced. A third
// decimal is refused, but a digit before the point is not. Letters, "+" and a point after "12" are
// refused.
TEST(AngleText, KeysTheBoxTakes) {
  struct Case {
    AngleEdit edit;
    QChar key;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {{"", 0}, u'5', true},         {{"12", 2}, u'3', true},   {{"", 0}, u'-', true},
      {{"5", 0}, u'-', true},        {{"5", 1}, u'-', false},    // only at the start
      {{"-5", 0}, u'-', false},                                  // only one
      {{"-5", 0, 0, 2}, u'-', true},                             // replacing the whole text
      {{"1.25", 4}, u'3', false},                                // a third decimal
      {{"1.2", 3}, u'5', true},      {{"1.25", 0}, u'3', true},  // before the point
      {{"12", 2}, u'a', false},      {{"12", 2}, u'.', false},  {{"12", 2}, u'+', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(angleKeyAccepted(c.edit, c.key), c.accepted)
        << c.edit.text.toStdString() << " + " << QString(c.key).toStdString();
}

TEST(AngleText, ValuesOfTheThreeControls) {
  // Typed angles are held to -180..180, while empty text and a lone minus read as 0.
  EXPECT_EQ(angleOfText("200"), 180);
  EXPECT_EQ(angleOfText("-200"), -180);
  EXPECT_EQ(angleOfText(""), 0);
  EXPECT_EQ(angleOfText("-"), 0);
  EXPECT_EQ(angleOfText("12.34"), 12.34);
  EXPECT_TRUE(angleTextOutOfRange("200"));
  EXPECT_FALSE(angleTextOutOfRange("180"));
  EXPECT_EQ(clampedAngleText("200"), "180");
  EXPECT_EQ(clampedAngleText("-181"), "-180");
  // The text always shows two decimals. The bar value is the angle in hundredths, 12.34 giving
  // 1234. The slider rounds to whole degrees, so 12.5 gives 13 and -0.4 gives 0.
  EXPECT_EQ(angleText(30), "30.00");
  EXPECT_EQ(angleText(-0.1), "-0.10");
  EXPECT_EQ(angleBarValue(12.34), 1234);
  EXPECT_EQ(angleBarValue(-12.34), -1234);
  EXPECT_EQ(angleSliderValue(12.5), 13);
  EXPECT_EQ(angleSliderValue(-0.4), 0);
}

}  // namespace
}  // namespace pictoly
