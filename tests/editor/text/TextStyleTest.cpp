/*
 * Tests the shadowOffset thresholds and readTextStyle reading from Settings backed by a
 * ConfigStore in a temporary folder. The fixture loads the settings in SetUp, so each test starts
 * from the defaults and writes keys with the Settings setters before reading the style.
 */
#include "editor/text/TextStyle.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace pictoly {
namespace {

struct ShadowCase {
  double points;
  int offset;
};

TEST(TextStyle, ShadowOffsetFollowsTheSizeThresholds) {
  // Thresholds at 16, 36, 72, 100 and 200 points, each tested just below and at the value: 15.9
  // gives 1 but 16 gives 2, and 199 gives 6 but 200 gives 8.
  const ShadowCase cases[] = {{5, 1},  {12, 1}, {15.9, 1}, {16, 2},  {35.5, 2}, {36, 3}, {71, 3},
                              {72, 4}, {99, 4}, {100, 6},  {199, 6}, {200, 8},  {500, 8}};
  for (const ShadowCase& c : cases) EXPECT_EQ(shadowOffset(c.points), c.offset) << c.points << " points";
}

class TextStyleSettings : public ::testing::Test {
 protected:
  void SetUp() override { settings.loadAtStartup(); }
  QTemporaryDir dir;
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
};

TEST_F(TextStyleSettings, DefaultsAreTwelvePointSongCentredInTheMiddle) {
  const TextStyle style = readTextStyle(settings);
  EXPECT_EQ(style, TextStyle{});
  EXPECT_EQ(style.fontName, QStringLiteral("宋体"));
  EXPECT_EQ(textFont(style).pixelSize(), 16);  // 12 points at 96 dots per inch
}

// Only the eight keys come from the settings; the text colour and opaqueBackground come from base.
// Align 1 reads as Right and valign 0 as Top, and 10.5 points at 96 dots per inch is 10.5 * 96 /
// 72 = 14 pixels.
TEST_F(TextStyleSettings, ReadsTheEightKeysAndKeepsTheColoursGiven) {
  settings.setText(keys::FontName, QStringLiteral("黑体"));
  settings.setReal(keys::FontSize, 10.5);
  settings.setBool(keys::FontBold, true);
  settings.setBool(keys::FontItalic, true);
  settings.setBool(keys::FontUnderline, true);
  settings.setBool(keys::FontShadow, true);
  settings.setInt(keys::FontAlign, 1);
  settings.setInt(keys::FontVAlign, 0);
  TextStyle base;
  base.textColor = Qt::red;
  base.opaqueBackground = true;
  const TextStyle style = readTextStyle(settings, base);
  EXPECT_EQ(style.fontName, QStringLiteral("黑体"));
  EXPECT_DOUBLE_EQ(style.pointSize, 10.5);
  EXPECT_TRUE(style.bold && style.italic && style.underline && style.shadow);
  EXPECT_EQ(style.align, TextAlign::Right);
  EXPECT_EQ(style.valign, TextVAlign::Top);
  EXPECT_EQ(style.textColor, QColor(Qt::red));
  EXPECT_TRUE(style.opaqueBackground);
  const QFont font = textFont(style);
  EXPECT_EQ(font.pixelSize(), 14);
  EXPECT_TRUE(font.bold() && font.italic() && font.underline());
}

struct BadValue {
  const char* what;
  double size;
  int align;
  int valign;
  double expectedSize;
};

// Sizes above 500 read as 500, and zero or negative sizes as 12. Align or valign outside 0 to 2
// read as 2. The cases share one fixture, each overwriting all three keys.
TEST_F(TextStyleSettings, ValuesOutOfRangeReadAsLimitOrDefault) {
  const BadValue cases[] = {
      {"too big", 600, 2, 2, 500}, {"zero", 0, 5, -1, 12}, {"negative", -3, -1, 3, 12}, {"in range", 48, 0, 1, 48}};
  for (const BadValue& c : cases) {
    settings.setReal(keys::FontSize, c.size);
    settings.setInt(keys::FontAlign, c.align);
    settings.setInt(keys::FontVAlign, c.valign);
    const TextStyle style = readTextStyle(settings);
    EXPECT_DOUBLE_EQ(style.pointSize, c.expectedSize) << c.what;
    const int align = c.align >= 0 && c.align <= 2 ? c.align : 2;
    const int valign = c.valign >= 0 && c.valign <= 2 ? c.valign : 2;
    EXPECT_EQ(static_cast<int>(style.align), align) << c.what;
    EXPECT_EQ(static_cast<int>(style.valign), valign) << c.what;
  }
}

}  // namespace
}  // namespace pictoly
