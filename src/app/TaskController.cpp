/*
 * Owns the task entries the scheduler walks, reloads them from the task file and carries run state
 * across reloads. The scheduler keeps a reference to m_entries from construction, so reloads
 * assign into that same list. Runs go to TaskActions and are reported by signal.
 */
#include "app/TaskController.h"

#include "app/TaskActions.h"
#include "core/Clock.h"
#include "tasks/TaskFile.h"

namespace pictoly {

TaskController::TaskController(Parts parts, QObject* parent)
    : TaskListSource(parent), m_parts(std::move(parts)), m_scheduler(m_entries, *this, m_parts.clock, m_parts.timers) {}

TaskController::~TaskController() = default;

void TaskController::start() {
  reloadTasks();
  m_scheduler.start();
}

void TaskController::stop() {
  m_scheduler.stop();
}

void TaskController::reloadTasks() {
  taskfile::Loaded loaded = taskfile::load(m_parts.taskFile, m_parts.monitorCount(), m_parts.clock.now());
  // Only positions present in both lists are compared; a new entry, or one whose record differs,
  // keeps the run state it was loaded with.
  for (qsizetype i = 0; i < loaded.entries.size() && i < m_entries.size(); ++i) {
    if (loaded.entries[i].record != m_entries[i].record) continue;
    loaded.entries[i].lastRun = m_entries[i].lastRun;
    loaded.entries[i].due = m_entries[i].due;
  }
  // In place: the scheduler holds this list.
  m_entries = std::move(loaded.entries);
  emit tasksChanged();
}

QDateTime TaskController::lastRun(int index) const {
  if (index < 0 || index >= m_entries.size()) return {};
  const TaskEntry& entry = m_entries[index];
  if (!entry.due) return {};
  return entry.lastRun;
}

void TaskController::runTask(int index, const TaskRecord& task) {
  m_parts.actions.run(task);
  emit taskRan(index);
}

void TaskController::onceTaskDisabled(int) {
  // Save errors are ignored: the list in memory stays right for this run.
  taskfile::save(m_parts.taskFile, m_entries);
  emit tasksChanged();
}

}  // namespace pictoly
