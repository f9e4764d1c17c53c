/*
 * Builds the history page's toolbar and menus, then fills HistoryPageModel from a HistoryLoader in
 * batches driven by a single-shot zero-interval timer. While m_loading is set, filter presses are
 * ignored; HistoryStore's entryAdded and cleared signals update the list in between. Entry
 * commands go through checkedSelection, which checks that the file still exists and offers to drop
 * a stale entry. View and recording choices are kept in SettingValues under HistViewType and
 * HistRecType.
 */
#include "history/HistoryPage.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Messenger.h"
#include "core/Prompter.h"
#include "history/HistoryPageList.h"
#include "history/HistoryPageModel.h"
#include "history/HistoryPropertiesDialog.h"
#include "history/HistoryRecording.h"
#include "history/HistoryRules.h"
#include "history/HistoryStore.h"
#include "platform/FileManager.h"
#include "platform/Launcher.h"
#include "settings/SettingValues.h"

namespace pictoly {
namespace {

// One label per filter; a label's index is the filter number handed to HistoryStore::startLoading.
constexpr int kFilterCount = 4;
// The editor list is cut to this many; with Paint at the front they are named HistEditor1 to
// HistEditor9.
constexpr int kMaxMoreEditors = 9;
// Rows are taken for this long per turn of the event loop, so the window keeps answering.
constexpr qint64 kBatchBudgetMs = 8;
// Entries examined per next() call; a step can give fewer rows, and the budget is checked only
// between steps, so one turn can run over by a step.
constexpr int kEntriesPerStep = 200;

// Ordered by filter number; the label of the current filter is drawn bold.
const char* const kFilterCaptions[kFilterCount] = {"全部", "今天", "过去7天", "更早"};
// Indexed by view type, the same index m_viewActions is read with.
const char* const kViewCaptions[4] = {"缩略图(&H)", "图标(&N)", "列表(&L)", "详细信息(&D)"};
// Indexed by recording type, from kHistRecAlways to kHistRecNever, matching m_recActions.
const char* const kRecCaptions[4] = {"总是生成捕捉历史(&A)", "仅生成已保存截图的捕捉历史(&S)",
                                     "仅生成未保存截图的捕捉历史(&U)", "不生成任何捕捉历史(&N)"};

QString historyTitle() {
  return QStringLiteral("捕捉历史");
}

QString invalidEntryQuestion(const QString& path) {
  return QStringLiteral("路径 '") + path + QStringLiteral("' 不存在，或者是无效图片文件。您是否准备移除此无效条目？");
}

QString removeQuestion(const QString& fileName) {
  return QStringLiteral("所选条目“") + fileName +
         QStringLiteral("”将从捕捉历史列表中移除（不会删除图片文件），是否继续操作？");
}

QString removeFailedWarning(const QString& path) {
  return QStringLiteral("路径 '") + path + QStringLiteral("' 不存在，或者图片文件已被删除。");
}

QString clearQuestion() {
  return QStringLiteral("全部捕捉历史都将被清空（不会删除包括未保存截图在内的任何图片文件），是否继续操作？");
}

bool namesExistingFile(const QString& path) {
  // QFileInfo::isFile is false for a directory too, so a path naming a folder counts as missing.
  return !path.isEmpty() && QFileInfo(path).isFile();
}

QAction* addNamedAction(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QLatin1String(name));
  return action;
}

// Four checkable items of which one carries the mark, named prefix0..prefix3.
template <typename Choose>
std::array<QAction*, 4> addChoices(QMenu* menu, const char* const (&captions)[4], const char* prefix, Choose choose) {
  // A QActionGroup is exclusive by default, so checking one item unchecks the other three.
  auto* group = new QActionGroup(menu);
  std::array<QAction*, 4> actions{};
  for (int i = 0; i < 4; ++i) {
    QAction* action = menu->addAction(QString::fromUtf8(captions[i]));
    action->setObjectName(QLatin1String(prefix) + QString::number(i));
    action->setCheckable(true);
    action->setActionGroup(group);
    // The menu is the context, so the connection goes away with the menu; i is copied so each item
    // passes its own index.
    QObject::connect(action, &QAction::triggered, menu, [choose, i] { choose(i); });
    actions[static_cast<size_t>(i)] = action;
  }
  return actions;
}

// A button that drops its menu down below itself.
QToolButton* menuButton(const char* name, const char* caption, const char* toolTip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(QString::fromUtf8(caption));
  button->setToolTip(QString::fromUtf8(toolTip));
  // A press anywhere on the button opens the menu at once.
  button->setPopupMode(QToolButton::InstantPopup);
  return button;
}

}  // namespace

