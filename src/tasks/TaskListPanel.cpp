/*
 * Shows the task list given by setEntries as a two-column tree and turns user actions into signals
 * carrying a row index. The records themselves stay with the receiver. setEntries refreshes rows
 * in place and sets m_filling while it does, so its own check-state changes are not reported as
 * enabledChanged. Only the user's clicks on a check box, or the menu's enable item, reach that
 * signal. Edit and add from the context menu are emitted only after the menu closes, while delete
 * and the enable toggle act at once.
 */
#include "tasks/TaskListPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pictoly {
namespace {

constexpr int kFocusDelayMs = 50;

// The picture of a kind's icon index (7-16); any other index shows none.
QIcon kindIcon(const QStyle& style, int index) {
  // The keys are the values tasks::iconIndex returns. A kind with no matching word gets index 0
  // and therefore no icon.
  static const QHash<int, QStyle::StandardPixmap> pictures{
      {7, QStyle::SP_CommandLink},
      {8, QStyle::SP_MediaVolume},
      {9, QStyle::SP_ComputerIcon},
      {10, QStyle::SP_DesktopIcon},
      {11, QStyle::SP_MediaPause},
      {12, QStyle::SP_DialogCloseButton},
      {13, QStyle::SP_FileDialogDetailedView},
      {14, QStyle::SP_BrowserReload},
      {15, QStyle::SP_DriveNetIcon},
      {16, QStyle::SP_MediaStop},
  };
  const auto found = pictures.find(index);
  return found == pictures.end() ? QIcon() : style.standardIcon(*found);
}

QString firstLine(const QString& text) {
  // Everything from the first CRLF on is dropped, so a summary carrying a run stamp on its second
  // line shows only its first line.
  return text.section(QStringLiteral("\r\n"), 0, 0);
}

}  // namespace

TaskListPanel::TaskListPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Frm_Task"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("定时任务"), this), 1);
  auto* add = new QToolButton(this);
  add->setObjectName(QStringLiteral("Cmd_TTABtn0"));
  add->setText(QStringLiteral("新建"));
  add->setToolTip(QStringLiteral("新建定时任务"));
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("Cmd_TTABtn1"));
  close->setText(QStringLiteral("×"));
  close->setToolTip(QStringLiteral("关闭"));
  bar->addWidget(add);
  bar->addWidget(close);
  layout->addLayout(bar);
  // m_add is kept so that addButton() can hand out the new-task button.
  m_add = add;

  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("LV_Task"));
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({QStringLiteral("任务"), QStringLiteral("执行时间")});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  m_list->setWordWrap(true);
  m_list->setMinimumHeight(200);  // ten tasks or so without scrolling
  // The task column fits its names, and the schedule column takes the remaining width.
  m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_list->header()->setStretchLastSection(true);
  layout->addWidget(m_list, 1);

  connect(add, &QToolButton::clicked, this, &TaskListPanel::addRequested);
  // Closing only hides the panel; its rows and connections stay.
  connect(close, &QToolButton::clicked, this, &QWidget::hide);
  connect(m_list, &QTreeWidget::itemChanged, this, &TaskListPanel::onItemChanged);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // The row is made current before emitting, so a receiver that calls selectedIndex gets the
    // same index.
    m_list->setCurrentItem(item);
    emit changeRequested(m_list->indexOfTopLevelItem(item));
  });
  connect(m_list, &QTreeWidget::customContextMenuRequested, this, &TaskListPanel::openMenu);
}

