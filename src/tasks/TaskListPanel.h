#pragma once

#include <QList>
#include <QWidget>

#include "tasks/TaskRecord.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace pictoly {

// The task list panel: each task with its check box, icon, name and schedule (and the time of its last
// run under it), its summary as the tooltip, a button for a new task and one that hides the panel, and
// the context menu. It shows the list it is given and reports what the user asks for.
class TaskListPanel final : public QWidget {
  Q_OBJECT
 public:
  explicit TaskListPanel(QWidget* parent = nullptr);

  void setEntries(const QList<TaskEntry>& entries);
  // The selected task; -1 for none.
  int selectedIndex() const;
  // Scrolls task `index` into view and selects it; the list takes the focus a moment later.
  void selectAndFocus(int index);
  QTreeWidget* list() const { return m_list; }
  QWidget* addButton() const { return m_add; }

 signals:
  void addRequested();
  void changeRequested(int index);
  void deleteRequested(int index);
  void enabledChanged(int index, bool enabled);

 private:
  void openMenu(const QPoint& at);
  void onItemChanged(QTreeWidgetItem* item, int column);

  QTreeWidget* m_list;
  QWidget* m_add;
  bool m_filling = false;
};

}  // namespace pictoly
