#include "app/TaskActions.h"
#include "app/TaskController.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSoundPlayer.h"
#include "support/ManualTimerSource.h"
#include "tasks/TaskFile.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

TaskRecord task(const QString& kind, const QString& freqCode, const QString& time, const QString& name) {
  return {kind, {}, freqCode, {}, time, name, true};
}

// A program folder whose TimerTask.dat holds `records`, at 9:30:00 on a Sunday, the clock moved by
// the timers.
struct ControllerWorld {
  explicit ControllerWorld(const QList<TaskRecord>& records) {
    QList<TaskEntry> entries;
    for (const TaskRecord& r : records) entries.append(tasks::entryFor(r, 1));
    taskfile::save(file, entries);
    QObject::connect(&controller, &TaskController::taskRan, [this](int index) { ran.append(index); });
    QObject::connect(&controller, &TaskController::tasksChanged, [this] { ++changes; });
  }
  QList<TaskRecord> stored() const { return taskfile::parse(readAll()).tasks; }
  QByteArray readAll() const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  QString file = dir.filePath("TimerTask.dat");
  FakeClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0))};
  test::ManualTimerSource timers{&clock};
  FakeLauncher launcher;
  FakeSoundPlayer sound;
  TaskActions actions{{launcher, sound, {}, dir.path() + u'/', {}}};
  TaskController controller{{file, actions, clock, timers, [] { return 1; }}};
  QList<int> ran;
  int changes = 0;
};

}  // namespace

// A once task runs at its second, switches itself off and the file says so at once; the task below it,
// due in the same second, runs and stays on. The stamp shows only while the task is due.
TEST(TaskController, AOnceTaskRunsOnceAndIsSavedSwitchedOff) {
  ControllerWorld w({task("关机", "3", "9:30:02", "once"), task("系统待机", "0", "9:30:02", "daily")});
  w.controller.start();
  EXPECT_EQ(w.changes, 1);
  w.timers.advance(2'000);
  EXPECT_EQ(w.ran, (QList<int>{0, 1}));
  ASSERT_EQ(w.launcher.started.size(), 2);
  EXPECT_EQ(w.launcher.started[0].arguments, QStringList{"poweroff"});
  EXPECT_EQ(w.controller.lastRun(0), QDateTime(QDate(2026, 12, 13), QTime(9, 30, 2)));
  const QList<TaskRecord> stored = w.stored();
  ASSERT_EQ(stored.size(), 2);
  EXPECT_FALSE(stored[0].enabled);
  EXPECT_TRUE(stored[1].enabled);
  EXPECT_FALSE(w.controller.entries()[0].record.enabled);
  EXPECT_EQ(w.changes, 2);

  w.timers.advance(1'000);
  EXPECT_FALSE(w.controller.lastRun(0).isValid());
  w.timers.advance(24LL * 3600 * 1000);  // the next day: only the daily task again
  EXPECT_EQ(w.ran, (QList<int>{0, 1, 1}));
  EXPECT_EQ(w.launcher.started.size(), 3);
}

// After an edit the list is read again: a task unchanged at its place keeps its run (the list still
// shows it, and the scheduler does not run it twice in that second); a changed one starts afresh.
TEST(TaskController, ReloadingKeepsTheRunOfUnchangedTasksOnly) {
  ControllerWorld w({task("关机", "0", "9:30:01", "a"), task("系统待机", "0", "9:30:01", "b")});
  w.controller.start();
  w.timers.advance(1'000);
  ASSERT_EQ(w.ran, (QList<int>{0, 1}));
  QList<TaskEntry> edited = w.controller.entries();
  edited[1].record.name = QStringLiteral("b2");
  edited.append(tasks::entryFor(task("运行屏保", "0", "9:30:01", "c"), 1));
  ASSERT_TRUE(taskfile::save(w.file, edited));
  w.controller.reloadTasks();
  ASSERT_EQ(w.controller.entries().size(), 3);
  EXPECT_EQ(w.controller.lastRun(0), QDateTime(QDate(2026, 12, 13), QTime(9, 30, 1)));
  EXPECT_FALSE(w.controller.lastRun(1).isValid());
  EXPECT_FALSE(w.controller.lastRun(2).isValid());
  EXPECT_FALSE(w.controller.lastRun(3).isValid());
}

TEST(TaskController, AMissingFileGivesTheDefaultsAndWritesThem) {
  ControllerWorld w({});
  QFile::remove(w.file);
  w.controller.start();
  EXPECT_EQ(w.controller.entries().size(), 3);
  EXPECT_EQ(w.stored().size(), 3);
}
