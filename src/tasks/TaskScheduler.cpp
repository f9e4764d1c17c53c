#include "tasks/TaskScheduler.h"

#include "tasks/TaskSchedule.h"

namespace pictoly {
namespace {

QDateTime toSecond(QDateTime t) {
  return t.addMSecs(-t.time().msec());
}

QDateTime wallTime(const QDateTime& t) {
  return QDateTime(t.date(), t.time(), Qt::UTC);
}

}  // namespace

TaskScheduler::TaskScheduler(QList<TaskEntry>& entries, TaskRunner& runner, const Clock& clock, TimerSource& timers)
    : m_entries(entries),
      m_runner(runner),
      m_clock(clock),
      m_timer(timers.create(
          TimerSource::Kind::SingleShot, [this] { wake(); }, TimerSource::Precision::Precise)) {}

void TaskScheduler::start() {
  scheduleNextWake();
}

void TaskScheduler::stop() {
  m_timer->stop();
}

bool TaskScheduler::isRunning() const {
  return m_timer->isActive();
}

void TaskScheduler::wake() {
  pass();
  scheduleNextWake();
}

void TaskScheduler::scheduleNextWake() {
  // A timer that fires a little early finds the old second again; its tasks are refused by their last
  // run, and the next wait is the short rest of that second.
  m_timer->start(1000 - m_clock.now().time().msec());
}

void TaskScheduler::pass() {
  // The clock is read once a pass and again after each action, which may take its time. The rules see
  // its date and time of day as a wall time of no zone: every look at a local time converts it again,
  // and the C library checks the zone file each time.
  if (m_entries.isEmpty()) return;
  QDateTime now = toSecond(m_clock.now());
  QDateTime wall = wallTime(now);
  for (qsizetype i = 0; i < m_entries.size(); ++i) {
    TaskEntry& entry = m_entries[i];
    if (!tasks::matchesSchedule(entry.record, wall)) {
      entry.due = false;
      continue;
    }
    entry.due = true;
    if (tasks::alreadyRan(entry.lastRun, wall)) continue;
    entry.lastRun = now;
    const TaskRecord task = entry.record;
    m_runner.runTask(int(i), task);
    now = toSecond(m_clock.now());
    wall = wallTime(now);
    // The action may have changed the list (a dialog it opened); the entry is only touched when it is
    // still the task that ran.
    if (i >= m_entries.size() || m_entries[i].record != task) continue;
    if (task.freqCode == u"3") {
      TaskEntry& ran = m_entries[i];
      ran.record.enabled = false;
      ran.summary = tasks::markEnabled(ran.summary, false);
      m_runner.onceTaskDisabled(int(i));
    }
  }
}

}  // namespace pictoly