void TaskListPanel::setEntries(const QList<TaskEntry>& entries) {
  // The selection is read before the rows change and restored by position afterwards. If tasks
  // moved, the same row index stays selected rather than the same task.
  const int selected = selectedIndex();
  // While this is set, onItemChanged ignores the itemChanged signals that setCheckState, setText
  // and setIcon raise below.
  m_filling = true;
  // The rows are filled in place: a check box's change reaches here while its row is still inside
  // its own change, so that row must outlive the refill.
  while (m_list->topLevelItemCount() > entries.size()) delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
  for (qsizetype row = 0; row < entries.size(); ++row) {
    const TaskEntry& entry = entries[row];
    QTreeWidgetItem* item = m_list->topLevelItem(int(row));
    if (!item) {
      item = new QTreeWidgetItem(m_list);
      // Only new rows need the checkable flag, because reused rows already have it.
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    item->setCheckState(0, entry.record.enabled ? Qt::Checked : Qt::Unchecked);
    item->setIcon(0, kindIcon(*style(), tasks::iconIndex(entry.record.kind)));
    item->setText(0, entry.record.name);
    QString schedule = entry.description;
    // An invalid lastRun, meaning a task that has not run, leaves the schedule on one line.
    if (entry.lastRun.isValid())
      schedule += QStringLiteral("\n上次执行：") + entry.lastRun.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
    item->setText(1, schedule);
    for (int column = 0; column < 2; ++column) {
      item->setToolTip(column, firstLine(entry.summary));
      // Disabled tasks use the palette's disabled text colour. An empty brush returns a re-enabled
      // row to the default colour.
      item->setForeground(column, entry.record.enabled ? QBrush() : QBrush(grey));
    }
  }
  m_filling = false;
  // The selection is restored only if a row with that index still exists. If the list shrank below
  // it, nothing is selected.
  if (selected >= 0 && selected < m_list->topLevelItemCount()) m_list->setCurrentItem(m_list->topLevelItem(selected));
}

int TaskListPanel::selectedIndex() const {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  // The list allows only single selection, so last() is the one selected row.
  return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.last());
}

void TaskListPanel::selectAndFocus(int index) {
  QTreeWidgetItem* item = m_list->topLevelItem(index);
  // An index outside the rows, including -1, does nothing.
  if (!item) return;
  m_list->scrollToItem(item);
  m_list->setCurrentItem(item);
  // The timer uses m_list as its context, so the focus call is dropped if the list is destroyed
  // first.
  QTimer::singleShot(kFocusDelayMs, m_list, [list = m_list] { list->setFocus(); });
}

void TaskListPanel::onItemChanged(QTreeWidgetItem* item, int column) {
  // Any change to column 0 outside a refill is reported, with the row's current check state.
  if (m_filling || column != 0) return;
  emit enabledChanged(m_list->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
}

void TaskListPanel::openMenu(const QPoint& at) {
  // at is in viewport coordinates, which both itemAt and the popup mapping below expect. A click
  // below the last row gives nullptr.
  QTreeWidgetItem* item = m_list->itemAt(at);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("RM_Task"));
  // A new menu is created for each request, and it deletes itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Editing and adding open a modal dialog: they start once the menu has closed.
  const auto later = [this](auto signal) {
    // singleShot with delay 0 runs the emission from the event loop after the menu's own handling
    // has finished. Its context is this, so the emission is dropped if the panel is gone.
    return [this, signal] { QTimer::singleShot(0, this, [this, signal] { signal(); }); };
  };
  if (item) {
    m_list->setCurrentItem(item);
    // The row index is captured now, and the edit and delete actions use it even if the list is
    // refilled before they fire.
    const int index = m_list->indexOfTopLevelItem(item);
    QAction* enable = menu->addAction(QStringLiteral("启用任务(&O)"));
    enable->setObjectName(QStringLiteral("RM_TaskEnable"));
    enable->setCheckable(true);
    enable->setChecked(item->checkState(0) == Qt::Checked);
    connect(enable, &QAction::triggered, this,
            [item](bool on) { item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked); });
    menu->addSeparator();
    QAction* edit = menu->addAction(QStringLiteral("编辑任务(&E)..."));
    edit->setObjectName(QStringLiteral("RM_TaskEdit"));
    menu->setDefaultAction(edit);
    connect(edit, &QAction::triggered, this, later([this, index] { emit changeRequested(index); }));
    QAction* remove = menu->addAction(QStringLiteral("删除任务(&D)"));
    remove->setObjectName(QStringLiteral("RM_TaskDelete"));
    // Deletion is emitted at once, without waiting for the menu to close.
    connect(remove, &QAction::triggered, this, [this, index] { emit deleteRequested(index); });
    menu->addSeparator();
  } else {
    // Right-clicking empty space clears the selection, so selectedIndex returns -1 while the menu
    // is open.
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
  }
  QAction* add = menu->addAction(QStringLiteral("新建任务(&N)..."));
  add->setObjectName(QStringLiteral("RM_TaskNew"));
  connect(add, &QAction::triggered, this, later([this] { emit addRequested(); }));
  menu->popup(m_list->viewport()->mapToGlobal(at));
}

}  // namespace pictoly
