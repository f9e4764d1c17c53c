/*
 * Decides whether a task is due in a given second. matchesSchedule sends frequency code "10" to
 * the repeating rule and every other code to the fixed-time rule, and both read their fields
 * through parseTimeOfDay and positiveNumber. alreadyRan compares the last run and now as zone-free
 * wall seconds, and shouldRun joins the two tests.
 */
#include "tasks/TaskSchedule.h"

#include <QStringList>

namespace pictoly::tasks {
namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
constexpr qint64 kBackwardGuardSeconds = 25 * 60 * 60;

// Accepts 0 through `max` and nothing else. A text that is not a whole number, such as "" or "x",
// gives nothing, so a malformed field makes its rule fail.
std::optional<int> positiveNumber(const QString& text, int max) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 0 || value > max) return std::nullopt;
  return value;
}

// Seconds on a wall clock that knows no time zone.
qint64 wallSeconds(const QDateTime& t) {
  // Julian day times 86400 plus the seconds into the day, with the milliseconds dropped. Two times
  // therefore compare by their calendar reading, whatever their zones.
  return t.date().toJulianDay() * kSecondsPerDay + t.time().msecsSinceStartOfDay() / 1000;
}

QTime toSecond(const QTime& t) {
  return QTime(t.hour(), t.minute(), t.second());
}

bool fixedTimeMatches(const TaskRecord& task, const QDate& today, const QTime& now) {
  const std::optional<QTime> at = parseTimeOfDay(task.time);
  // Both sides are whole seconds, so the task matches only in the single second its time names.
  if (!at || *at != now) return false;
  if (task.freqCode == u"0" || task.freqCode == u"3") return true;
  if (task.freqCode == u"1") {
    const std::optional<int> weekday = positiveNumber(task.freqParams, 6);
    return weekday && today.dayOfWeek() == *weekday + 1;
  }
  if (task.freqCode == u"2") {
    const std::optional<int> day = positiveNumber(task.freqParams, 31);
    return day && today.day() == *day;
  }
  return false;
}

bool repeatingMatches(const TaskRecord& task, const QDate& today, const QTime& now) {
  const QStringList interval = task.freqParams.split(u'|');
  const QStringList window = task.time.split(u'|');
  if (interval.size() < 2 || window.size() < 2) return false;
  const QString days = window.size() > 2 ? window[2] : QStringLiteral("1,2,3,4,5,6,7");
  // The weekday list is searched as text; Qt's dayOfWeek is a single digit, 1 (Monday) to 7.
  // Without a third window part, every day is allowed.
  if (!days.contains(QString::number(today.dayOfWeek()))) return false;
  const std::optional<QTime> start = parseTimeOfDay(window[0]);
  const std::optional<QTime> end = parseTimeOfDay(window[1]);
  if (!start || !end || now < *start || now > *end) return false;

  const std::optional<int> every = positiveNumber(interval[0], 1440);
  if (!every || *every == 0) return false;
  // Example: start 9:00:00, interval "2|0" (minutes), now 9:04:00; elapsed is 240, 240 % 60 is 0
  // and 4 % 2 is 0, so it matches, while at 9:03:00 3 % 2 is 1 and it does not.
  const int elapsed = start->secsTo(now);
  if (interval[1] == u"1") return elapsed % 3600 == 0 && (elapsed / 3600) % *every == 0;
  if (interval[1] == u"0") return elapsed % 60 == 0 && (elapsed / 60) % *every == 0;
  return false;
}

}  // namespace

std::optional<QTime> parseTimeOfDay(const QString& text) {
  const QStringList parts = text.trimmed().split(u':');
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  int values[3] = {0, 0, 0};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    // Each part must have one or two digits: "8:00" gives 8:00:00, while "8:000" and "8::00" give
    // nothing.
    if (parts[i].isEmpty() || parts[i].size() > 2) return std::nullopt;
    const std::optional<int> value = positiveNumber(parts[i], i == 0 ? 23 : 59);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  return QTime(values[0], values[1], values[2]);
}

bool matchesSchedule(const TaskRecord& task, const QDateTime& now) {
  if (!task.enabled || !now.isValid()) return false;
  // The milliseconds are cut so that any moment within the second compares equal to the task's
  // time.
  const QTime second = toSecond(now.time());
  return task.freqCode == u"10" ? repeatingMatches(task, now.date(), second)
                                : fixedTimeMatches(task, now.date(), second);
}

bool alreadyRan(const QDateTime& lastRun, const QDateTime& now) {
  if (!lastRun.isValid()) return false;
  const qint64 ahead = wallSeconds(lastRun) - wallSeconds(now);
  // Example: the last run was 01:30:00 and the clock is set back to 01:30:00, so ahead is 0 and
  // the run is refused. A last run two days ahead gives more than 90000 seconds, and the schedule
  // decides alone.
  return ahead >= 0 && ahead <= kBackwardGuardSeconds;
}

bool shouldRun(const TaskRecord& task, const QDateTime& now, const QDateTime& lastRun) {
  return matchesSchedule(task, now) && !alreadyRan(lastRun, now);
}

}  // namespace pictoly::tasks