HistoryPage::HistoryPage(HistoryStore& store, SettingValues& settings, Messenger& messenger, Prompter& prompter,
                         FileManager& files, Launcher& launcher, QWidget* parent)
    : QWidget(parent),
      m_store(store),
      m_settings(settings),
      m_messenger(messenger),
      m_prompter(prompter),
      m_files(files),
      m_launcher(launcher) {
  setObjectName(QStringLiteral("HistoryPage"));
  m_model = new HistoryPageModel(this);
  // Single-shot with zero wait: each start runs loadBatch once, on a later turn of the event loop.
  m_batchTimer = new QTimer(this);
  m_batchTimer->setSingleShot(true);
  m_batchTimer->setInterval(0);
  connect(m_batchTimer, &QTimer::timeout, this, &HistoryPage::loadBatch);
  m_list = new HistoryPageList(*m_model, this);
  // This overlay stays until the first chooseFilter replaces it.
  m_list->showOverlay(historyInitialMessage());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildToolBar());
  layout->addWidget(m_list, 1);
  // Comes after buildToolBar, as it attaches menus to m_viewButton and m_optionsButton made there.
  buildMenus();

  connect(m_list, &HistoryPageList::rowPressed, this, &HistoryPage::onRowPressed);
  connect(m_list, &HistoryPageList::rowDoubleClicked, this, &HistoryPage::editSelected);
  connect(m_list, &HistoryPageList::deletePressed, this, [this] {
    // Delete does nothing on an empty list.
    if (m_model->rowCount() > 0) removeSelected();
  });
  connect(m_list, &HistoryPageList::urlsDropped, this, &HistoryPage::urlsDropped);
  connect(&m_store, &HistoryStore::entryAdded, this, &HistoryPage::onEntryAdded);
  connect(&m_store, &HistoryStore::cleared, this, &HistoryPage::onCleared);

  // The stored choices get their check marks; the stored look is applied.
  const int viewType = m_settings.intValue(keys::HistViewType);
  m_list->setViewType(viewType);
  // The mark follows the look the list reports after setViewType, not the raw stored number.
  m_viewActions[static_cast<size_t>(m_list->viewType())]->setChecked(true);
  const int recType = m_settings.intValue(keys::HistRecType);
  // A stored value outside the range leaves all four items unchecked.
  if (recType >= kHistRecAlways && recType <= kHistRecNever)
    m_recActions[static_cast<size_t>(recType)]->setChecked(true);
}

HistoryPage::~HistoryPage() = default;

QWidget* HistoryPage::buildToolBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < kFilterCount; ++i) {
    auto* label = new QLabel(QString::fromUtf8(kFilterCaptions[i]), bar);
    label->setObjectName(QStringLiteral("Lbl_h_btn%1").arg(i));
    label->setCursor(Qt::PointingHandCursor);
    // Clicks on the labels are handled in eventFilter; they have no click signal of their own.
    label->installEventFilter(this);
    QFont font = label->font();
    // m_filter is 0 here, so the first label starts bold.
    font.setBold(i == m_filter);
    label->setFont(font);
    m_filterLabels[static_cast<size_t>(i)] = label;
    row->addWidget(label);
  }
  row->addStretch(1);

  m_searchBox = new QLineEdit(bar);
  m_searchBox->setObjectName(QStringLiteral("Txt_Search"));
  m_searchBox->setPlaceholderText(HistorySearch::placeholder());
  connect(m_searchBox, &QLineEdit::returnPressed, this, &HistoryPage::searchFromBox);
  row->addWidget(m_searchBox);

  m_searchButton = new QPushButton(QStringLiteral("搜索"), bar);
  m_searchButton->setObjectName(QStringLiteral("Cmd_HistSearch"));
  m_searchButton->setToolTip(HistorySearch::buttonToolTip());
  connect(m_searchButton, &QPushButton::clicked, this, &HistoryPage::searchFromButton);
  row->addWidget(m_searchButton);

  m_showType = new QLabel(QStringLiteral("列"), bar);
  m_showType->setObjectName(QStringLiteral("Lbl_showType"));
  m_showType->setCursor(Qt::PointingHandCursor);
  m_showType->installEventFilter(this);
  row->addWidget(m_showType);

  m_viewButton = menuButton("Cmd_view", "查看", "查看", bar);
  row->addWidget(m_viewButton);
  m_optionsButton = menuButton("Cmd_Hist", "选项", "历史选项", bar);
  row->addWidget(m_optionsButton);
  return bar;
}

