#include "tasks/TaskScheduler.h"

#include "tasks/TaskSchedule.h"

namespace pictoly {
namespace {

QDateTime toSecond(QDateTime t) {
  return t.addMSecs(-t.time().msec());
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
  for (qsizetype i = 0; i < m_entries.size(); ++i) {
    const QDateTime now = toSecond(m_clock.now());
    TaskEntry& entry = m_entries[i];
    if (!tasks::matchesSchedule(entry.record, now)) {
      entry.due = false;
      continue;
    }
    entry.due = true;
    if (tasks::alreadyRan(entry.lastRun, now)) continue;
    entry.lastRun = now;
    const TaskRecord task = entry.record;
    m_runner.runTask(int(i), task);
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
