#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QUrl>
#include <QWidget>
#include <array>

#include "history/HistoryLoader.h"
#include "history/HistorySearch.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace pictoly {

class FileManager;
class HistoryPageList;
class HistoryPageModel;
class Prompter;
class HistoryStore;
class Launcher;
class Messenger;
class SettingValues;

// An entry of the "更多编辑方式" submenu after Paint: its caption and the program it starts.
struct HistoryPageEditor {
  QString caption;
  QString program;
};

// The capture-history page of the main window: the list LV_History under four date filters, the
// search box, the view and options menus and the commands on entries. The history itself lives in
// HistoryStore; the page shows it and follows its signals.
class HistoryPage final : public QWidget {
  Q_OBJECT
 public:
  HistoryPage(HistoryStore& store, SettingValues& settings, Messenger& messenger, Prompter& prompter,
              FileManager& files, Launcher& launcher, QWidget* parent = nullptr);
  ~HistoryPage() override;

  // A press of the filter label Lbl_h_btn(filter): ignored while a load runs. Fills the list from the
  // event loop; loaded() tells when it is done. The main window presses "全部" once after start-up.
  void chooseFilter(int filter);
  int filter() const { return m_filter; }
  bool isLoading() const { return m_loading; }

  // Cmd_HistSearch (an empty box counts as the placeholder, as the button takes the focus) and Enter
  // in Txt_Search (an empty box does nothing).
  void searchFromButton();
  void searchFromBox();

  void chooseViewType(int type);  // the view menu: checks, stores HistViewType, applies
  void stepViewType();            // Lbl_showType: next look, not stored
  void chooseRecType(int type);   // the options menu: checks and stores HistRecType
  void clearHistory();            // "清空捕捉历史(&C)", after its question

  // The editors after "画图(&0)..." in "更多编辑方式(&H)" (at most nine are shown).
  void setMoreEditors(const QList<HistoryPageEditor>& editors);

  // The commands of the entry menus on the selected row; each but remove first checks the file.
  void openContainingFolder();
  void browseSelected();
  void editSelected();
  void editWithPaint();
  void editWithEditor(int editor);  // index into setMoreEditors' list
  void removeSelected();            // "移除(&D)", after its question
  void showSelectedProperties();

  // DelSelectedHist: removes the selected row's entry without asking.
  void delSelectedHist();

  HistoryPageList& list() const { return *m_list; }
  HistoryPageModel& model() const { return *m_model; }

 signals:
  void loaded();                              // a load has filled the list
  void editRequested(const QString& path);    // open the file in the editor (file-edit mode)
  void paintRequested(const QString& path);   // hand the file to Paint
  void editorListRequested();                 // "设置编辑器(&C)...": the editor list dialog
  void urlsDropped(const QList<QUrl>& urls);  // handle as a drop onto the main window

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildToolBar();
  void buildMenus();
  void onRowPressed(Qt::MouseButton button, int row, const QPoint& globalPos);
  void popup(QMenu* menu, const QPoint& globalPos);
  void updateEntryActions();

  void loadBatch();
  void continueLoading();
  void finishLoading();
  void onEntryAdded(const QString& path);
  void onCleared();
  void showEmptyOrRows();
  void search(const QString& boxText);

  // The selected row when its file exists; otherwise asks the invalid-entry question (removing the
  // entry on Yes) and gives an invalid index.
  QPersistentModelIndex checkedSelection();
  void removeRow(const QPersistentModelIndex& row);

  HistoryStore& m_store;
  SettingValues& m_settings;
  Messenger& m_messenger;
  Prompter& m_prompter;
  FileManager& m_files;
  Launcher& m_launcher;

  HistoryPageModel* m_model = nullptr;
  HistoryPageList* m_list = nullptr;
  std::array<QLabel*, 4> m_filterLabels{};
  QLineEdit* m_searchBox = nullptr;
  QPushButton* m_searchButton = nullptr;
  QLabel* m_showType = nullptr;
  QToolButton* m_viewButton = nullptr;
  QToolButton* m_optionsButton = nullptr;
  QMenu* m_viewMenu = nullptr;
  QMenu* m_optionsMenu = nullptr;
  QMenu* m_shortMenu = nullptr;
  QMenu* m_fullMenu = nullptr;
  QMenu* m_moreMenu = nullptr;
  std::array<QAction*, 4> m_viewActions{};
  std::array<QAction*, 4> m_recActions{};
  QList<QAction*> m_entryActions;
  QList<QAction*> m_editorActions;
  QList<HistoryPageEditor> m_editors;

  HistorySearch m_search;
  HistoryLoader m_loader;
  QTimer* m_batchTimer = nullptr;  // takes the next batch from the event loop (a zero wait, not a TimerSource's)
  bool m_loading = false;
  int m_filter = 0;
};

}  // namespace pictoly