void HistoryPage::buildMenus() {
  m_viewMenu = new QMenu(this);
  m_viewMenu->setObjectName(QStringLiteral("HistViewMenu"));
  m_viewActions = addChoices(m_viewMenu, kViewCaptions, "HistView", [this](int type) { chooseViewType(type); });
  // The icon looks exist but are not offered; Lbl_showType still steps through them.
  m_viewActions[HistoryPageList::kLargeIcons]->setVisible(false);
  m_viewActions[HistoryPageList::kSmallIcons]->setVisible(false);
  m_viewButton->setMenu(m_viewMenu);

  m_optionsMenu = new QMenu(this);
  m_optionsMenu->setObjectName(QStringLiteral("HistOptionsMenu"));
  m_recActions = addChoices(m_optionsMenu, kRecCaptions, "HistRec", [this](int type) { chooseRecType(type); });
  m_optionsMenu->addSeparator();
  connect(addNamedAction(m_optionsMenu, "HistClear", "清空捕捉历史(&C)"), &QAction::triggered, this,
          &HistoryPage::clearHistory);
  m_optionsButton->setMenu(m_optionsMenu);

  // The entry commands, shared by the short menu (left button) and the full menu (right button).
  auto* openFolder = new QAction(QStringLiteral("打开所在的文件夹(&I)..."), this);
  auto* browse = new QAction(QStringLiteral("浏览(&B)..."), this);
  auto* edit = new QAction(QStringLiteral("编辑(&E)..."), this);
  auto* remove = new QAction(QStringLiteral("移除(&D)"), this);
  auto* properties = new QAction(QStringLiteral("属性(&R)..."), this);
  openFolder->setObjectName(QStringLiteral("HistOpenFolder"));
  browse->setObjectName(QStringLiteral("HistBrowse"));
  edit->setObjectName(QStringLiteral("HistEdit"));
  remove->setObjectName(QStringLiteral("HistRemove"));
  properties->setObjectName(QStringLiteral("HistProperties"));
  connect(openFolder, &QAction::triggered, this, &HistoryPage::openContainingFolder);
  connect(browse, &QAction::triggered, this, &HistoryPage::browseSelected);
  connect(edit, &QAction::triggered, this, &HistoryPage::editSelected);
  connect(remove, &QAction::triggered, this, &HistoryPage::removeSelected);
  connect(properties, &QAction::triggered, this, &HistoryPage::showSelectedProperties);

  m_shortMenu = new QMenu(this);
  m_shortMenu->setObjectName(QStringLiteral("HistShortMenu"));
  m_shortMenu->addAction(browse);
  m_shortMenu->addAction(edit);
  m_shortMenu->setDefaultAction(edit);

  m_moreMenu = new QMenu(QStringLiteral("更多编辑方式(&H)"), this);
  m_moreMenu->setObjectName(QStringLiteral("HistMoreEditors"));
  m_fullMenu = new QMenu(this);
  m_fullMenu->setObjectName(QStringLiteral("HistFullMenu"));
  m_fullMenu->addAction(openFolder);
  m_fullMenu->addSeparator();
  m_fullMenu->addAction(browse);
  m_fullMenu->addAction(edit);
  m_fullMenu->addMenu(m_moreMenu);
  m_fullMenu->addAction(remove);
  m_fullMenu->addSeparator();
  m_fullMenu->addAction(properties);
  m_fullMenu->setDefaultAction(edit);
  m_entryActions = {openFolder, browse, edit, remove, properties};
  // Builds the submenu with only Paint and the setup item; m_moreMenu must exist first.
  setMoreEditors({});
}

