#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "tasks/TaskRecord.h"

namespace pictoly {

class BusyGate;
class Clock;
class Messenger;
class Prompter;
class TaskListPanel;
class TaskListSource;

// The task page: the list from TimerTask.dat in the panel, a new task (up to the limit), a change, a
// deletion after the question, a task switched on or off; each change saved at once and handed to
// the part that runs the tasks. The capture triggers stay closed while the editor is open.
class TaskPageController final : public QObject {
  Q_OBJECT
 public:
  // Opens the editor modally on a task (nothing: a new one); the task OK made, nothing when cancelled.
  using Editor = std::function<std::optional<TaskRecord>(const std::optional<TaskRecord>& current)>;

  struct Parts {
    TaskListPanel& panel;
    Messenger& messenger;
    Prompter& prompter;
    BusyGate& gate;
    const Clock& clock;
    QString taskFile;
    std::function<int()> monitorCount;
    Editor editor;
  };

  explicit TaskPageController(Parts parts, QObject* parent = nullptr);

  // The runner of the tasks, once there is one.
  void setSource(TaskListSource* source);
  // Reads the list (the defaults for a missing file) and shows it.
  void loadTasks();
  const QList<TaskEntry>& entries() const { return m_entries; }

 public slots:
  void addTask();
  void changeTask(int index);
  void deleteTask(int index);
  void setTaskEnabled(int index, bool enabled);

 signals:
  // The list was written to the file.
  void saved();

 private:
  void edit(int index);
  void store();
  void show();
  void onTaskRan(int index);

  Parts m_parts;
  QList<TaskEntry> m_entries;
  QPointer<TaskListSource> m_source;
};

}  // namespace pictoly
