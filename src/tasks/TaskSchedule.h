#pragma once

#include <QDateTime>
#include <QTime>
#include <optional>

#include "tasks/TaskRecord.h"

// When a task is due: a pure rule over the task, the clock's second and the task's last run.
namespace pictoly::tasks {

// "H:MM:SS" (also "H:MM"); nothing for anything else.
std::optional<QTime> parseTimeOfDay(const QString& text);

// Whether the task's schedule matches `now` (read to the second, on now's own date and time of day):
// a fixed time on its day (daily, once, weekly by weekday 0-6 = Monday-Sunday, monthly by day), or a
// repeating task on one of its weekdays within its window (ends included; a window that crosses
// midnight never matches) at a whole multiple of its interval from the window's start. A disabled task
// or one with malformed fields is never due.
bool matchesSchedule(const TaskRecord& task, const QDateTime& now);

// Whether a task whose last run was `lastRun` (invalid: never) has run already at `now`'s wall time.
// Wall times, not instants, so that an hour the clock goes through twice (daylight saving ends, the
// user sets the clock back) does not run a task a second time: a task never runs at a wall time at or
// before its last run, unless that run lies more than 25 hours ahead (a clock corrected after being
// far in the future), after which the schedule alone decides again.
bool alreadyRan(const QDateTime& lastRun, const QDateTime& now);

// matchesSchedule and not alreadyRan: the task runs in this second.
bool shouldRun(const TaskRecord& task, const QDateTime& now, const QDateTime& lastRun);

}  // namespace pictoly::tasks