void HistoryPage::setMoreEditors(const QList<HistoryPageEditor>& editors) {
  m_editors = editors.mid(0, kMaxMoreEditors);
  // QMenu::clear deletes the actions the menu created, with their connections, so m_editorActions
  // is rebuilt below.
  m_moreMenu->clear();
  QAction* paint = addNamedAction(m_moreMenu, "HistPaint", "画图(&0)...");
  connect(paint, &QAction::triggered, this, &HistoryPage::editWithPaint);
  m_editorActions = {paint};
  for (int i = 0; i < m_editors.size(); ++i) {
    QAction* action = m_moreMenu->addAction(m_editors[i].caption);
    action->setObjectName(QStringLiteral("HistEditor%1").arg(i + 1));
    // The index is captured; editWithEditor checks it against m_editors again.
    connect(action, &QAction::triggered, this, [this, i] { editWithEditor(i); });
    m_editorActions.append(action);
  }
  m_moreMenu->addSeparator();
  QAction* setUp = addNamedAction(m_moreMenu, "HistSetEditors", "设置编辑器(&C)...");
  connect(setUp, &QAction::triggered, this, &HistoryPage::editorListRequested);
}

bool HistoryPage::eventFilter(QObject* watched, QEvent* event) {
  // Only left presses count; returning true keeps the press from reaching the label.
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int i = 0; i < kFilterCount; ++i) {
      if (watched == m_filterLabels[static_cast<size_t>(i)]) {
        chooseFilter(i);
        return true;
      }
    }
    if (watched == m_showType) {
      stepViewType();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Filters and loading ----

void HistoryPage::chooseFilter(int filter) {
  // While a load runs a press is dropped rather than starting a second loader.
  if (m_loading || filter < 0 || filter >= kFilterCount) return;
  for (int i = 0; i < kFilterCount; ++i) {
    QLabel* label = m_filterLabels[static_cast<size_t>(i)];
    QFont font = label->font();
    font.setBold(i == filter);
    label->setFont(font);
  }
  m_filter = filter;
  // Rows are about to be replaced, so the search starts again from the top.
  m_search.resetPosition();
  m_list->showOverlay(historyLoadingMessage());
  m_loading = true;
  m_model->clear();
  // The model is cleared before the new loader starts, so no row of the old filter remains.
  m_loader = m_store.startLoading(filter);
  // One step at once fills the first screen; the rest comes from the event loop.
  m_model->appendRows(m_loader.next(kEntriesPerStep));
  continueLoading();
}

void HistoryPage::loadBatch() {
  QElapsedTimer spent;
  spent.start();
  while (!m_loader.atEnd() && spent.elapsed() < kBatchBudgetMs) m_model->appendRows(m_loader.next(kEntriesPerStep));
  continueLoading();
}

void HistoryPage::continueLoading() {
  // Rows are shown as they come; the list grows below the first screen.
  if (m_model->rowCount() > 0) m_list->hideOverlay();
  // An at-end loader, including one for an empty history, finishes on the first call, without a
  // timer turn.
  if (m_loader.atEnd()) {
    finishLoading();
    return;
  }
  // Restarts the single shot; the next batch waits for pending events first.
  m_batchTimer->start();
}

void HistoryPage::finishLoading() {
  m_loading = false;
  m_list->scrollToTop();
  m_list->updateColumnWidths();
  // Runs after m_loading is cleared, so an empty result now shows the empty message.
  showEmptyOrRows();
  emit loaded();
}

void HistoryPage::showEmptyOrRows() {
  if (m_model->rowCount() > 0) {
    m_list->hideOverlay();
  } else if (!m_loading) {
    m_list->showOverlay(historyEmptyMessage(m_filter));
  }
}

void HistoryPage::onEntryAdded(const QString& path) {
  // Under a filter that would not show a brand-new file the new entry is left for the next load.
  if (!historyFilterShowsNewEntry(m_filter)) return;
  std::optional<HistoryRow> row = statHistoryRow(path);
  // Nothing is inserted when no row can be made for the path.
  if (!row) return;
  m_model->insertAtTop(std::move(*row));
  // The new row is at the top, so the view scrolls there.
  m_list->currentView()->scrollTo(m_model->index(0, 0));
  showEmptyOrRows();
}

void HistoryPage::onCleared() {
  // A load still running would bring back what was just cleared.
  m_batchTimer->stop();
  m_loading = false;
  // A default loader is already at its end, so a later loadBatch would only finish.
  m_loader = HistoryLoader();
  m_model->clear();
  m_search.resetPosition();
  showEmptyOrRows();
}

void HistoryPage::clearHistory() {
  if (!m_prompter.ask(historyTitle(), clearQuestion())) return;
  // Each of the three outcomes is handled; Done needs no message.
  switch (m_store.clear()) {
    case HistoryStore::ClearResult::Done:
      break;
    case HistoryStore::ClearResult::AccessDenied:
      m_messenger.show(
          MessageIcon::Error, QStringLiteral("错误"),
          QStringLiteral("发生文件系统错误，如果您的操作系统是Vista或Win7，请选择[以管理员身份运行]紫晶鹿截屏。"));
      break;
    case HistoryStore::ClearResult::Failed:
      m_messenger.show(MessageIcon::Error, QStringLiteral("错误"), QStringLiteral("发生文件系统错误"));
      break;
  }
}

// ---- Search ----

void HistoryPage::searchFromButton() {
  // The button takes the focus, and a box left empty shows its placeholder by then.
  const QString text = m_searchBox->text();
  // An empty or blank box searches for the placeholder text itself.
  search(text.trimmed().isEmpty() ? HistorySearch::placeholder() : text);
}

void HistoryPage::searchFromBox() {
  search(m_searchBox->text());
}

void HistoryPage::search(const QString& boxText) {
  // m_search keeps its position between calls, so each press finds the next match among the
  // current file names.
  const HistorySearch::Step step = m_search.findNext(boxText, m_model->fileNames());
  switch (step.outcome) {
    case HistorySearch::Outcome::Nothing:
      break;
    case HistorySearch::Outcome::EmptyTerm:
      m_messenger.show(MessageIcon::Information, HistorySearch::messageTitle(), step.message);
      // Focus goes back to the box so a term can be typed.
      m_searchBox->setFocus(Qt::OtherFocusReason);
      break;
    case HistorySearch::Outcome::Found:
      m_list->selectRow(step.row);
      // The view takes the focus so the selected row shows as current.
      m_list->currentView()->setFocus(Qt::OtherFocusReason);
      break;
    case HistorySearch::Outcome::Finished:
      m_messenger.show(MessageIcon::Information, HistorySearch::messageTitle(), step.message);
      break;
  }
}

// ---- View and options ----

void HistoryPage::chooseViewType(int type) {
  if (type < HistoryPageList::kLargeIcons || type > HistoryPageList::kDetails) return;
  m_viewActions[static_cast<size_t>(type)]->setChecked(true);
  // Compared with the stored setting, not the current look; an unchanged choice neither stores nor
  // re-applies.
  if (type == m_settings.intValue(keys::HistViewType)) return;
  m_settings.setInt(keys::HistViewType, type);
  m_list->setViewType(type);
  m_list->scrollToTop();
}

void HistoryPage::stepViewType() {
  // Cycles through all four looks, including the two hidden in the menu; neither the setting nor
  // the menu mark changes.
  m_list->setViewType((m_list->viewType() + 1) % 4);
}

void HistoryPage::chooseRecType(int type) {
  if (type < kHistRecAlways || type > kHistRecNever) return;
  m_recActions[static_cast<size_t>(type)]->setChecked(true);
  // Written only when it differs from the stored value.
  if (type != m_settings.intValue(keys::HistRecType)) m_settings.setInt(keys::HistRecType, type);
}

// ---- Entry menus and commands ----

void HistoryPage::onRowPressed(Qt::MouseButton button, int row, const QPoint& globalPos) {
  // A left press off any row opens nothing; a right press always opens the full menu, its entry
  // commands disabled without a selection.
  if (button == Qt::LeftButton && row >= 0) {
    popup(m_shortMenu, globalPos);
  } else if (button == Qt::RightButton) {
    popup(m_fullMenu, globalPos);
  }
}

void HistoryPage::popup(QMenu* menu, const QPoint& globalPos) {
  updateEntryActions();
  // Passing the default action places the menu so that action sits at the pointer.
  menu->popup(globalPos, menu->defaultAction());
}

void HistoryPage::updateEntryActions() {
  const bool hasRow = m_list->selectedRow() >= 0;
  // All entry commands and editor items share the one rule: enabled only with a selected row.
  for (QAction* action : m_entryActions) action->setEnabled(hasRow);
  for (QAction* action : m_editorActions) action->setEnabled(hasRow);
}

QPersistentModelIndex HistoryPage::checkedSelection() {
  // index(-1, 0) is invalid when nothing is selected; the persistent index follows the row while
  // the question is open.
  QPersistentModelIndex row(m_model->index(m_list->selectedRow(), 0));
  if (!row.isValid()) return {};
  const QString path = m_model->row(row.row()).path;
  if (namesExistingFile(path)) return row;
  // Either answer yields an invalid index, so the command that asked does nothing.
  if (m_prompter.ask(historyTitle(), invalidEntryQuestion(path))) removeRow(row);
  return {};
}

void HistoryPage::openContainingFolder() {
  const QPersistentModelIndex row = checkedSelection();
  if (row.isValid()) m_files.showItem(m_model->row(row.row()).path);
}

void HistoryPage::browseSelected() {
  const QPersistentModelIndex row = checkedSelection();
  if (row.isValid()) m_launcher.openUrl(QUrl::fromLocalFile(m_model->row(row.row()).path));
}

void HistoryPage::editSelected() {
  const QPersistentModelIndex row = checkedSelection();
  if (row.isValid()) emit editRequested(m_model->row(row.row()).path);
}

void HistoryPage::editWithPaint() {
  const QPersistentModelIndex row = checkedSelection();
  if (row.isValid()) emit paintRequested(m_model->row(row.row()).path);
}

void HistoryPage::editWithEditor(int editor) {
  // Checked before the file check, so a bad index asks no question.
  if (editor < 0 || editor >= m_editors.size()) return;
  const QPersistentModelIndex row = checkedSelection();
  if (row.isValid()) m_launcher.startProgram(m_editors[editor].program, {m_model->row(row.row()).path}, {});
}

void HistoryPage::showSelectedProperties() {
  const QPersistentModelIndex row = checkedSelection();
  if (!row.isValid()) return;
  const QString path = m_model->row(row.row()).path;
  // The callback checks self, so it does nothing if the page is gone by the time it runs.
  QPointer<HistoryPage> self(this);
  m_files.showItemProperties(path, [self, path](bool shown) {
    // The page's own dialog appears only when the file manager did not show properties.
    if (shown || !self) return;
    auto* dialog = new HistoryPropertiesDialog(path, self);
    // Parented to the page and deleted when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  });
}

void HistoryPage::removeSelected() {
  const QPersistentModelIndex row(m_model->index(m_list->selectedRow(), 0));
  // Unlike the other commands, removal does not check that the file exists.
  if (!row.isValid()) return;
  if (m_prompter.ask(historyTitle(), removeQuestion(m_model->row(row.row()).fileName))) removeRow(row);
}

void HistoryPage::delSelectedHist() {
  // Same removal as removeSelected, without the question.
  removeRow(QPersistentModelIndex(m_model->index(m_list->selectedRow(), 0)));
}

void HistoryPage::removeRow(const QPersistentModelIndex& row) {
  if (!row.isValid()) return;
  const QString path = m_model->row(row.row()).path;
  // The warning is shown when the store reports failure; the row is still removed below.
  if (!m_store.delSelectedHist(path)) m_messenger.show(MessageIcon::Warning, historyTitle(), removeFailedWarning(path));
  // The entry left the in-memory list either way; other rows of the same path go at the next load.
  if (row.isValid()) m_model->removeAt(row.row());
  showEmptyOrRows();
}

}  // namespace pictoly
