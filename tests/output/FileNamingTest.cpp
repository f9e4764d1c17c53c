/*
 * Tests how captured files are named: time names and task names built from a date-time, templates
 * where each run of '#' becomes a zero-padded counter, and FileNamer.freeCandidate, which steps
 * the counter or the time until no file with the requested extension exists in the folder. The
 * FreeNames fixture works in OutputWorld's temporary program folder with its settings and fake
 * clock. It occupies names by creating empty files, and switches the settings to template naming
 * before asking for a candidate.
 */
#include "output/FileNaming.h"
#include "output/OutputWorld.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace pictoly;

namespace {

// Builds a local date-time; ms defaults to 0 so most rows can leave it out.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TEST(NameKinds, TimeAndTaskNames) {
  struct Row {
    QDateTime time;
    const char* timeName;
    const char* taskName;
  };
  // The row with 999 ms still ends in seconds 59, so milliseconds are dropped rather than rounded;
  // the third row expects year 99 to be written as 1999.
  const Row rows[] = {
      {at(2002, 11, 28, 8, 12, 36), "2002-11-28_08-12-36", "定时截图20021128_081236"},
      {at(2026, 1, 2, 23, 59, 59, 999), "2026-01-02_23-59-59", "定时截图20260102_235959"},
      {at(99, 3, 4, 0, 0, 0), "1999-03-04_00-00-00", "定时截图19990304_000000"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(timeName(row.time), QString::fromUtf8(row.timeName));
    EXPECT_EQ(taskName(row.time), QString::fromUtf8(row.taskName));
  }
}

TEST(NameKinds, TemplateRunsAreCounterFields) {
  struct Row {
    const char* pattern;
    qint32 counter;
    const char* name;
  };
  // Each run is padded to its own length, a counter wider than its run is printed in full (123
  // under "##" gives "123"), every run gets the same counter ("##-##" with 3 gives "03-03"), and a
  // pattern without '#' comes back unchanged.
  const Row rows[] = {
      {"截图##", 0, "截图00"},  {"截图##", 7, "截图07"}, {"截图##", 123, "截图123"}, {"A#B###", 5, "A5B005"},
      {"shot", 9, "shot"},      {"#", 10000, "10000"},   {"##-##", 3, "03-03"},      {"", 1, ""},
      {"x####y", 42, "x0042y"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(templateName(QString::fromUtf8(row.pattern), row.counter), QString::fromUtf8(row.name)) << row.pattern;
  }
}

class FreeNames : public ::testing::Test {
 protected:
  QString folder() const { return w.paths.screenshotDir; }
  void taken(const QString& name) { ASSERT_TRUE(test::OutputWorld::touch(folder() + name)); }
  // Sets ImgMM to 1 and ImgMB to the pattern, which makes freeCandidate name by template.
  void byTemplate(const QString& pattern) {
    w.settings.setInt(keys::ImgMM, 1);
    w.settings.setText(keys::ImgMB, pattern);
  }

  test::OutputWorld w;
};

// With 00 and 01 taken as .png, counting skips them and stops at 02; the .jpg at 02 is ignored
// because only the requested extension is checked, and the namer keeps the counter at 2.
TEST_F(FreeNames, TemplateCountsPastTakenNames) {
  byTemplate(QStringLiteral("截图##"));
  taken(QStringLiteral("截图00.png"));
  taken(QStringLiteral("截图01.png"));
  taken(QStringLiteral("截图02.jpg"));  // another extension does not count
  const FileNamer::Candidate c = w.namer.freeCandidate(folder(), ".png", false);
  EXPECT_EQ(c.name, QStringLiteral("截图02"));
  EXPECT_EQ(c.path, folder() + QStringLiteral("截图02.png"));
  EXPECT_EQ(w.namer.counter(), 2);
}

// A template with no '#' cannot yield another name, so the taken path is returned as it is and the
// counter stays at 0.
TEST_F(FreeNames, TemplateWithoutCounterReusesItsName) {
  byTemplate(QStringLiteral("shot"));
  taken(QStringLiteral("shot.png"));
  EXPECT_EQ(w.namer.freeCandidate(folder(), ".png", false).path, folder() + "shot.png");
  EXPECT_EQ(w.namer.counter(), 0);
}

// ImgMM 0 names by time; the clock's 700 ms are dropped, and with seconds 00 and 01 taken the
// candidate moves forward one second at a time to 02.
TEST_F(FreeNames, TakenTimeNameGetsTheNextFreeSecond) {
  w.settings.setInt(keys::ImgMM, 0);
  w.clock.set(at(2026, 12, 13, 9, 30, 0, 700));
  EXPECT_EQ(w.namer.freeCandidate(folder(), ".png", false).name, QStringLiteral("2026-12-13_09-30-00"));
  taken(QStringLiteral("2026-12-13_09-30-00.png"));
  taken(QStringLiteral("2026-12-13_09-30-01.png"));
  EXPECT_EQ(w.namer.freeCandidate(folder(), ".png", false).name, QStringLiteral("2026-12-13_09-30-02"));
  // Across midnight and the year.
  w.clock.set(at(2026, 12, 31, 23, 59, 59));
  taken(QStringLiteral("2026-12-31_23-59-59.bmp"));
  EXPECT_EQ(w.namer.freeCandidate(folder(), ".bmp", false).name, QStringLiteral("2027-01-01_00-00-00"));
}

// Passing true names by task time even though a template is set, steps one second past the taken
// .gif, and leaves the counter untouched.
TEST_F(FreeNames, TasksAlwaysNameByTime) {
  byTemplate(QStringLiteral("截图##"));
  taken(QStringLiteral("定时截图20261213_093000.gif"));
  EXPECT_EQ(w.namer.freeCandidate(folder(), ".gif", true).name, QStringLiteral("定时截图20261213_093001"));
  EXPECT_EQ(w.namer.counter(), 0);
}

// w.namer was built before StartValue1 was set, so it starts at 0 and two advances give 02;
// restartCounter reads the start value again and gives 08.
TEST_F(FreeNames, CounterRestartsAtTheStartValue) {
  w.settings.setInt(keys::StartValue1, 8);
  byTemplate(QStringLiteral("截图##"));
  w.namer.advanceCounter();
  w.namer.advanceCounter();
  EXPECT_EQ(w.namer.makeName(), QStringLiteral("截图02"));
  w.namer.restartCounter();
  EXPECT_EQ(w.namer.makeName(), QStringLiteral("截图08"));
  // A new run starts there too, never from a stored counter.
  FileNamer nextRun(w.settings, w.clock);
  EXPECT_EQ(nextRun.counter(), 8);
}

}  // namespace
