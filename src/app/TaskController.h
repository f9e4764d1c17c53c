#pragma once

#include "tasks/TaskListSource.h"
#include "tasks/TaskRecord.h"
#include "tasks/TaskScheduler.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>

namespace pictoly {

class Clock;
class TaskActions;
class TimerSource;

// The scheduled tasks of the running program: the list from TimerTask.dat, the scheduler over it and
// the actions it runs. The task list panel and the task editor read the list here and call
// reloadTasks() after they rewrote the file.
class TaskController final : public TaskListSource, private TaskRunner {
  Q_OBJECT
 public:
  struct Parts {
    QString taskFile;  // TimerTask.dat in the program folder
    TaskActions& actions;
    const Clock& clock;
    TimerSource& timers;
    std::function<int()> monitorCount;  // for the summaries of capture tasks
  };
  explicit TaskController(Parts parts, QObject* parent = nullptr);
  ~TaskController() override;

  // Loads the list and starts the scheduler (after start-up: nothing runs before).
  void start();
  void stop();

  // The file changed: read it again. A task that is unchanged at its place keeps its last run, so an
  // edit in the second a task ran does not run it again.
  void reloadTasks() override;

  const QList<TaskEntry>& entries() const { return m_entries; }
  // The run the list shows under a task's summary: only while the task is still due; invalid otherwise.
  QDateTime lastRun(int index) const override;

 signals:
  // The list was (re)loaded, or a once task switched itself off and was saved.
  void tasksChanged();

 private:
  void runTask(int index, const TaskRecord& task) override;
  void onceTaskDisabled(int index) override;

  Parts m_parts;
  QList<TaskEntry> m_entries;
  TaskScheduler m_scheduler;
};

}  // namespace pictoly
