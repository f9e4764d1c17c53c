/*
 * Runs the marker end to end on a 640 x 480 patterned image whose settings and logo live in a
 * WatermarkWorld, then checks which of three fixed areas changed. Each case writes the settings,
 * saves the logo, builds the marker and only then marks, so later steps can spoil the file or
 * change settings after construction. Ordinary captures obey the master and per-mark switches,
 * while task captures follow their flags alone.
 */
#include "watermark/WatermarkMarker.h"

#include "watermark/ImageProbe.h"
#include "watermark/WatermarkWorld.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace pictoly;
using namespace pictoly::test;

namespace {

// Where each mark lands on a 640 x 480 capture: the picture top left, the text in the middle, the
// stamp bottom right.
const QRect kPictureArea(12, 12, 40, 30);
// The picture area is the 40 x 30 logo at the 12-pixel margin of MarkPicPos=0; no two areas
// overlap, so each change belongs to one mark.
const QRect kTextArea(200, 200, 240, 80);
const QRect kStampArea(380, 440, 250, 40);

// Only the four switches vary between cases; the logo sits top left at full opacity.
QString lines(const char* isWM, const char* picture, const char* text, const char* date) {
  return QStringLiteral(
             "isWM=%1\r\nisMarkPic=%2\r\nisMarkText=%3\r\nisMarkDate=%4\r\nMarkPicFileName=logo.png\r\n"
             "MarkPicPos=0\r\nMarkPicOpacity=100\r\nMarkTextText=████\r\n")
      .arg(QLatin1String(isWM), QLatin1String(picture), QLatin1String(text), QLatin1String(date));
}

struct Changed {
  bool picture;
  bool text;
  bool stamp;
  bool operator==(const Changed&) const = default;
};

// Lets gtest print a Changed in failure messages.
std::ostream& operator<<(std::ostream& os, const Changed& c) {
  return os << "picture " << c.picture << ", text " << c.text << ", stamp " << c.stamp;
}

// An area counts as changed when any of its pixels differs.
Changed changedAreas(const QImage& before, const QImage& after) {
  const auto differs = [&](const QRect& area) { return before.copy(area) != after.copy(area); };
  return {differs(kPictureArea), differs(kTextArea), differs(kStampArea)};
}

struct MarkCase {
  const char* name;
  QString settings;
  std::optional<int> taskMarks;  // nothing: an ordinary capture
  Changed expected;
};

class MarkerTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkerTest, DrawsTheMarksOfTheCaptureKind) {
  const MarkCase& c = GetParam();
  WatermarkWorld world(c.settings);
  ASSERT_TRUE(codedPicture(40, 30).save(world.path(QStringLiteral("logo.png")), "PNG"));
  WatermarkMarker marker(*world.settings, world.clock);
  const QImage before = patternedImage(640, 480);
  QImage image = before;
  // A task capture ignores the switches: from the cases, flags 4 mean the stamp alone and 3 the
  // picture and text.
  if (c.taskMarks) {
    marker.markForTask(image, markFlagsFromInt(*c.taskMarks));
  } else {
    marker.mark(image);
  }
  EXPECT_EQ(changedAreas(before, image), c.expected);
}

