/*
 * Keeps the in-memory task list behind the task page and writes it back after each change. The
 * panel's add, change, delete and enable signals reach slots that edit m_entries. store() then
 * saves the file, tells the task runner to reload, and lets show() repaint the panel with each
 * entry's last run taken from the runner. The editor runs while the busy gate is held. Runs
 * reported by the runner switch once tasks off in the list.
 */
#include "app/TaskPageController.h"

#include "core/BusyGate.h"
#include "core/Clock.h"
#include "core/Messenger.h"
#include "core/Prompter.h"
#include "tasks/TaskFile.h"
#include "tasks/TaskForm.h"
#include "tasks/TaskListPanel.h"
#include "tasks/TaskListSource.h"

namespace pictoly {

TaskPageController::TaskPageController(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts)) {
  TaskListPanel* panel = &m_parts.panel;
  connect(panel, &TaskListPanel::addRequested, this, &TaskPageController::addTask);
  connect(panel, &TaskListPanel::changeRequested, this, &TaskPageController::changeTask);
  connect(panel, &TaskListPanel::deleteRequested, this, &TaskPageController::deleteTask);
  connect(panel, &TaskListPanel::enabledChanged, this, &TaskPageController::setTaskEnabled);
}

void TaskPageController::setSource(TaskListSource* source) {
  // Only one runner is listened to, so the old runner's connections to this object are dropped
  // first.
  if (m_source) disconnect(m_source, nullptr, this, nullptr);
  m_source = source;
  if (source) connect(source, &TaskListSource::taskRan, this, &TaskPageController::onTaskRan);
}

void TaskPageController::loadTasks() {
  // When loading itself wrote the file, listeners are told just as after any save.
  taskfile::Loaded loaded = taskfile::load(m_parts.taskFile, m_parts.monitorCount(), m_parts.clock.now());
  m_entries = std::move(loaded.entries);
  if (loaded.saved) emit saved();
  show();
}

void TaskPageController::addTask() {
  // At the limit the warning replaces the editor; in edit(), index -1 means a new task.
  if (!tasks::canAddTask(m_entries.size())) {
    m_parts.messenger.show(MessageIcon::Warning, tasks::kEditorTitle, tasks::kLimitWarning);
    return;
  }
  edit(-1);
}

void TaskPageController::changeTask(int index) {
  if (index >= 0 && index < m_entries.size()) edit(index);
}

void TaskPageController::edit(int index) {
  std::optional<TaskRecord> task;
  {
    const BusyGateHold hold(m_parts.gate);
    // The hold ends at the closing brace, so it covers only the modal editor and is released
    // before anything is saved. Index -1 passes no task, so the editor starts blank.
    task = m_parts.editor(index < 0 ? std::nullopt : std::optional(m_entries[index].record));
  }
  if (!task) return;
  TaskEntry entry = tasks::entryFor(*task, m_parts.monitorCount());
  if (index < 0) {
    m_entries.append(entry);
  } else {
    // A changed task keeps the time it last ran; a new one keeps whatever entryFor gave it.
    entry.lastRun = m_entries[index].lastRun;
    m_entries[index] = entry;
  }
  store();
  // Only a new task moves the selection, to the appended row; with 3 tasks before, the new one is
  // selected at row 3.
  if (index < 0) m_parts.panel.selectAndFocus(int(m_entries.size()) - 1);
}

void TaskPageController::deleteTask(int index) {
  if (index < 0 || index >= m_entries.size()) return;
  const QString question =
      QStringLiteral("所选定时任务“") + m_entries[index].record.name + QStringLiteral("”将被永久删除，是否继续操作？");
  // Declining the question leaves both the list and the file untouched.
  if (!m_parts.prompter.ask(tasks::kEditorTitle, question)) return;
  m_entries.removeAt(index);
  store();
}

void TaskPageController::setTaskEnabled(int index, bool enabled) {
  if (index < 0 || index >= m_entries.size()) return;
  TaskEntry& entry = m_entries[index];
  entry.record.enabled = enabled;
  // The summary text is updated with the flag, so the panel matches without rebuilding the entry.
  entry.summary = tasks::markEnabled(entry.summary, enabled);
  store();
}

void TaskPageController::store() {
  if (taskfile::save(m_parts.taskFile, m_entries)) {
    emit saved();
  } else {
    // The list stays as edited for this run; the user learns that the file did not take it.
    m_parts.messenger.show(MessageIcon::Warning, tasks::kEditorTitle,
                           QStringLiteral("定时任务无法保存到文件“") + m_parts.taskFile +
                               QStringLiteral("”，所作的修改只在本次运行中有效。"));
  }
  // The runner reloads whether or not the save worked, and before show(), so the last-run times
  // read next come from the reloaded runner.
  if (m_source) m_source->reloadTasks();
  show();
}

void TaskPageController::show() {
  if (m_source) {
    // The runner is asked by position i, so its order has to match m_entries.
    for (int i = 0; i < m_entries.size(); ++i) m_entries[i].lastRun = m_source->lastRun(i);
  }
  m_parts.panel.setEntries(m_entries);
}

void TaskPageController::onTaskRan(int index) {
  // A once task has switched itself off (and the runner has saved that) when it ran.
  if (index >= 0 && index < m_entries.size() && m_entries[index].record.freqCode == u"3") {
    TaskEntry& entry = m_entries[index];
    entry.record.enabled = false;
    entry.summary = tasks::markEnabled(entry.summary, false);
  }
  show();
}

}  // namespace pictoly
