#pragma once

#include <QDateTime>
#include <QObject>

namespace pictoly {

// What the task page needs of the part of the program that runs the tasks: to take the file again
// after the page changed it, the last run of a task, and word of each run.
class TaskListSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // TimerTask.dat changed: the tasks to run are read from it again.
  virtual void reloadTasks() = 0;
  // When task `index` last ran in this run of the program; invalid when it has not.
  virtual QDateTime lastRun(int index) const = 0;

 signals:
  // Task `index` ran (a once task has switched itself off in the file by then).
  void taskRan(int index);
};

}  // namespace pictoly