// With every switch off a task still stamps; with flags 0 nothing is drawn even with every switch
// on.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarkerTest,
    ::testing::Values(
        MarkCase{"MasterOff", lines("False", "True", "True", "True"), std::nullopt, {false, false, false}},
        MarkCase{"MasterOn", lines("True", "True", "True", "True"), std::nullopt, {true, true, true}},
        MarkCase{"OnlyText", lines("True", "False", "True", "False"), std::nullopt, {false, true, false}},
        MarkCase{"TaskStampAllOff", lines("False", "False", "False", "False"), 4, {false, false, true}},
        MarkCase{"TaskStampOthersOn", lines("True", "True", "True", "False"), 4, {false, false, true}},
        MarkCase{"TaskPictureAndText", lines("False", "False", "False", "False"), 3, {true, true, false}},
        MarkCase{"TaskWithoutMarks", lines("True", "True", "True", "True"), 0, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture that cannot be read at capture time is skipped; the capture still gets its other marks.
TEST(MarkerPictureTest, UnreadablePictureIsSkipped) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> spoil;  // run on the picture's path after start-up
  } const cases[] = {
      {"cut short", [](const QString& p) { ASSERT_TRUE(writeTruncatedPng(p)); }},
      {"too large", [](const QString& p) { ASSERT_TRUE(writeBlankPng(p, 20000, 20000)); }},
      {"deleted", [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WatermarkWorld world(lines("True", "True", "True", "False"));
    const QString logo = world.path(QStringLiteral("logo.png"));
    ASSERT_TRUE(codedPicture(40, 30).save(logo, "PNG"));
    WatermarkMarker marker(*world.settings, world.clock);
    // The spoiling comes after the marker is built, so the picture is read at mark time; the text
    // area must still change.
    c.spoil(logo);
    const QImage before = patternedImage(640, 480);
    QImage image = before;
    marker.mark(image);
    EXPECT_EQ(changedAreas(before, image), (Changed{false, true, false}));
  }
}

// The file is read for every capture: a replaced picture shows at the next one.
TEST(MarkerPictureTest, ReplacedFileShowsAtTheNextCapture) {
  WatermarkWorld world(lines("True", "True", "False", "False"));
  const QString logo = world.path(QStringLiteral("logo.png"));
  QImage green(40, 30, QImage::Format_ARGB32);
  green.fill(qRgb(0, 255, 0));
  ASSERT_TRUE(green.save(logo, "PNG"));
  WatermarkMarker marker(*world.settings, world.clock);
  QImage first = patternedImage(640, 480);
  marker.mark(first);
  // (20, 20) lies inside the logo drawn at (12, 12) at full opacity, so the pixel is exactly its
  // colour.
  EXPECT_EQ(first.pixel(20, 20), qRgb(0, 255, 0));

  QImage blue = green;
  blue.fill(qRgb(0, 0, 255));
  // Same marker and no reload; only the file has changed.
  ASSERT_TRUE(blue.save(logo, "PNG"));
  QImage second = patternedImage(640, 480);
  marker.mark(second);
  EXPECT_EQ(second.pixel(20, 20), qRgb(0, 0, 255));
}

// The master switch changes at once from the main window; the rest only when the window's OK reloads.
TEST(MarkerSettingsTest, MasterSwitchIsLiveTheLookWaitsForReload) {
  WatermarkWorld world(lines("False", "False", "False", "True"));
  WatermarkMarker marker(*world.settings, world.clock);
  const QImage before = patternedImage(640, 480);

  QImage image = before;
  // Only the master switch goes on; the stamp, already enabled, shows without reload.
  world.settings->setBool(keys::isWM, true);
  marker.mark(image);
  EXPECT_EQ(changedAreas(before, image), (Changed{false, false, true}));

  // The text switch is set but not reloaded, so the text area must stay unchanged.
  world.settings->setBool(keys::isMarkText, true);
  image = before;
  marker.mark(image);
  EXPECT_EQ(changedAreas(before, image), (Changed{false, false, true}));

  marker.reload();
  image = before;
  marker.mark(image);
  EXPECT_EQ(changedAreas(before, image), (Changed{false, true, true}));
}

TEST(MarkerSettingsTest, StampShowsTheClocksTime) {
  WatermarkWorld world(QStringLiteral("isWM=True\r\nisMarkDate=True\r\nMarkDateType=2\r\n"));
  WatermarkMarker marker(*world.settings, world.clock);
  QImage atNine = patternedImage(640, 480);
  marker.mark(atNine);
  // Type 2 shows the time alone, so moving the clock between captures must change the stamp's
  // pixels.
  world.clock.set(QDateTime(QDate(2024, 3, 7), QTime(17, 48)));
  QImage atFive = patternedImage(640, 480);
  marker.mark(atFive);
  EXPECT_NE(atNine.copy(kStampArea), atFive.copy(kStampArea));
}

}  // namespace
