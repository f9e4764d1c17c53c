/*
 * Tests the history rules that need no files or store: a file's age in calendar days against a
 * fixed today, which of the four filters accept that age, the overlay captions, the icon index
 * chosen by extension, the date column and file-name text, and the HistoryRecording decisions on
 * whether an output gets a history entry or an unsaved copy. Each check calls a free or static
 * function with built inputs. Two parameterised tables drive the age/filter and file-output cases,
 * and each row's name becomes the test's name.
 */
#include <gtest/gtest.h>

#include "history/HistoryRecording.h"
#include "history/HistoryRules.h"

namespace pictoly {
namespace {

// Every age is measured against this fixed date, so the results do not depend on the day the tests
// run.
const QDate kToday(2026, 12, 13);

// One row of the age table: the expected age in days and whether each of the four filters accepts
// it.
struct AgeCase {
  const char* name;
  QDate modified;
  int age;
  bool all, today, pastWeek, earlier;
};

class HistoryFilterTest : public ::testing::TestWithParam<AgeCase> {};

// The age is computed once and then fed to every filter. Indices 4 and -1 lie outside the four
// filters, so they must reject every age.
TEST_P(HistoryFilterTest, AgeAndFilters) {
  const AgeCase& c = GetParam();
  const int age = historyAgeInDays(c.modified, kToday);
  EXPECT_EQ(age, c.age);
  EXPECT_EQ(historyFilterAccepts(kFilterAll, age), c.all);
  EXPECT_EQ(historyFilterAccepts(kFilterToday, age), c.today);
  EXPECT_EQ(historyFilterAccepts(kFilterPastWeek, age), c.pastWeek);
  EXPECT_EQ(historyFilterAccepts(kFilterEarlier, age), c.earlier);
  EXPECT_FALSE(historyFilterAccepts(4, age));
  EXPECT_FALSE(historyFilterAccepts(-1, age));
}

// Boundaries: 7 days old is still in the past week and 8 is earlier. From 2025-12-31 to 2026-12-13
// is 365 - 18 = 347 days. Dates after today give age 0, so they count as today.
INSTANTIATE_TEST_SUITE_P(
    Days, HistoryFilterTest,
    ::testing::Values(AgeCase{"today", kToday, 0, true, true, false, false},
                      AgeCase{"yesterday", kToday.addDays(-1), 1, true, false, true, false},
                      AgeCase{"sevenDays", kToday.addDays(-7), 7, true, false, true, false},
                      AgeCase{"eightDays", kToday.addDays(-8), 8, true, false, false, true},
                      AgeCase{"acrossYear", QDate(2025, 12, 31), 347, true, false, false, true},
                      AgeCase{"tomorrowCountsAsToday", kToday.addDays(1), 0, true, true, false, false},
                      AgeCase{"nextYearCountsAsToday", kToday.addYears(1), 0, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the QDate reaches historyAgeInDays, so the time of day is dropped before any counting.
TEST(HistoryRulesTest, CalendarDaysIgnoreTheTimeOfDay) {
  // 23:59 yesterday is one day old at 00:01 today; 00:00 today is not.
  EXPECT_EQ(historyAgeInDays(QDateTime(kToday.addDays(-1), QTime(23, 59, 59)).date(), kToday), 1);
  EXPECT_EQ(historyAgeInDays(QDateTime(kToday, QTime(0, 0)).date(), kToday), 0);
}

// A new entry is dated now, with age 0, so it only needs to appear under the filters that accept
// today's files.
TEST(HistoryRulesTest, NewEntriesShowUnderAllAndTodayOnly) {
  EXPECT_TRUE(historyFilterShowsNewEntry(kFilterAll));
  EXPECT_TRUE(historyFilterShowsNewEntry(kFilterToday));
  EXPECT_FALSE(historyFilterShowsNewEntry(kFilterPastWeek));
  EXPECT_FALSE(historyFilterShowsNewEntry(kFilterEarlier));
}

// Indices 0 to 3 follow the filter order. An index outside that range gets an empty string rather
// than a caption.
TEST(HistoryRulesTest, OverlayCaptions) {
  EXPECT_EQ(historyEmptyMessage(0), QStringLiteral("暂无任何时间的捕捉历史"));
  EXPECT_EQ(historyEmptyMessage(1), QStringLiteral("暂无今天的捕捉历史"));
  EXPECT_EQ(historyEmptyMessage(2), QStringLiteral("暂无过去7天的捕捉历史"));
  EXPECT_EQ(historyEmptyMessage(3), QStringLiteral("暂无更早时间的捕捉历史"));
  EXPECT_EQ(historyEmptyMessage(4), QString());
  EXPECT_EQ(historyLoadingMessage(), QStringLiteral("正在加载捕捉历史，请稍候..."));
  EXPECT_EQ(historyInitialMessage(), QStringLiteral("无捕捉历史(历史截图文件列表为空)"));
}

// Only the last suffix of the file name counts, in any letter case. A dot in a folder name, an
// unknown suffix, no suffix, or a trailing dot all give 0. A name that is only ".png" is still
// read as png.
TEST(HistoryRulesTest, IconByExtension) {
  const struct {
    const char* name;
    int icon;
  } cases[] = {
      {"a.bmp", 2},          {"a.DIB", 2},     {"a.gif", 3},  {"a.jpg", 4},
      {"a.JPEG", 4},         {"a.jpe", 4},     {"a.jfif", 4}, {"a.Png", 5},
      {"a.tif", 6},          {"a.tiff", 6},    {"a.webp", 0}, {"noext", 0},
      {"/dir.png/noext", 0}, {"a.png.txt", 0}, {"a.", 0},     {"/x/未保存截图_3.bmp", 2},
      {".png", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(historyIconIndex(QString::fromUtf8(c.name)), c.icon) << c.name;
}

// Fields are zero-padded, with slashes in the date and a 24-hour clock. historyFileName keeps
// everything after the last slash, spaces included, and returns a bare name unchanged.
TEST(HistoryRulesTest, DateColumnAndFileName) {
  EXPECT_EQ(formatHistoryDate(QDateTime(QDate(2026, 1, 5), QTime(7, 3, 9))), QStringLiteral("2026/01/05 07:03:09"));
  EXPECT_EQ(formatHistoryDate(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 0))), QStringLiteral("2026/12/13 23:59:00"));
  EXPECT_EQ(historyFileName(QStringLiteral("/home/u/屏幕截图/a b.png")), QStringLiteral("a b.png"));
  EXPECT_EQ(historyFileName(QStringLiteral("plain.png")), QStringLiteral("plain.png"));
}

// One row: the history recording type, the path the save returned (empty means cancelled), and the
// expected decision.
struct RecordingCase {
  const char* name;
  int histRecType;
  const char* savedPath;
  bool needUnsavedCopy;
  const char* pathToAdd;
};

class HistoryRecordingTest : public ::testing::TestWithParam<RecordingCase> {};

TEST_P(HistoryRecordingTest, AfterFileOutput) {
  const RecordingCase& c = GetParam();
  const auto decision = HistoryRecording::afterFileOutput(c.histRecType, QString::fromUtf8(c.savedPath));
  EXPECT_EQ(decision.needUnsavedCopy, c.needUnsavedCopy);
  EXPECT_EQ(decision.pathToAdd, QString::fromUtf8(c.pathToAdd));
}

// Type 0 records the saved path, or asks for an unsaved copy when the save is cancelled. Type 1
// records only saved paths. Type 2 asks for a copy only on cancel. Type 3 and out-of-range types
// record nothing. A path with an unsaved-capture name counts as cancelled.
INSTANTIATE_TEST_SUITE_P(Rules, HistoryRecordingTest,
                         ::testing::Values(RecordingCase{"alwaysSaved", 0, "/p/a.png", false, "/p/a.png"},
                                           RecordingCase{"alwaysCancelled", 0, "", true, ""},
                                           RecordingCase{"savedOnlySaved", 1, "/p/a.png", false, "/p/a.png"},
                                           RecordingCase{"savedOnlyCancelled", 1, "", false, ""},
                                           RecordingCase{"unsavedOnlySaved", 2, "/p/a.png", false, ""},
                                           RecordingCase{"unsavedOnlyCancelled", 2, "", true, ""},
                                           RecordingCase{"neverSaved", 3, "/p/a.png", false, ""},
                                           RecordingCase{"neverCancelled", 3, "", false, ""},
                                           RecordingCase{"outOfRange", 7, "/p/a.png", false, ""},
                                           // Saving under an unsaved-capture name does not count as saved.
                                           RecordingCase{"alwaysUnsavedName", 0, "/p/未保存截图_4.bmp", true, ""},
                                           RecordingCase{"savedOnlyUnsavedName", 1, "/p/未保存截图_4.bmp", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the first argument false, the rule always applies. With it true, the rule applies only when
// the second path is an unsaved capture and the third is a different, ordinary path.
TEST(HistoryRecordingRulesTest, EditorCloseInFileEditMode) {
  const QString unsaved = QStringLiteral("/a/Unsaved/未保存截图_2.bmp");
  const QString own = QStringLiteral("/a/mine.png");
  EXPECT_TRUE(HistoryRecording::editorCloseApplies(false, {}, {}));
  EXPECT_TRUE(HistoryRecording::editorCloseApplies(true, unsaved, own));
  EXPECT_FALSE(HistoryRecording::editorCloseApplies(true, unsaved, unsaved));
  EXPECT_FALSE(HistoryRecording::editorCloseApplies(true, own, own));
  EXPECT_FALSE(HistoryRecording::editorCloseApplies(true, own, unsaved));
}

// External-editor copies are recorded for type 0 only. Task captures are recorded only when the
// flag is true and the path is non-empty.
TEST(HistoryRecordingRulesTest, ExternalEditorAndTasks) {
  EXPECT_TRUE(HistoryRecording::recordsExternalEditorCopy(0));
  for (int type : {1, 2, 3}) EXPECT_FALSE(HistoryRecording::recordsExternalEditorCopy(type));
  EXPECT_TRUE(HistoryRecording::recordsTaskCapture(true, QStringLiteral("/t/a.png")));
  EXPECT_FALSE(HistoryRecording::recordsTaskCapture(true, {}));
  EXPECT_FALSE(HistoryRecording::recordsTaskCapture(false, QStringLiteral("/t/a.png")));
}

}  // namespace
}  // namespace pictoly
