/*
 * Checks the watermark's layout functions against hand-worked numbers: where a picture sits in
 * each of nine positions, where a turned text line and its clip go, how the stamp time is
 * formatted and measured, and how points and preview sizes become pixels. Parameterised suites
 * name each case from its name field, and the looped tests tag every expectation with its input.
 */
#include "watermark/WatermarkLayout.h"

#include <gtest/gtest.h>
#include <QDateTime>

using namespace pictoly::watermark;

namespace {

// One grid cell: positions 0 to 8 run row by row from the top left, and expected is the picture's
// top left corner.
struct PositionCase {
  const char* name;
  int position;
  QSize image;
  QSize picture;
  QPoint expected;
};

class PicturePositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PicturePositionTest, PlacesThePictureWithTheMargin) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(picturePosition(c.position, c.image, c.picture), c.expected);
}

// With a 12-pixel margin, x is 12, (1000 - 100) / 2 = 450 or 1000 - 100 - 12 = 888. A picture
// larger than the image goes negative, e.g. 1000 - 1200 - 12 = -212, and positions outside 0 to 8
// fall back to the top left.
INSTANTIATE_TEST_SUITE_P(Grid, PicturePositionTest,
                         ::testing::Values(PositionCase{"TopLeft", 0, {1000, 800}, {100, 50}, {12, 12}},
                                           PositionCase{"TopCentre", 1, {1000, 800}, {100, 50}, {450, 12}},
                                           PositionCase{"TopRight", 2, {1000, 800}, {100, 50}, {888, 12}},
                                           PositionCase{"MiddleLeft", 3, {1000, 800}, {100, 50}, {12, 375}},
                                           PositionCase{"Centre", 4, {1000, 800}, {100, 50}, {450, 375}},
                                           PositionCase{"MiddleRight", 5, {1000, 800}, {100, 50}, {888, 375}},
                                           PositionCase{"BottomLeft", 6, {1000, 800}, {100, 50}, {12, 738}},
                                           PositionCase{"BottomCentre", 7, {1000, 800}, {100, 50}, {450, 738}},
                                           PositionCase{"BottomRight", 8, {1000, 800}, {100, 50}, {888, 738}},
                                           // Halves round to the even neighbour: 450.5 -> 450, 375.5 -> 376.
                                           PositionCase{"CentreHalves", 4, {1001, 801}, {100, 50}, {450, 376}},
                                           PositionCase{"LargerCentred", 4, {1000, 800}, {1200, 1000}, {-100, -100}},
                                           PositionCase{
                                               "LargerBottomRight", 8, {1000, 800}, {1200, 1000}, {-212, -212}},
                                           PositionCase{"BelowRange", -1, {1000, 800}, {100, 50}, {12, 12}},
                                           PositionCase{"AboveRange", 9, {1000, 800}, {100, 50}, {12, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  double angle;
  QRect clip;
  QPoint origin;
};

class TextPlacementTest : public ::testing::TestWithParam<TextCase> {};

// A 100 x 40 line on a 1000 x 800 image.
TEST_P(TextPlacementTest, TakesTheBoxOfItsTurn) {
  const TextCase& c = GetParam();
  const TextPlacement placement = placeText(QSize(1000, 800), QSize(100, 40), c.angle);
  EXPECT_EQ(placement.clip, c.clip);
  EXPECT_EQ(placement.origin, c.origin);
  EXPECT_EQ(placement.clockwise, c.angle);
}

// Level origin: x = (1000 - 100) / 2 = 450, y = 800 / 2 - 40 / 4 = 390.
INSTANTIATE_TEST_SUITE_P(Angles, TextPlacementTest,
                         ::testing::Values(
                             // Centred, its top a quarter of its height above the middle line.
                             TextCase{"Level", 0, QRect(QPoint(450, 0), QPoint(1049, 819)), {450, 390}},
                             // Turned counter-clockwise: the first formula, the line rising from (480, 450).
                             TextCase{"CounterClockwise", -90, QRect(QPoint(480, 0), QPoint(979, 939)), {480, 450}},
                             // Turned clockwise: the second formula, the line falling from (520, 350).
                             TextCase{"Clockwise", 90, QRect(QPoint(-9930, 350), QPoint(11069, 849)), {520, 350}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StampTimeTest, FormatsEachTypeWithTwoDigitFields) {
  // Month, day, hour and minute each have one digit here, so each must be zero-padded; the seconds
  // are dropped.
  const QDateTime morning(QDate(2024, 3, 7), QTime(9, 5, 59));
  const QDateTime night(QDate(2024, 12, 31), QTime(23, 0));
  struct Case {
    int type;
    QDateTime time;
    // Types 0, 1 and 2 give date and time, date alone and time alone; nullopt means no format for
    // that type.
    std::optional<QString> expected;
  } const cases[] = {
      {0, morning, QStringLiteral("2024/03/07 09:05")},
      {1, morning, QStringLiteral("2024/03/07")},
      {2, morning, QStringLiteral("09:05")},
      {0, night, QStringLiteral("2024/12/31 23:00")},
      {3, morning, std::nullopt},
      {-1, morning, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(formatStampTime(c.type, c.time), c.expected) << "type " << c.type;
}

TEST(StampWidthUnitsTest, CountsDoubleByteCharactersTwice) {
  struct Case {
    QString text;
    // Two double-byte characters (2 x 2) plus five single-byte ones make 9.
    int units;
  } const cases[] = {
      {QStringLiteral("09:05"), 5},
      {QStringLiteral("2024/03/07 09:05"), 16},
      {QStringLiteral("上午09:05"), 9},
      {QStringLiteral(""), 0},
      // Not in code page 936 at all: one unit, as the single replacement character it becomes.
      {QStringLiteral("\U0001F600"), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(stampWidthUnits(c.text), c.units) << c.text.toStdString();
}

TEST(ClassicStampTest, StartsFifteenPixelsAUnitLeftOfTheCorner) {
  // x is units times pixels per unit plus 10: 5 x 15 + 10 = 85, 16 x 15 + 10 = 250; y is 23
  // whatever the text.
  EXPECT_EQ(classicStampOrigin(QSize(1920, 1080), 5, 15), QPoint(1920 - 85, 1080 - 23));
  EXPECT_EQ(classicStampOrigin(QSize(1920, 1080), 16, 15), QPoint(1920 - 250, 1080 - 23));
  // At 120 dots per inch (12 twips a pixel) a unit is 18.75 pixels: 93.75 rounds to 94.
  EXPECT_EQ(classicStampOrigin(QSize(1920, 1080), 5, 12), QPoint(1920 - 104, 1080 - 23));
}

TEST(HighContrastStampTest, DateAndTimeMovesLeftWhileTheBoxKeepsItsRightEdge) {
  const QSize image(1000, 800);
  const QSize text(150, 20);
  // Type 0 starts 10 further left, at 815. The box starts 5 left of the text but always ends at x0
  // + 161 = 986.
  const int x0 = 1000 - 150 - 25;
  for (int type : {0, 1, 2}) {
    const HighContrastStampPlacement placement = placeHighContrastStamp(image, text, type);
    const int x = type == 0 ? x0 - 10 : x0;
    EXPECT_EQ(placement.origin, QPoint(x, 770)) << "type " << type;
    EXPECT_EQ(placement.box, QRect(QPoint(x - 5, 769), QPoint(x0 + 150 + 11, 792))) << "type " << type;
  }
}

TEST(EmPixelsTest, RoundsPointsToPixelsHalvesToEven) {
  // Pixels are points x 20 / twips per pixel: 42 x 20 / 15 = 56; the third argument scales that,
  // 56 x 20 / 81 = 13.8, giving 14.
  EXPECT_EQ(emPixels(42, 15), 56);
  EXPECT_EQ(emPixels(15, 15), 20);
  EXPECT_EQ(emPixels(10.5, 15), 14);
  EXPECT_EQ(emPixels(9.375, 15), 12);   // 12.5
  EXPECT_EQ(emPixels(10.125, 15), 14);  // 13.5
  EXPECT_EQ(emPixels(42, 15, 20.0 / 81.0), 14);
}

TEST(PreviewPictureSizeTest, ScalesByTwentyEightyFirstsAndFitsThePage) {
  const QSize page(284, 213);
  // 81 x 162 x 20/81 is exactly 20 x 40; a 2 x 2 picture would be 0.49 but comes out 1 x 1.
  EXPECT_EQ(previewPictureSize(QSize(81, 162), page), QSize(20, 40));
  EXPECT_EQ(previewPictureSize(QSize(2, 2), page), QSize(1, 1));
  // Scaled, 4000 x 400 overflows the 284-wide page, so it shrinks to the page width keeping its
  // ratio; the tall case does the same against the height.
  const QSize wide = previewPictureSize(QSize(4000, 400), page);
  EXPECT_EQ(wide.width(), 284);
  EXPECT_NEAR(wide.height(), 28.4, 1);
  const QSize tall = previewPictureSize(QSize(810, 1620), page);
  EXPECT_EQ(tall.height(), 213);
  EXPECT_NEAR(tall.width(), 106.5, 1);
}

}  // namespace
