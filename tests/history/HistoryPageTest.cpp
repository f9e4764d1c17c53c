/*
 * Drives HistoryPage end to end over a temporary program folder. World wires a real ConfigStore,
 * Settings and HistoryStore to fakes for the clock, messages, questions, file manager and
 * launcher. It writes History.dat and capture files with chosen modification times, then shows the
 * page. Tests click filter labels, send keys, mouse and drag events, and trigger actions by object
 * name. They check the model's rows, the overlay caption, the questions asked, what reached the
 * fakes and what History.dat holds afterwards. cleanup closes any popup menu a test left open.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <memory>
#include <optional>

#include "core/AppPaths.h"
#include "core/Clock.h"
#include "fakes/FakeFileManager.h"
#include "fakes/FakeLauncher.h"
#include "history/HistoryFile.h"
#include "history/HistoryPage.h"
#include "history/HistoryPageList.h"
#include "history/HistoryPageModel.h"
#include "history/HistoryPropertiesDialog.h"
#include "history/HistoryStore.h"
#include "output/RecordingMessenger.h"
#include "platform/desktop/DBusFileManager.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ScriptedPrompter.h"

using namespace pictoly;

namespace {

// Capture times are set relative to this fixed moment and the fake clock reads it, so the today,
// past-7-days and earlier filters give the same answer every run.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30, 0));

// A program folder with History.dat and its capture files, and the page over it, shown.
struct World {
  // Members are built in declaration order. paths needs dir, store and settings need paths, and
  // history needs paths and clock. page comes last, so it is destroyed first, before the objects
  // it refers to.
  QTemporaryDir dir;
  AppPaths paths = AppPaths::forFolder(dir.path() + u'/');
  ConfigStore store{paths.configIni, paths.skinsCatalogue};
  Settings settings{store, {paths.appDir, paths.screenshotDir, paths.extEditShotDir}};
  FakeClock clock{kNow};
  HistoryStore history{paths.historyDat, paths.unsavedDir, clock};
  RecordingMessenger messenger;
  test::ScriptedPrompter prompter;
  FakeFileManager files;
  FakeLauncher launcher;
  std::unique_ptr<HistoryPage> page;

  // Settings are loaded before any page reads them, and the screenshot folder must exist before
  // capture writes into it.
  World() {
    settings.loadAtStartup();
    QDir().mkpath(paths.screenshotDir);
  }

  HistoryPage& open() {
    // Assigning the unique_ptr destroys any earlier page, so a second open starts fresh from the
    // stored settings.
    page = std::make_unique<HistoryPage>(history, settings, messenger, prompter, files, launcher);
    page->resize(640, 400);
    page->show();
    return *page;
  }

  // A capture file modified `daysAgo` calendar days before the clock's today.
  QString capture(const QString& name, int daysAgo = 0) const {
    // The file holds one byte and only its modification time matters. For example, daysAgo 8 sets
    // kNow minus 8 days, which the page files under "earlier".
    const QString path = paths.screenshotDir + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    file.flush();
    file.setFileTime(kNow.addDays(-daysAgo), QFileDevice::FileModificationTime);
    return path;
  }

  void writeHistory(const QStringList& entries) const {
    QFile file(paths.historyDat);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The file is written directly with the codec, bypassing HistoryStore, to set up the starting
    // history.
    file.write(historyfile::serialize(entries));
  }
  QStringList historyOnDisk() const {
    QFile file(paths.historyDat);
    // A missing History.dat reads as an empty list, which is how a cleared history compares.
    return file.open(QIODevice::ReadOnly) ? historyfile::parse(file.readAll()) : QStringList();
  }

  // Presses a filter label the way the user does, and waits for the list to fill.
  void load(int filter) const {
    // Labels Lbl_h_btn0..3 are all, today, past 7 days and earlier. Loading is asynchronous, so
    // the helper waits until isLoading turns false.
    QTest::mouseClick(page->findChild<QLabel*>(QStringLiteral("Lbl_h_btn%1").arg(filter)), Qt::LeftButton);
    QTRY_VERIFY(!page->isLoading());
  }

  QStringList shownNames() const { return page->model().fileNames(); }
  HistoryPageList& list() const { return page->list(); }
  QAbstractItemView* view() const { return list().currentView(); }
  // The centre of a row's visual rect, in viewport coordinates, for mouse events sent to the
  // viewport.
  QPoint rowCentre(int row) const { return view()->visualRect(page->model().index(row, 0)).center(); }
  // An empty string means no overlay, so a test comparing with QString() asserts the overlay is
  // hidden.
  QString overlay() const { return list().overlayShown() ? list().overlayCaption() : QString(); }
  QAction* action(const char* name) const { return page->findChild<QAction*>(QLatin1String(name)); }
};

// The question answered Yes and No.
void addAnswerRows() {
  QTest::addColumn<bool>("answer");
  QTest::newRow("yes") << true;
  QTest::newRow("no") << false;
}

// The exact question expected when a selected entry's file no longer exists.
QString invalidQuestion(const QString& path) {
  return QStringLiteral("路径 '%1' 不存在，或者是无效图片文件。您是否准备移除此无效条目？").arg(path);
}

}  // namespace

class HistoryPageTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    // A menu left open by a test would otherwise take input meant for the next test.
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  }

  // 20000 entries make the load long enough to observe. A zero-interval timer counts ticks while
  // loading, to prove the list fills from the event loop rather than in one blocking call. File
  // order is oldest first and the model shows newest first, so c19999 is row 0.
  void largeHistoryLoadsFromTheEventLoop() {
    World w;
    constexpr int kEntries = 20000;
    QStringList entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) entries.append(w.capture(QStringLiteral("c%1.png").arg(i)));
    w.writeHistory(entries);
    HistoryPage& page = w.open();

    int ticksWhileLoading = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ticksWhileLoading += page.isLoading() ? 1 : 0; });
    ticker.start(0);
    QSignalSpy loaded(&page, &HistoryPage::loaded);
    page.chooseFilter(0);
    QVERIFY(page.isLoading());
    QVERIFY(!w.list().overlayShown());  // the first rows show at once
    // A second filter choice during a load is dropped, and the first one stays current.
    page.chooseFilter(1);               // ignored while busy
    QCOMPARE(page.filter(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 30000);
    QVERIFY2(ticksWhileLoading > 0, "a timer must fire while the list is filled");
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(page.model().rowCount(), kEntries);
    QCOMPARE(page.model().row(0).fileName, QStringLiteral("c19999.png"));  // newest first
    QCOMPARE(page.model().row(kEntries - 1).fileName, QStringLiteral("c0.png"));

    // Nothing is older than today: the overlay says it is loading until the walk is over.
    page.chooseFilter(3);
    QCOMPARE(w.overlay(), QStringLiteral("正在加载捕捉历史，请稍候..."));
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 30000);
    QCOMPARE(w.overlay(), QStringLiteral("暂无更早时间的捕捉历史"));

    // Clearing in the middle of a load stops it: nothing comes back.
    page.chooseFilter(0);
    w.prompter.answer = true;
    page.clearHistory();
    QVERIFY(!page.isLoading());
    QTest::qWait(50);
    QCOMPARE(page.model().rowCount(), 0);
    QCOMPARE(w.overlay(), QStringLiteral("暂无任何时间的捕捉历史"));
  }

  void filtersShowTheirRowsOrTheirMessage_data() {
    QTest::addColumn<int>("filter");
    // Each entry is "name@daysAgo" in file order. d1 and d7 fall under past 7 days, d8 under
    // earlier, and d0 only under today. Shown names are in reverse file order.
    QTest::addColumn<QStringList>("dated");  // entries in file order, "name@daysAgo"
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("overlay");
    const QStringList all{"d8.png@8", "d7.jpg@7", "d1.gif@1", "d0.bmp@0"};
    QTest::newRow("all") << 0 << all << QStringList{"d0.bmp", "d1.gif", "d7.jpg", "d8.png"} << QString();
    QTest::newRow("today") << 1 << all << QStringList{"d0.bmp"} << QString();
    QTest::newRow("past 7 days") << 2 << all << QStringList{"d1.gif", "d7.jpg"} << QString();
    QTest::newRow("earlier") << 3 << all << QStringList{"d8.png"} << QString();
    QTest::newRow("all, empty") << 0 << QStringList{} << QStringList{} << QStringLiteral("暂无任何时间的捕捉历史");
    QTest::newRow("today, empty") << 1 << QStringList{"old.png@3"} << QStringList{}
                                  << QStringLiteral("暂无今天的捕捉历史");
    QTest::newRow("past 7 days, empty") << 2 << QStringList{"new.png@0"} << QStringList{}
                                        << QStringLiteral("暂无过去7天的捕捉历史");
    QTest::newRow("earlier, empty") << 3 << QStringList{"new.png@0"} << QStringList{}
                                    << QStringLiteral("暂无更早时间的捕捉历史");
  }
  void filtersShowTheirRowsOrTheirMessage() {
    QFETCH(int, filter);
    QFETCH(QStringList, dated);
    QFETCH(QStringList, shown);
    QFETCH(QString, overlay);
    World w;
    QStringList entries;
    for (const QString& d : dated) entries.append(w.capture(d.section(u'@', 0, 0), d.section(u'@', 1).toInt()));
    w.writeHistory(entries);
    HistoryPage& page = w.open();
    // Before any filter is chosen, the overlay always shows the empty-list caption, whatever the
    // file holds.
    QCOMPARE(w.overlay(), QStringLiteral("无捕捉历史(历史截图文件列表为空)"));
    w.load(filter);
    QCOMPARE(w.shownNames(), shown);
    QCOMPARE(w.overlay(), overlay);
    // Only the chosen filter's label is bold.
    for (int i = 0; i < 4; ++i)
      QCOMPARE(page.findChild<QLabel*>(QStringLiteral("Lbl_h_btn%1").arg(i))->font().bold(), i == filter);
  }

  void newEntryAppearsOnTopUnderAllAndToday_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("shown");
    QTest::newRow("all") << 0 << true;
    QTest::newRow("today") << 1 << true;
    QTest::newRow("past 7 days") << 2 << false;
    QTest::newRow("earlier") << 3 << false;
  }
  void newEntryAppearsOnTopUnderAllAndToday() {
    QFETCH(int, filter);
    QFETCH(bool, shown);
    World w;
    w.open();
    w.load(filter);
    // A new capture dated today goes on top only under all and today. An entry whose file is
    // missing is stored but never shown.
    w.history.addHistoryEntry(w.capture(QStringLiteral("new.png")));
    w.history.addHistoryEntry(w.paths.screenshotDir + QStringLiteral("missing.png"));  // written, never shown
    QCOMPARE(w.shownNames(), shown ? QStringList{"new.png"} : QStringList{});
    QCOMPARE(w.list().overlayShown(), !shown);
  }

  void searchWalksMatchesAndWrapsAround() {
    World w;
    w.writeHistory({w.capture("b.PNG"), w.capture("photo.jpg"), w.capture("a.png")});
    HistoryPage& page = w.open();
    w.load(0);
    QCOMPARE(w.shownNames(), (QStringList{"a.png", "photo.jpg", "b.PNG"}));
    auto* box = page.findChild<QLineEdit*>(QStringLiteral("Txt_Search"));
    QCOMPARE(box->placeholderText(), QStringLiteral("输入搜索词"));
    QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("Cmd_HistSearch"))->toolTip(),
             QStringLiteral("搜索当前捕捉历史列表"));
    const QString done = QStringLiteral("紫晶鹿截屏 已完成对捕捉历史列表的搜索。");

    // Search is case-insensitive and ignores the surrounding blanks. " png " matches a.png at row
    // 0 and b.PNG at row 2, but not photo.jpg. After the last match, one completion message
    // appears, and the next search wraps back to row 0.
    box->setText(QStringLiteral(" png "));
    const int expectedRows[] = {0, 2, -1, 0};  // -1: the completion message
    for (int expected : expectedRows) {
      w.messenger.messages.clear();
      page.searchFromBox();
      if (expected < 0) {
        QCOMPARE(w.messenger.messages.size(), 1);
        QCOMPARE(w.messenger.messages[0].title, QStringLiteral("提示"));
        QCOMPARE(w.messenger.messages[0].text, done);
      } else {
        QVERIFY(w.messenger.messages.isEmpty());
        QCOMPARE(w.list().selectedRow(), expected);
      }
    }

    // With no match at all, the completion message gets a not-found suffix.
    box->setText(QStringLiteral("zzz"));
    w.messenger.messages.clear();
    page.searchFromBox();
    QCOMPARE(w.messenger.messages.size(), 1);
    QCOMPARE(w.messenger.messages[0].text, done + QStringLiteral("未找到搜索项。"));
  }

  void emptySearchBox() {
    World w;
    HistoryPage& page = w.open();
    w.load(0);
    auto* box = page.findChild<QLineEdit*>(QStringLiteral("Txt_Search"));
    box->setText(QStringLiteral("   "));
    // Enter in a blank box is silent, but the search button shows an information message.
    page.searchFromBox();  // Enter in an empty box
    QVERIFY(w.messenger.messages.isEmpty());
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("Cmd_HistSearch")), Qt::LeftButton);
    QCOMPARE(w.messenger.messages.size(), 1);
    QCOMPARE(w.messenger.messages[0].icon, MessageIcon::Information);
    QCOMPARE(w.messenger.messages[0].text, QStringLiteral("搜索词不能为空，请先输入搜索词！"));
  }

  void deleteKeyRemovesAfterTheQuestion_data() { addAnswerRows(); }
  void deleteKeyRemovesAfterTheQuestion() {
    QFETCH(bool, answer);
    World w;
    const QString older = w.capture("older.png");
    const QString newer = w.capture("newer.png");
    // older appears twice. Reversed, the rows are older, newer, older, so row 1 is newer. Yes
    // removes only that entry from the list and the file, No keeps all three, and the image file
    // remains either way.
    w.writeHistory({older, newer, older});
    w.open();
    w.load(0);
    w.list().selectRow(1);
    w.prompter.answer = answer;
    QTest::keyClick(w.view(), Qt::Key_Delete);
    QCOMPARE(w.prompter.questions.size(), 1);
    QCOMPARE(w.prompter.questions[0].title, QStringLiteral("捕捉历史"));
    QCOMPARE(w.prompter.questions[0].text,
             QStringLiteral("所选条目“newer.png”将从捕捉历史列表中移除（不会删除图片文件），是否继续操作？"));
    QCOMPARE(w.shownNames(),
             answer ? QStringList({"older.png", "older.png"}) : QStringList({"older.png", "newer.png", "older.png"}));
    QCOMPARE(w.historyOnDisk(), answer ? QStringList({older, older}) : QStringList({older, newer, older}));
    QVERIFY(QFile::exists(newer));
  }

  void deleteKeyOnAnEmptyListAsksNothing() {
    World w;
    w.open();
    w.load(0);
    QTest::keyClick(w.view(), Qt::Key_Delete);
    // With nothing selected, Delete asks no question.
    QVERIFY(w.prompter.questions.isEmpty());
  }

  void lastRemovedRowBringsBackTheFilterMessage() {
    World w;
    w.writeHistory({w.capture("only.png")});
    HistoryPage& page = w.open();
    w.load(1);
    w.list().selectRow(0);
    // Removing the only row under today brings back today's empty caption and leaves an empty
    // history on disk.
    page.delSelectedHist();
    QCOMPARE(w.overlay(), QStringLiteral("暂无今天的捕捉历史"));
    QCOMPARE(w.historyOnDisk(), QStringList{});
  }

  void menusFollowThePressedRow() {
    World w;
    w.writeHistory({w.capture("a.png"), w.capture("b.png")});
    HistoryPage& page = w.open();
    w.load(0);
    QList<QAction*> entryActions;
    for (const char* name : {"HistOpenFolder", "HistBrowse", "HistEdit", "HistRemove", "HistProperties", "HistPaint"})
      entryActions.append(w.action(name));

    // A right press on a row selects it and opens the full menu, with edit as the default and
    // every entry action enabled.
    QTest::mousePress(w.view()->viewport(), Qt::RightButton, {}, w.rowCentre(1));
    auto* full = page.findChild<QMenu*>(QStringLiteral("HistFullMenu"));
    QTRY_VERIFY(full->isVisible());
    QCOMPARE(w.list().selectedRow(), 1);
    QCOMPARE(full->defaultAction(), w.action("HistEdit"));
    for (QAction* a : entryActions) QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    full->close();

    // Below the rows: nothing selected, so only the editor list stays available.
    QTest::mousePress(w.view()->viewport(), Qt::RightButton, {}, QPoint(10, w.view()->viewport()->height() - 5));
    QTRY_VERIFY(full->isVisible());
    QCOMPARE(w.list().selectedRow(), -1);
    for (QAction* a : entryActions) QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(w.action("HistSetEditors")->isEnabled());
    full->close();

    // A left press on a row opens the short menu, which holds only browse and edit.
    QTest::mousePress(w.view()->viewport(), Qt::LeftButton, {}, w.rowCentre(0));
    auto* shortMenu = page.findChild<QMenu*>(QStringLiteral("HistShortMenu"));
    QTRY_VERIFY(shortMenu->isVisible());
    QCOMPARE(w.list().selectedRow(), 0);
    QCOMPARE(shortMenu->actions(), (QList<QAction*>{w.action("HistBrowse"), w.action("HistEdit")}));
    QCOMPARE(shortMenu->defaultAction(), w.action("HistEdit"));
    shortMenu->close();
  }

  void entryCommandsReachTheirTarget() {
    World w;
    const QString path = w.capture("shot.png");
    w.writeHistory({path});
    HistoryPage& page = w.open();
    // The one extra editor becomes action HistEditor1, which starts its program with the selected
    // path as the only argument.
    page.setMoreEditors({{QStringLiteral("GIMP"), QStringLiteral("/usr/bin/gimp")}});
    w.load(0);
    w.list().selectRow(0);
    QSignalSpy edit(&page, &HistoryPage::editRequested);
    QSignalSpy paint(&page, &HistoryPage::paintRequested);

    w.action("HistOpenFolder")->trigger();
    QCOMPARE(w.files.shownItems, QStringList{path});
    w.action("HistBrowse")->trigger();
    QCOMPARE(w.launcher.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    // A double click on a row emits editRequested with that row's path.
    QTest::mouseDClick(w.view()->viewport(), Qt::LeftButton, {}, w.rowCentre(0));
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit[0][0].toString(), path);
    w.action("HistPaint")->trigger();
    QCOMPARE(paint.count(), 1);
    w.action("HistEditor1")->trigger();
    QCOMPARE(w.launcher.started.size(), 1);
    QCOMPARE(w.launcher.started[0].program, QStringLiteral("/usr/bin/gimp"));
    QCOMPARE(w.launcher.started[0].arguments, QStringList{path});

    // While the file manager reports it has a properties window, the request goes there and no
    // dialog of the page's own is built. With hasProperties false, the page opens
    // HistoryPropertiesDialog instead.
    w.action("HistProperties")->trigger();
    QCOMPARE(w.files.propertiesAsked, QStringList{path});
    QVERIFY(!page.findChild<HistoryPropertiesDialog*>());
    w.files.hasProperties = false;  // a desktop without a properties window: our own
    w.action("HistProperties")->trigger();
    auto* dialog = page.findChild<HistoryPropertiesDialog*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Lbl_Name"))->text(), QStringLiteral("shot.png"));
    QVERIFY(w.prompter.questions.isEmpty());
  }

  void goneFileAsksToRemoveTheEntry_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("answer");
    for (const char* command : {"HistOpenFolder", "HistBrowse", "HistEdit", "HistPaint", "HistProperties"}) {
      QTest::addRow("%s, yes", command) << QString::fromLatin1(command) << true;
      QTest::addRow("%s, no", command) << QString::fromLatin1(command) << false;
    }
  }
  // The file is deleted after loading, so each command finds it gone and asks once. Yes removes
  // the entry from the list and the file, and No keeps it. In both cases nothing reaches the file
  // manager, launcher or edit/paint signals.
  void goneFileAsksToRemoveTheEntry() {
    QFETCH(QString, command);
    QFETCH(bool, answer);
    World w;
    const QString path = w.capture("gone.png");
    w.writeHistory({path});
    HistoryPage& page = w.open();
    w.load(0);
    QFile::remove(path);
    w.list().selectRow(0);
    w.prompter.answer = answer;
    QSignalSpy edit(&page, &HistoryPage::editRequested);
    QSignalSpy paint(&page, &HistoryPage::paintRequested);
    page.findChild<QAction*>(command)->trigger();
    QCOMPARE(w.prompter.questions.size(), 1);
    QCOMPARE(w.prompter.questions[0].title, QStringLiteral("捕捉历史"));
    QCOMPARE(w.prompter.questions[0].text, invalidQuestion(path));
    QCOMPARE(w.shownNames(), answer ? QStringList{} : QStringList{"gone.png"});
    QCOMPARE(w.historyOnDisk(), answer ? QStringList{} : QStringList{path});
    QVERIFY(w.files.shownItems.isEmpty() && w.files.propertiesAsked.isEmpty() && w.launcher.opened.isEmpty());
    QCOMPARE(edit.count() + paint.count(), 0);
  }

  void clearingAsksAndKeepsTheImages_data() { addAnswerRows(); }
  void clearingAsksAndKeepsTheImages() {
    QFETCH(bool, answer);
    World w;
    const QString path = w.capture("kept.png");
    w.writeHistory({path});
    w.open();
    // Clearing is done under today. Yes deletes History.dat itself, rather than leaving it empty,
    // and brings up today's empty caption. The capture file survives either way.
    w.load(1);
    w.prompter.answer = answer;
    w.action("HistClear")->trigger();
    QCOMPARE(w.prompter.questions.size(), 1);
    QCOMPARE(w.prompter.questions[0].text,
             QStringLiteral("全部捕捉历史都将被清空（不会删除包括未保存截图在内的任何图片文件），是否继续操作？"));
    QCOMPARE(w.shownNames(), answer ? QStringList{} : QStringList{"kept.png"});
    QCOMPARE(w.overlay(), answer ? QStringLiteral("暂无今天的捕捉历史") : QString());
    QCOMPARE(QFile::exists(w.paths.historyDat), !answer);
    QVERIFY(QFile::exists(path));
  }

  void tooltipShowsTheRowsPath() {
    World w;
    const QString path = w.capture("tip.png");
    w.writeHistory({path});
    w.open();
    w.load(0);
    QWidget* viewport = w.view()->viewport();
    const QPoint at = w.rowCentre(0);
    // The tool tip is requested with a help event at the row's centre; QTRY waits for the tip to
    // appear.
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    QTRY_COMPARE(QToolTip::text(), path);
  }

  void viewAndRecordingChoicesAreStored() {
    World w;
    HistoryPage& page = w.open();
    // With nothing stored, the view defaults to details (3). The first two view actions are hidden
    // from the menu, and recording choice 0 is checked.
    QCOMPARE(w.list().viewType(), int(HistoryPageList::kDetails));  // default 3
    QVERIFY(w.action("HistView3")->isChecked());
    QVERIFY(!w.action("HistView0")->isVisible() && !w.action("HistView1")->isVisible());
    QVERIFY(w.action("HistRec0")->isChecked());

    w.action("HistView2")->trigger();
    QCOMPARE(w.list().viewType(), int(HistoryPageList::kList));
    QCOMPARE(w.settings.intValue(keys::HistViewType), 2);
    QVERIFY(!w.action("HistView3")->isChecked());

    // Lbl_showType steps through all four looks without storing.
    auto* showType = page.findChild<QLabel*>(QStringLiteral("Lbl_showType"));
    QCOMPARE(showType->text(), QStringLiteral("列"));
    // From the stored list look, the label steps to details, large icons and small icons. Only the
    // menu action wrote a setting, so the store still reads "2".
    for (int expected : {HistoryPageList::kDetails, HistoryPageList::kLargeIcons, HistoryPageList::kSmallIcons}) {
      QTest::mouseClick(showType, Qt::LeftButton);
      QCOMPARE(w.list().viewType(), expected);
    }
    QCOMPARE(w.store.readText(QStringLiteral("HistViewType"), {}, WriteBack::No), QStringLiteral("2"));

    w.action("HistRec2")->trigger();
    QCOMPARE(w.store.readText(QStringLiteral("HistRecType"), {}, WriteBack::No), QStringLiteral("2"));
    QVERIFY(!w.action("HistRec0")->isChecked());

    // A new page starts with the stored choices.
    HistoryPage& again = w.open();
    Q_UNUSED(again);
    QCOMPARE(w.list().viewType(), int(HistoryPageList::kList));
    QVERIFY(w.action("HistRec2")->isChecked());
  }

  void fileNameColumnMakesRoomForTheScrollBar() {
    World w;
    QStringList entries;
    for (int i = 0; i < 9; ++i) entries.append(w.capture(QStringLiteral("f%1.png").arg(i)));
    // Eight rows fit without a vertical scroll bar, and the ninth entry makes it appear. Column 0
    // then shrinks by exactly the scroll bar's extent, so the two columns plus the bar fill the
    // view's width inside its frame.
    w.writeHistory(entries.mid(0, 8));
    HistoryPage& page = w.open();
    w.load(0);
    auto* details = w.list().detailsView();
    const int eightRows = details->columnWidth(0);
    w.history.addHistoryEntry(entries[8]);
    QCOMPARE(page.model().rowCount(), 9);
    QCOMPARE(details->columnWidth(0), eightRows - page.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QCOMPARE(details->columnWidth(0) + details->columnWidth(1) + page.style()->pixelMetric(QStyle::PM_ScrollBarExtent),
             details->width() - 2 * details->frameWidth());
  }

  void dropsAreHandedOnAndRowsCannotBeDraggedOut() {
    World w;
    w.writeHistory({w.capture("a.png")});
    HistoryPage& page = w.open();
    w.load(0);
    // Rows carry no drag flag, so nothing can be dragged out of the list.
    QVERIFY(!(page.model().flags(page.model().index(0, 0)) & Qt::ItemIsDragEnabled));
    QSignalSpy dropped(&page, &HistoryPage::urlsDropped);
    QMimeData mime;
    // Both a local file and a web URL are passed on unchanged in urlsDropped, and the drop adds no
    // row.
    const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/tmp/x.png")),
                           QUrl(QStringLiteral("https://example.org/"))};
    mime.setUrls(urls);
    QWidget* viewport = w.view()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped[0][0].value<QList<QUrl>>(), urls);
    QCOMPARE(page.model().rowCount(), 1);  // a drop adds nothing
  }

  // Without a file manager on the bus the folder opens by itself and our own properties window is used.
  void desktopWithoutFileManagerFallsBack() {
    // The session bus address points at a socket that does not exist, so no file manager answers.
    // showItem falls back to opening the parent folder through the launcher, and the properties
    // callback receives false.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pictoly-test-bus");
    FakeLauncher launcher;
    DBusFileManager files(launcher);
    files.showItem(QStringLiteral("/tmp/shots/a.png"));
    QTRY_COMPARE(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/shots"))});
    std::optional<bool> shown;
    files.showItemProperties(QStringLiteral("/tmp/shots/a.png"), [&](bool s) { shown = s; });
    QTRY_VERIFY(shown.has_value());
    QVERIFY(!*shown);
  }
};

QTEST_MAIN(HistoryPageTest)
#include "HistoryPageTest.moc"
