// The task page over a real TimerTask.dat and the real panel, with the editor and the runner faked.
#include "app/TaskPageController.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/BusyGate.h"
#include "core/Clock.h"
#include "output/RecordingMessenger.h"
#include "support/ScriptedPrompter.h"
#include "tasks/TaskFile.h"
#include "tasks/TaskListPanel.h"
#include "tasks/TaskListSource.h"

using namespace pictoly;

namespace {

class FakeTaskSource final : public TaskListSource {
 public:
  void reloadTasks() override { ++reloads; }
  QDateTime lastRun(int index) const override { return runs.value(index); }
  int reloads = 0;
  QHash<int, QDateTime> runs;
};

TaskRecord shutdownAt(const QString& time, const QString& code = QStringLiteral("0")) {
  return {QStringLiteral("关机"), {}, code, {}, time, QStringLiteral("关机") + time, true};
}

// The page over a file in a fresh folder; the editor answers with `answer` and notes what it was given.
struct TaskPageWorld {
  // Each world has its own empty folder, so the file is missing until something writes it, and
  // loadTasks then writes the defaults.
  QTemporaryDir folder;
  QString file = folder.filePath(QStringLiteral("TimerTask.dat"));
  TaskListPanel panel;
  RecordingMessenger messenger;
  test::ScriptedPrompter prompter;
  BusyGate gate;
  FakeClock clock;
  FakeTaskSource source;
  // The answer the faked editor gives back: a record stands for OK with that task, and nullopt
  // stands for Cancel, which must leave the file untouched.
  std::optional<TaskRecord> answer;
  // Every record handed to the editor, in order; nullopt means the editor was opened for a new
  // task rather than an existing one.
  QList<std::optional<TaskRecord>> edited;
  // The gate's state is taken inside the editor call, because once the editor returns the page
  // opens the gate again and the state can no longer be seen.
  bool gateOpenInEditor = true;
  // The controller is declared after every part it refers to, so those members are built before it
  // and still alive when it is destroyed.
  TaskPageController controller{TaskPageController::Parts{panel, messenger, prompter, gate, clock, file,
                                                          [] { return 1; },
                                                          [this](const std::optional<TaskRecord>& current) {
                                                            edited.append(current);
                                                            gateOpenInEditor = gate.isOpen();
                                                            return answer;
                                                          }}};

  // The page takes its run times and reload requests from the fake source; tests emit
  // source.taskRan directly to act as the runner.
  TaskPageWorld() { controller.setSource(&source); }
  // Reads the file back without going through the controller, so a test sees what was really
  // written; if the file cannot be opened, the result is empty.
  QList<TaskRecord> stored() const {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return taskfile::parse(in.readAll()).tasks;
  }
  QTreeWidgetItem* row(int index) const { return panel.list()->topLevelItem(index); }
};

}  // namespace

class TaskPageControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // With no file, loadTasks writes the three defaults, so saved fires exactly once; the first
  // default is off, so its box is clear and its tooltip starts with the not-enabled mark.
  void missingFileGivesTheDefaultsInTheList() {
    TaskPageWorld w;
    QSignalSpy saved(&w.controller, &TaskPageController::saved);
    w.controller.loadTasks();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(w.panel.list()->topLevelItemCount(), 3);
    QCOMPARE(w.row(0)->text(0), QStringLiteral("定时自动截图"));
    QCOMPARE(w.row(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(w.row(0)->toolTip(0),
             QStringLiteral("【未启用】定时自动截图 - 每隔 1分钟(0:00:00-23:59:59) 执行自动截图[整个屏幕]"));
    QCOMPARE(w.stored().size(), 3);
  }

  void addedTaskIsSavedSelectedAndHandedToTheRunner() {
    TaskPageWorld w;
    w.controller.loadTasks();
    w.answer = shutdownAt(QStringLiteral("23:00:00"));
    QTest::mouseClick(w.panel.addButton(), Qt::LeftButton);
    // The add button hands nullopt to the editor, and that is how the editor knows it is creating
    // a task rather than changing one.
    QCOMPARE(w.edited, QList<std::optional<TaskRecord>>{std::nullopt});
    QVERIFY(!w.gateOpenInEditor);  // the capture triggers are closed while the editor is open
    QVERIFY(w.gate.isOpen());
    QCOMPARE(w.stored().size(), 4);
    QCOMPARE(w.stored().last(), *w.answer);
    // A single reload follows the single save, so the runner picks up the new list once.
    QCOMPARE(w.source.reloads, 1);
    QCOMPARE(w.panel.selectedIndex(), 3);
    QCOMPARE(w.row(3)->text(1), QStringLiteral("每天 23:00:00"));

    // Cancelled: nothing is written.
    w.answer.reset();
    // The editor now cancels, so the file keeps four tasks and no further reload is asked for.
    QTest::mouseClick(w.panel.addButton(), Qt::LeftButton);
    QCOMPARE(w.stored().size(), 4);
    QCOMPARE(w.source.reloads, 1);
  }

  // Fifty tasks are the limit: addTask refuses with a warning before the editor is ever opened, so
  // edited stays empty and the file is unchanged.
  void theFiftiethTaskIsTheLast() {
    TaskPageWorld w;
    QList<TaskEntry> entries;
    for (int i = 0; i < 50; ++i)
      entries.append(tasks::entryFor(shutdownAt(QStringLiteral("1:00:%1").arg(i, 2, 10, QChar(u'0'))), 1));
    QVERIFY(taskfile::save(w.file, entries));
    w.controller.loadTasks();
    w.answer = shutdownAt(QStringLiteral("2:00:00"));
    w.controller.addTask();
    QVERIFY(w.edited.isEmpty());
    QCOMPARE(w.messenger.messages.size(), 1);
    QCOMPARE(w.messenger.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(w.messenger.messages[0].title, QStringLiteral("紫晶鹿定时任务助手"));
    QCOMPARE(w.messenger.messages[0].text, QStringLiteral("定时任务数目已达上限，不能再新建更多的任务！"));
    QCOMPARE(w.stored().size(), 50);
  }

  void changeHandsTheTaskToTheEditorAndKeepsItsPlace() {
    TaskPageWorld w;
    w.controller.loadTasks();
    const TaskRecord second = w.stored()[1];
    w.answer = shutdownAt(QStringLiteral("6:00:00"));
    w.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.panel));
    // Through the window, as the window system reports two clicks: press, release, double-click, release.
    QWidget* viewport = w.panel.list()->viewport();
    // The row's rectangle is in viewport coordinates, while the window events below are sent to
    // the panel's window, so its centre is mapped from the viewport to the panel.
    const QPoint at = viewport->mapTo(&w.panel, w.panel.list()->visualItemRect(w.row(1)).center());
    QTest::mouseMove(w.panel.windowHandle(), at);
    QTest::mouseDClick(w.panel.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(w.edited, QList<std::optional<TaskRecord>>{second});
    QCOMPARE(w.stored().size(), 3);
    QCOMPARE(w.stored()[1], *w.answer);
  }

  // deleteTask(1) names the second default in its question; answering no keeps all three tasks,
  // and answering yes removes it, moves the third default to index 1 and reloads once.
  void deleteAsksFirst() {
    TaskPageWorld w;
    w.controller.loadTasks();
    w.prompter.answer = false;
    w.controller.deleteTask(1);
    QCOMPARE(w.prompter.questions.size(), 1);
    QCOMPARE(w.prompter.questions[0].title, QStringLiteral("紫晶鹿定时任务助手"));
    QCOMPARE(w.prompter.questions[0].text, QStringLiteral("所选定时任务“整点报时”将被永久删除，是否继续操作？"));
    QCOMPARE(w.stored().size(), 3);
    w.prompter.answer = true;
    w.controller.deleteTask(1);
    QCOMPARE(w.stored().size(), 2);
    QCOMPARE(w.stored()[1].name, QStringLiteral("检查新版本"));
    QCOMPARE(w.panel.list()->topLevelItemCount(), 2);
    QCOMPARE(w.source.reloads, 1);
  }

  void checkBoxSwitchesTheTaskAndItsMark() {
    TaskPageWorld w;
    w.controller.loadTasks();
    // The row whose box was clicked is still inside its own change while the list is shown again: it
    // must be the same row afterwards, not one deleted under it.
    QTreeWidgetItem* first = w.row(0);
    // setCheckState runs the controller's save and redraw inside the item's own change signal, so
    // the row pointer must stay valid; comparing it with row(0) afterwards checks that.
    first->setCheckState(0, Qt::Checked);
    QCOMPARE(w.row(0), first);
    QVERIFY(w.stored()[0].enabled);
    QVERIFY(!w.row(0)->toolTip(0).contains(QStringLiteral("【未启用】")));
    QCOMPARE(w.row(0)->data(1, Qt::ForegroundRole), QVariant());
    w.row(1)->setCheckState(0, Qt::Unchecked);
    QVERIFY(!w.stored()[1].enabled);
    QVERIFY(w.row(1)->toolTip(0).startsWith(QStringLiteral("【未启用】整点报时")));
    QVERIFY(w.row(1)->data(1, Qt::ForegroundRole).isValid());  // greyed
    // Two reloads, one for each box that was changed.
    QCOMPARE(w.source.reloads, 2);
  }

  void aRunShowsItsTimeAndAOnceTaskSwitchesOff() {
    TaskPageWorld w;
    QVERIFY(taskfile::save(w.file, {tasks::entryFor(shutdownAt(QStringLiteral("9:00:00"), QStringLiteral("3")), 1),
                                    tasks::entryFor(shutdownAt(QStringLiteral("9:00:00")), 1)}));
    w.controller.loadTasks();
    const QDateTime run(QDate(2026, 12, 14), QTime(9, 0, 0));
    // The run times are set before the signals, because the page reads lastRun(index) when taskRan
    // arrives.
    w.source.runs = {{0, run}, {1, run}};
    emit w.source.taskRan(0);
    emit w.source.taskRan(1);
    // The task with code "3" switches itself off after its run, while the daily one with code "0"
    // keeps its box ticked.
    QCOMPARE(w.row(0)->checkState(0), Qt::Unchecked);
    QVERIFY(w.row(0)->toolTip(0).startsWith(QStringLiteral("【未启用】")));
    // The schedule column gains a second line holding the run time taken from the source.
    QCOMPARE(w.row(0)->text(1), QStringLiteral("9:00:00\n上次执行：2026/12/14 9:00:00"));
    QCOMPARE(w.row(1)->checkState(0), Qt::Checked);  // a daily task stays on
  }

  void aFileThatCannotBeWrittenIsTold() {
    TaskPageWorld w;
    // The folder "gone" does not exist, so every save to this path fails; a second controller is
    // built over the same panel with an editor that always answers OK.
    w.file = w.folder.filePath(QStringLiteral("gone/TimerTask.dat"));
    TaskPageController controller{TaskPageController::Parts{
        w.panel, w.messenger, w.prompter, w.gate, w.clock, w.file, [] { return 1; },
        [](const std::optional<TaskRecord>&) { return std::optional(shutdownAt(QStringLiteral("1:00:00"))); }}};
    controller.loadTasks();
    // Any message loadTasks gave while trying to write the defaults into the missing folder is
    // dropped, so only the add's message is counted.
    w.messenger.messages.clear();
    controller.addTask();
    QCOMPARE(w.messenger.messages.size(), 1);
    QVERIFY(w.messenger.messages[0].text.startsWith(QStringLiteral("定时任务无法保存到文件")));
    // The added task is kept in memory even though the file could not take it.
    QCOMPARE(controller.entries().size(), 4);  // kept for this run
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TaskPageControllerTest)
#include "TaskPageControllerTest.moc"
