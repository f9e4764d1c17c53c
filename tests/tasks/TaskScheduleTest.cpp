/*
 * Checks matchesSchedule, shouldRun and parseTimeOfDay against UTC readings around a fixed Monday.
 * matchesSchedule decides, from a record's frequency code, params and time text, whether the task
 * is due at one wall-clock second. shouldRun also takes the last run time, so the same wall second
 * is not run twice. The helpers fixed and repeating build shutdown records, and each table case
 * carries a label that is printed when it fails.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "tasks/TaskSchedule.h"

namespace pictoly::test {
namespace {

using tasks::matchesSchedule;

// 2026-12-14 is a Monday.
QDateTime at(int day, int h, int m, int s, int ms = 0) {
  // In UTC the wall time equals the instant, so no zone offset moves the second being tested.
  return QDateTime(QDate(2026, 12, day), QTime(h, m, s, ms), Qt::UTC);
}

// Only the schedule fields and enabled vary; the kind and name stay fixed for every case.
TaskRecord fixed(const char* code, const char* params, const char* time, bool enabled = true) {
  return {
      QStringLiteral("关机"), {},     QString::fromLatin1(code), QString::fromLatin1(params), QString::fromLatin1(time),
      QStringLiteral("t"),    enabled};
}

// Code "10": interval is "count|unit", with unit 0 for minutes and 1 for hours; window is
// "start|end", optionally followed by "|days".
TaskRecord repeating(const char* interval, const char* window, bool enabled = true) {
  return fixed("10", interval, window, enabled);
}

struct Case {
  const char* what;
  TaskRecord task;
  QDateTime now;
  bool due;
};

// Fixed-time codes match only at the exact second, ignoring milliseconds: "0" daily, "1" weekly on
// params 0 (Monday) to 6 (Sunday), "2" monthly on the params day, and "3" once. An unknown code,
// an unparsable or out-of-range time, or a weekday outside 0..6 never matches.
TEST(TaskScheduleTest, FixedTimes) {
  const Case cases[] = {
      {"daily at its second", fixed("0", "", "8:00:00"), at(14, 8, 0, 0), true},
      {"daily, milliseconds do not matter", fixed("0", "", "8:00:00"), at(14, 8, 0, 0, 999), true},
      {"daily, a second later", fixed("0", "", "8:00:00"), at(14, 8, 0, 1), false},
      {"daily, two-digit hour", fixed("0", "", "08:00:00"), at(15, 8, 0, 0), true},
      {"daily without seconds", fixed("0", "", "8:00"), at(15, 8, 0, 0), true},
      {"daily disabled", fixed("0", "", "8:00:00", false), at(14, 8, 0, 0), false},
      {"once", fixed("3", "", "23:59:59"), at(14, 23, 59, 59), true},
      {"weekly Monday (0) on a Monday", fixed("1", "0", "9:00:00"), at(14, 9, 0, 0), true},
      {"weekly Monday on a Tuesday", fixed("1", "0", "9:00:00"), at(15, 9, 0, 0), false},
      {"weekly 6 is Sunday", fixed("1", "6", "9:00:00"), at(20, 9, 0, 0), true},
      {"weekly 6 not on Saturday", fixed("1", "6", "9:00:00"), at(19, 9, 0, 0), false},
      {"weekly 7 is no weekday", fixed("1", "7", "9:00:00"), at(14, 9, 0, 0), false},
      {"monthly day 1", fixed("2", "1", "0:00:00"), QDateTime(QDate(2027, 1, 1), QTime(0, 0)), true},
      {"monthly day 28", fixed("2", "28", "12:30:00"), at(28, 12, 30, 0), true},
      {"monthly day 28 not on the 27th", fixed("2", "28", "12:30:00"), at(27, 12, 30, 0), false},
      {"monthly day 28 in February", fixed("2", "28", "1:00:00"), QDateTime(QDate(2027, 2, 28), QTime(1, 0)), true},
      {"unknown code", fixed("4", "", "8:00:00"), at(14, 8, 0, 0), false},
      {"malformed time", fixed("0", "", "8点"), at(14, 8, 0, 0), false},
      {"time out of range", fixed("0", "", "24:00:00"), at(14, 0, 0, 0), false},
      {"malformed weekday", fixed("1", "x", "9:00:00"), at(14, 9, 0, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesSchedule(c.task, c.now), c.due) << c.what;
}

// Repeating tasks match at start, start + interval, and so on up to and including end, at the
// start's second offset: every 5 minutes from 8:00:30 matches 8:05:30 but not 8:05:00. Day lists
// run from 1 (Monday) to 7 (Sunday). An empty list, an end before the start, interval 0, an
// unknown unit, or a missing part never matches.
TEST(TaskScheduleTest, RepeatingWithinAWindow) {
  const TaskRecord chime = repeating("1|1", "8:00:00|21:59:59");
  const TaskRecord fiveMinutes = repeating("5|0", "8:00:30|12:00:00");
  const Case cases[] = {
      {"hourly chime at 8:00:00", chime, at(14, 8, 0, 0), true},
      {"hourly chime at 9:00:00", chime, at(14, 9, 0, 0), true},
      {"hourly chime at 21:00:00", chime, at(14, 21, 0, 0), true},
      {"hourly chime not at 22:00:00", chime, at(14, 22, 0, 0), false},
      {"hourly chime not at 9:00:01", chime, at(14, 9, 0, 1), false},
      {"hourly chime not at 9:30:00", chime, at(14, 9, 30, 0), false},
      {"hourly chime not before the window", chime, at(14, 7, 0, 0), false},
      {"every 3 hours from 8: 11:00", repeating("3|1", "8:00:00|23:00:00"), at(14, 11, 0, 0), true},
      {"every 3 hours from 8: not 10:00", repeating("3|1", "8:00:00|23:00:00"), at(14, 10, 0, 0), false},
      {"every 5 minutes from 8:00:30: 8:00:30", fiveMinutes, at(14, 8, 0, 30), true},
      {"every 5 minutes from 8:00:30: 8:05:30", fiveMinutes, at(14, 8, 5, 30), true},
      {"every 5 minutes from 8:00:30: 8:10:30", fiveMinutes, at(14, 8, 10, 30), true},
      {"every 5 minutes from 8:00:30: not 8:05:00", fiveMinutes, at(14, 8, 5, 0), false},
      {"every 5 minutes from 8:00:30: not 8:06:30", fiveMinutes, at(14, 8, 6, 30), false},
      {"the window's end is included", repeating("1|0", "8:00:00|8:10:00"), at(14, 8, 10, 0), true},
      {"every 1440 minutes: only the start", repeating("1440|0", "0:00:00|23:59:59"), at(14, 0, 0, 0), true},
      {"every 1440 minutes: not later", repeating("1440|0", "0:00:00|23:59:59"), at(14, 12, 0, 0), false},
      {"Monday, Wednesday, Friday on Wednesday", repeating("1|0", "9:00:00|18:00:00|1,3,5"), at(16, 9, 1, 0), true},
      {"Monday, Wednesday, Friday not on Tuesday", repeating("1|0", "9:00:00|18:00:00|1,3,5"), at(15, 9, 1, 0), false},
      {"7 is Sunday", repeating("1|0", "9:00:00|18:00:00|7"), at(20, 9, 1, 0), true},
      {"7 is not Monday", repeating("1|0", "9:00:00|18:00:00|7"), at(14, 9, 1, 0), false},
      {"an empty list never runs", repeating("1|0", "9:00:00|18:00:00|"), at(14, 9, 1, 0), false},
      {"a window across midnight never runs (late)", repeating("1|0", "22:00:00|2:00:00"), at(14, 23, 0, 0), false},
      {"a window across midnight never runs (early)", repeating("1|0", "22:00:00|2:00:00"), at(14, 1, 0, 0), false},
      {"disabled", repeating("1|0", "0:00:00|23:59:59", false), at(14, 9, 0, 0), false},
      {"unknown unit", repeating("1|2", "0:00:00|23:59:59"), at(14, 9, 0, 0), false},
      {"interval 0", repeating("0|0", "0:00:00|23:59:59"), at(14, 9, 0, 0), false},
      {"interval not a number", repeating("x|0", "0:00:00|23:59:59"), at(14, 9, 0, 0), false},
      {"interval without unit", repeating("1", "0:00:00|23:59:59"), at(14, 9, 0, 0), false},
      {"window without end", repeating("1|0", "0:00:00"), at(14, 9, 0, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesSchedule(c.task, c.now), c.due) << c.what;
}

// Stepping a whole day second by second, the chime matches 8:00 through 21:00: 14 runs, since
// 22:00 is past the window's end.
TEST(TaskScheduleTest, HourlyChimeRunsFourteenTimesADay) {
  const TaskRecord chime = repeating("1|1", "8:00:00|21:59:59");
  QList<QTime> runs;
  for (QDateTime t = at(14, 0, 0, 0); t < at(15, 0, 0, 0); t = t.addSecs(1)) {
    if (matchesSchedule(chime, t)) runs.append(t.time());
  }
  ASSERT_EQ(runs.size(), 14);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(runs[i], QTime(8 + i, 0));
}

// shouldRun(task, now, lastRun) refuses when lastRun falls on the same wall second as now, or lies
// ahead of now by up to a day, as after the clock is set back. A null lastRun, an earlier one, or
// one 48 hours ahead leaves the decision to the schedule.
TEST(TaskScheduleTest, LastRunRefusesTheSameWallTimeAgain) {
  const TaskRecord daily = fixed("0", "", "9:00:00");
  struct RunCase {
    const char* what;
    QDateTime lastRun;
    QDateTime now;
    bool runs;
  };
  const RunCase cases[] = {
      {"never ran", {}, at(14, 9, 0, 0), true},
      {"ran in this second", at(14, 9, 0, 0), at(14, 9, 0, 0, 500), false},
      {"ran yesterday", at(13, 9, 0, 0), at(14, 9, 0, 0), true},
      {"ran later today by a clock since set back", at(14, 9, 30, 0), at(14, 9, 0, 0), false},
      {"ran a day ahead by a clock since set back", at(15, 9, 0, 0), at(14, 9, 0, 0), false},
      {"ran more than 25 hours ahead", at(16, 9, 0, 0), at(14, 9, 0, 0), true},
  };
  for (const RunCase& c : cases) EXPECT_EQ(tasks::shouldRun(daily, c.now, c.lastRun), c.runs) << c.what;

  // Wall time, not the instant: the second 2:30 of the night daylight saving ends is the same wall time.
  const QTimeZone berlin("Europe/Berlin");
  // Half past midnight UTC on the night summer time ends reads 2:30 in Berlin; one hour later the
  // wall clock reads 2:30 again.
  const QDateTime first = QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC).toTimeZone(berlin);
  ASSERT_EQ(first.time(), QTime(2, 30));
  const QDateTime second = first.addSecs(3600);
  ASSERT_EQ(second.time(), QTime(2, 30));
  // Although the two instants are an hour apart, the wall second matches lastRun, so the task
  // counts as already run.
  EXPECT_FALSE(tasks::shouldRun(fixed("0", "", "2:30:00"), second, first));
}

// parseTimeOfDay accepts "h:mm:ss" or "h:mm" with a one- or two-digit hour. Its result tests false
// for empty text, a lone hour, minute 60, hour 24, four parts, letters, a sign, or a three-digit
// field.
TEST(TaskScheduleTest, TimeOfDayText) {
  const std::pair<const char*, QTime> valid[] = {
      {"8:00:00", QTime(8, 0)}, {"08:05:09", QTime(8, 5, 9)}, {"23:59:59", QTime(23, 59, 59)}, {"7:30", QTime(7, 30)}};
  for (const auto& [text, time] : valid) EXPECT_EQ(tasks::parseTimeOfDay(QString::fromLatin1(text)), time) << text;
  for (const char* text : {"", "8", "8:60:00", "24:00:00", "8:00:00:00", "a:00:00", "-1:00:00", "8:000:00"}) {
    EXPECT_FALSE(tasks::parseTimeOfDay(QString::fromLatin1(text))) << text;
  }
}

}  // namespace
}  // namespace pictoly::test
