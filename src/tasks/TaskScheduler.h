#pragma once

#include <QList>
#include <memory>

#include "core/Clock.h"
#include "core/TimerSource.h"
#include "tasks/TaskRecord.h"

namespace pictoly {

// What the scheduler asks of the program: perform a task's action, and take note that a once task
// switched itself off (the list is then saved and redrawn).
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  virtual void runTask(int index, const TaskRecord& task) = 0;
  virtual void onceTaskDisabled(int index) = 0;
};

// Runs the due tasks of the list. It wakes once per clock second, just after the second begins (the
// wait is measured from the clock at each wake, so it never drifts), and each pass reads the clock
// afresh for every entry, as a slow action may push later entries into the next second.
//
// A clock that jumps: each pass looks at the current second only, so seconds the clock skipped
// (suspend and resume, a clock set forward, the hour daylight saving removes) are not made up later;
// and a task never runs at a wall time at or before its last run (tasks::alreadyRan), so seconds the
// clock goes through again (set back, the hour daylight saving repeats) do not run it twice.
class TaskScheduler {
 public:
  TaskScheduler(QList<TaskEntry>& entries, TaskRunner& runner, const Clock& clock, TimerSource& timers);

  void start();
  void stop();
  bool isRunning() const;

  // One pass over the list now; the timer calls it at each second.
  void pass();

 private:
  void wake();
  void scheduleNextWake();

  QList<TaskEntry>& m_entries;
  TaskRunner& m_runner;
  const Clock& m_clock;
  std::unique_ptr<Timer> m_timer;
};

}  // namespace pictoly
