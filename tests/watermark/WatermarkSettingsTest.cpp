/*
 * Tests how watermark settings are read from config.ini, written back to it, and turned into the
 * marks to draw. Most tests build a WatermarkWorld: a temporary program folder whose config.ini
 * holds the given lines under the Setting section, with the settings loaded as at start-up. The
 * test then calls WatermarkSettings::load and checks the fields. world.stored reads a key straight
 * from config.ini without writing it back, so the tests can tell values held in memory apart from
 * values on disk. The round-trip test writes through one Settings object and reads through a fresh
 * one over the same store.
 */
#include "watermark/WatermarkSettings.h"

#include "watermark/WatermarkWorld.h"

#include <gtest/gtest.h>
#include <functional>

using namespace pictoly;
using pictoly::test::WatermarkWorld;

namespace {

// With an empty Setting section every field falls back to its default, and after the load
// config.ini holds MarkTextColor as "255".
TEST(WatermarkSettingsTest, DefaultsOfAnEmptyFile) {
  WatermarkWorld world;
  const WatermarkSettings w = WatermarkSettings::load(*world.settings);
  EXPECT_FALSE(w.isWM);
  EXPECT_EQ(w.globalMarks(), MarkFlags());
  EXPECT_EQ(w.text, QStringLiteral("紫晶鹿截屏"));
  EXPECT_EQ(w.fontName, QStringLiteral("黑体"));
  EXPECT_EQ(w.fontSize, 42);
  EXPECT_EQ(w.textColor, 255u);  // edForeColor missing: pure red
  EXPECT_EQ(w.picturePosition, 4);
  EXPECT_EQ(w.pictureOpacity, 50);
  // appDir ends in '/', so the default folder compares equal only if it keeps that trailing slash.
  EXPECT_EQ(w.pictureFolder, world.appDir);
  EXPECT_EQ(w.angle, 0);
  EXPECT_EQ(world.stored(keys::MarkTextColor), QStringLiteral("255"));
}

// A 120-character text is cut to its first 100 characters and a font size of 150 is capped at 100.
// A colour that is given is kept unchanged.
TEST(WatermarkSettingsTest, LoadKeepsItsLimits) {
  const QString longText = QString(120, QChar(u'字'));
  WatermarkWorld world(QStringLiteral("MarkTextText=") + longText +
                       QStringLiteral("\r\nMarkTextFontSize=150\r\nedForeColor=16711680\r\n"));
  const WatermarkSettings w = WatermarkSettings::load(*world.settings);
  EXPECT_EQ(w.text, QString(100, QChar(u'字')));
  EXPECT_EQ(w.fontSize, 100);
  EXPECT_EQ(w.textColor, 16711680u);
}

// The picture mark is taken off for the run when its file cannot serve; the key stays as it was.
TEST(WatermarkSettingsTest, PictureThatCannotServeSwitchesThePictureMarkOff) {
  // make writes the file at world.path(fileName) and returns whether the write worked; a null make
  // leaves the folder without that file.
  struct Case {
    const char* name;
    QString fileName;
    std::function<bool(const QString&)> make;  // writes the file; null: no file
    bool expectedOn;
  };
  // A small, real 40 by 30 PNG. save returns false on failure, which the ASSERT below catches.
  const auto good = [](const QString& p) { return test::codedPicture(40, 30).save(p, "PNG"); };
  const Case cases[] = {
      {"good", QStringLiteral("logo.png"), good, true},
      {"no name", QString(), nullptr, false},
      {"missing", QStringLiteral("gone.png"), nullptr, false},
      {"not a picture", QStringLiteral("notes.png"),
       [](const QString& p) { return test::writeBytes(p, "just some text"); }, false},
      {"too large", QStringLiteral("huge.png"), [](const QString& p) { return test::writeBlankPng(p, 20000, 20000); },
       false},
      // Only the header is read at start-up; the capture finds out (see the marker's tests).
      {"cut short", QStringLiteral("cut.png"), [](const QString& p) { return test::writeTruncatedPng(p); }, true},
  };
  for (const Case& c : cases) {
    // Each case gets its own world, so a file written for one case cannot be found by a later one.
    // The master switch and the picture mark are both on; only the file name changes.
    WatermarkWorld world(QStringLiteral("isWM=True\r\nisMarkPic=True\r\nMarkPicFileName=") + c.fileName +
                         QStringLiteral("\r\n"));
    if (c.make) {
      // A failed write stops the test here, so a wrong markPicture is never blamed on load. c.name
      // tells which case failed.
      ASSERT_TRUE(c.make(world.path(c.fileName))) << c.name;
    }
    const WatermarkSettings w = WatermarkSettings::load(*world.settings);
    EXPECT_EQ(w.markPicture, c.expectedOn) << c.name;
    // Switching the mark off touches only the loaded object; the stored isMarkPic must still read
    // "True".
    EXPECT_EQ(world.stored(keys::isMarkPic), QStringLiteral("True")) << c.name;
  }
}

// Every field that storeLook and storeSwitches write must come back unchanged from a second
// Settings over the same config.ini.
TEST(WatermarkSettingsTest, StoredSettingsLoadBackTheSame) {
  WatermarkWorld world;
  ASSERT_TRUE(test::codedPicture(10, 10).save(world.path(QStringLiteral("mark.png")), "PNG"));
  WatermarkSettings w;
  w.markDate = true;
  w.markPicture = true;
  w.dateType = 2;
  w.dateStyle = 1;
  // The folder and file point at the mark.png saved above. Without a picture that can serve, load
  // would switch markPicture off, as the previous test shows.
  w.pictureFolder = world.appDir;
  w.pictureFileName = QStringLiteral("mark.png");
  w.picturePosition = 7;
  // 33.5, 10.5 and -12.25 have exact binary forms, so the EXPECT_EQ checks below do not depend on
  // rounding.
  w.pictureOpacity = 33.5;
  w.text = QStringLiteral("机密 draft");
  w.textColor = 0x00123456;
  w.fontName = QStringLiteral("DejaVu Serif");
  w.fontSize = 10.5;
  w.bold = true;
  w.underline = true;
  w.angle = -12.25;
  // Both store calls are needed; the checks below rely on the two together covering every compared
  // field.
  w.storeLook(*world.settings);
  w.storeSwitches(*world.settings);

  // A fresh Settings loaded as at start-up, so the values come from config.ini and not from the
  // first object's memory.
  Settings reread(world.store, world.settings->context());
  reread.loadAtStartup();
  WatermarkSettings expected = w;
  // w itself never set isWM. markDate and markPicture are on, so the loaded value must be true.
  expected.isWM = true;  // the "or" of the three marks
  const WatermarkSettings loaded = WatermarkSettings::load(reread);
  EXPECT_EQ(loaded.isWM, expected.isWM);
  EXPECT_EQ(loaded.globalMarks(), expected.globalMarks());
  EXPECT_EQ(loaded.dateType, expected.dateType);
  EXPECT_EQ(loaded.dateStyle, expected.dateStyle);
  EXPECT_EQ(loaded.picturePath(), expected.picturePath());
  EXPECT_EQ(loaded.picturePosition, expected.picturePosition);
  EXPECT_EQ(loaded.pictureOpacity, expected.pictureOpacity);
  EXPECT_EQ(loaded.text, expected.text);
  EXPECT_EQ(loaded.textColor, expected.textColor);
  EXPECT_EQ(loaded.fontName, expected.fontName);
  EXPECT_EQ(loaded.fontSize, expected.fontSize);
  EXPECT_EQ(loaded.bold, expected.bold);
  // italic was never set, so this checks that its default survives the round trip.
  EXPECT_EQ(loaded.italic, expected.italic);
  EXPECT_EQ(loaded.underline, expected.underline);
  EXPECT_EQ(loaded.angle, expected.angle);
}

// Without a task, the result is the global marks when isWM is on and nothing when it is off; the
// task's marks are ignored ("master on" gives Picture|DateStamp, not Text). With a task, its own
// marks replace the global ones whatever isWM is ("task stamp, all off" gives DateStamp).
TEST(MarksToDrawTest, TasksChooseTheirOwnMarks) {
  struct Case {
    const char* name;
    bool isWM;
    MarkFlags global;
    bool isTask;
    MarkFlags task;
    MarkFlags expected;
  } const cases[] = {
      {"master off", false, Mark::Picture | Mark::Text, false, {}, {}},
      {"master on", true, Mark::Picture | Mark::DateStamp, false, Mark::Text, Mark::Picture | Mark::DateStamp},
      {"task stamp, all off", false, {}, true, Mark::DateStamp, Mark::DateStamp},
      {"task stamp, others on", true, Mark::Picture | Mark::Text, true, Mark::DateStamp, Mark::DateStamp},
      {"task without marks", true, Mark::Picture, true, {}, {}},
  };
  for (const Case& c : cases) {
    WatermarkSettings w;
    w.isWM = c.isWM;
    // The flag set is split into the three bool fields that marksToDraw reads.
    w.markPicture = c.global.testFlag(Mark::Picture);
    w.markText = c.global.testFlag(Mark::Text);
    w.markDate = c.global.testFlag(Mark::DateStamp);
    EXPECT_EQ(marksToDraw(w, c.isTask, c.task), c.expected) << c.name;
  }
}

// 2 gives Text, 4 gives DateStamp and 7 gives all three, so 1 gives Picture. In 8|2 = 10 the 8 bit
// is dropped.
TEST(MarkFlagsTest, TaskNumbersKeepOnlyTheThreeMarks) {
  EXPECT_EQ(markFlagsFromInt(4), MarkFlags(Mark::DateStamp));
  EXPECT_EQ(markFlagsFromInt(7), Mark::Picture | Mark::Text | Mark::DateStamp);
  EXPECT_EQ(markFlagsFromInt(8 | 2), MarkFlags(Mark::Text));
}

}  // namespace
