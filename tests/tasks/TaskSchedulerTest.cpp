#include <gtest/gtest.h>

#include <QTimeZone>

#include "support/ManualTimerSource.h"
#include "tasks/TaskScheduler.h"

namespace pictoly::test {
namespace {

TaskRecord daily(const char* time, const char* name = "daily") {
  return {QStringLiteral("关机"),    {},  QStringLiteral("0"), {}, QString::fromLatin1(time),
          QString::fromLatin1(name), true};
}

TaskRecord everyMinute(const char* name = "minute") {
  return {QStringLiteral("自动截图"),
          QStringLiteral("0|0|3|0|1|1|0"),
          QStringLiteral("10"),
          QStringLiteral("1|0"),
          QStringLiteral("0:00:00|23:59:59"),
          QString::fromLatin1(name),
          true};
}

TaskRecord once(const char* time) {
  TaskRecord task = daily(time, "once");
  task.freqCode = QStringLiteral("3");
  return task;
}

// Counts the clock's readings: once per wake, once more per pass over a list that is not empty.
class CountingClock final : public Clock {
 public:
  explicit CountingClock(const FakeClock& inner) : m_inner(inner) {}
  QDateTime now() const override {
    ++reads;
    return m_inner.now();
  }
  mutable int reads = 0;

 private:
  const FakeClock& m_inner;
};

struct TaskRun {
  int index;
  QString name;
  QDateTime at;
};

class RecordingRunner final : public TaskRunner {
 public:
  explicit RecordingRunner(const Clock& clock) : m_clock(clock) {}
  void runTask(int index, const TaskRecord& task) override {
    runs.push_back({index, task.name, m_clock.now()});
    if (onRun) onRun(index);
  }
  void onceTaskDisabled(int index) override { disabled.push_back(index); }

  std::vector<TaskRun> runs;
  std::vector<int> disabled;
  std::function<void(int)> onRun;

 private:
  const Clock& m_clock;
};

struct World {
  explicit World(QDateTime start, QList<TaskRecord> tasks = {}) : clock(std::move(start)), timers(&clock) {
    for (const TaskRecord& task : tasks) entries.append(tasks::entryFor(task, 1));
  }
  FakeClock clock;
  ManualTimerSource timers;
  CountingClock counting{clock};
  QList<TaskEntry> entries;
  RecordingRunner runner{clock};
  TaskScheduler scheduler{entries, runner, counting, timers};
};

// In UTC unless a test is about a time zone: the same wall clock, and far cheaper to step through a day.
QDateTime monday(int h, int m, int s, int ms = 0) {
  return QDateTime(QDate(2026, 12, 14), QTime(h, m, s, ms), Qt::UTC);
}

TEST(TaskSchedulerTest, WakesOncePerSecondAtTheSecondsStartWithoutDrift) {
  World w(monday(8, 59, 58, 437));
  w.scheduler.start();
  EXPECT_TRUE(w.scheduler.isRunning());
  const int readsAtStart = w.counting.reads;
  w.timers.advance(60'000);
  EXPECT_EQ(w.counting.reads - readsAtStart, 60);  // an empty list: one reading per wake
  EXPECT_EQ(w.timers.activeTimers(), 1);

  w.entries.append(tasks::entryFor(everyMinute(), 1));
  w.timers.advance(3'600'000);
  ASSERT_EQ(w.runner.runs.size(), 60u);
  for (const TaskRun& run : w.runner.runs) {
    EXPECT_EQ(run.at.time().second(), 0);
    EXPECT_EQ(run.at.time().msec(), 0);  // the wake lands on the boundary, an hour on as at first
  }
  w.scheduler.stop();
  EXPECT_FALSE(w.scheduler.isRunning());
  w.timers.advance(600'000);
  EXPECT_EQ(w.runner.runs.size(), 60u);
}

TEST(TaskSchedulerTest, FiftyTasksCostOneWakeASecond) {
  QList<TaskRecord> tasks(50, daily("3:00:00"));
  World w(monday(9, 0, 0, 300), tasks);
  w.scheduler.start();
  const int readsAtStart = w.counting.reads;
  w.timers.advance(60'000);
  // One reading for the pass and one for the next wake, however many tasks: a local time costs a look
  // at the zone file each time it is read or taken apart.
  EXPECT_EQ(w.counting.reads - readsAtStart, 60 * 2);
}

TEST(TaskSchedulerTest, SoakOfADayWithATaskAMinute) {
  World w(monday(23, 59, 59, 500).addDays(-1), {everyMinute()});
  w.scheduler.start();
  w.timers.advance(24LL * 3600 * 1000);
  ASSERT_EQ(w.runner.runs.size(), 1440u);
  for (std::size_t i = 0; i < w.runner.runs.size(); ++i) {
    EXPECT_EQ(w.runner.runs[i].at, monday(0, 0, 0).addSecs(qint64(i) * 60)) << i;
  }
}

TEST(TaskSchedulerTest, TwoPassesInOneSecondRunOnce) {
  World w(monday(9, 0, 0, 100), {daily("9:00:00")});
  w.scheduler.pass();
  w.clock.advance(800);
  w.scheduler.pass();
  EXPECT_EQ(w.runner.runs.size(), 1u);
  EXPECT_TRUE(w.entries[0].due);
  EXPECT_EQ(w.entries[0].lastRun, monday(9, 0, 0));
  // The next second the task is no longer due; a skipped 9:00:00 is not made up at 9:00:01.
  w.clock.advance(200);
  w.scheduler.pass();
  EXPECT_FALSE(w.entries[0].due);
  World skipped(monday(9, 0, 1), {daily("9:00:00")});
  skipped.scheduler.pass();
  EXPECT_TRUE(skipped.runner.runs.empty());
}

TEST(TaskSchedulerTest, OnceTaskSwitchesItselfOffAndARepeatingOneBelowStaysOn) {
  World w(monday(8, 59, 59, 900), {once("9:00:00"), everyMinute()});
  w.scheduler.start();
  w.timers.advance(2'000);
  ASSERT_EQ(w.runner.runs.size(), 2u);
  EXPECT_EQ(w.runner.runs[0].name, QStringLiteral("once"));
  EXPECT_EQ(w.runner.runs[1].name, QStringLiteral("minute"));
  EXPECT_EQ(w.runner.disabled, std::vector<int>{0});
  EXPECT_FALSE(w.entries[0].record.enabled);
  EXPECT_TRUE(w.entries[0].summary.startsWith(tasks::kDisabledMark));
  EXPECT_TRUE(w.entries[1].record.enabled);
  w.timers.advance(24LL * 3600 * 1000);  // past 9:00:00 the next day
  EXPECT_EQ(std::ranges::count(w.runner.runs, QStringLiteral("once"), &TaskRun::name), 1);
}

TEST(TaskSchedulerTest, AnActionThatChangesTheListLeavesOtherEntriesAlone) {
  World w(monday(8, 59, 59, 900), {once("9:00:00"), daily("9:00:00", "other")});
  w.runner.onRun = [&w](int index) {
    if (index == 0) w.entries.removeAt(0);
  };
  w.scheduler.start();
  w.timers.advance(1'000);
  ASSERT_EQ(w.entries.size(), 1);
  EXPECT_TRUE(w.entries[0].record.enabled);  // the task now first is not the once task that ran
  EXPECT_TRUE(w.runner.disabled.empty());
}

TEST(TaskSchedulerTest, ATaskAfterALongActionSeesTheSecondItIsReachedIn) {
  World w(monday(8, 59, 59, 900), {daily("9:00:00", "slow"), daily("9:00:01", "next")});
  w.runner.onRun = [&w](int index) {
    if (index == 0) w.clock.advance(1'200);  // the action held the pass past the next second
  };
  w.scheduler.start();
  w.timers.advance(3'000);
  ASSERT_EQ(w.runner.runs.size(), 2u);
  EXPECT_EQ(w.runner.runs[1].name, QStringLiteral("next"));
  EXPECT_EQ(w.runner.runs[1].at, monday(9, 0, 1, 200));
}

TEST(TaskSchedulerTest, ClockJumps) {
  struct Case {
    const char* what;
    QDateTime start;
    qint64 before;    // ms advanced before the jump
    qint64 jumpSecs;  // the clock set this far, the timer knowing nothing of it
    qint64 after;
    int runs;
  };
  const Case cases[] = {
      {"forward over the due time (suspend and resume): not made up", monday(8, 59, 50), 5'000, 1800, 20'000, 0},
      {"back across a run (clock set back): not run twice", monday(8, 59, 58), 5'000, -20, 60'000, 1},
      {"back by an hour across a run", monday(8, 59, 58), 5'000, -3600, 3'700'000, 1},
      {"back by two days: the schedule decides again", monday(8, 59, 58), 5'000, -2 * 86400 - 10, 60'000, 2},
      {"forward onto the due second: it runs", monday(8, 0, 0), 5'000, 3600 - 6, 2'000, 1},
  };
  for (const Case& c : cases) {
    World w(c.start, {daily("9:00:00")});
    w.scheduler.start();
    w.timers.advance(c.before);
    w.clock.advance(c.jumpSecs * 1000);
    w.timers.advance(c.after);
    EXPECT_EQ(int(w.runner.runs.size()), c.runs) << c.what;
  }
}

TEST(TaskSchedulerTest, DaylightSaving) {
  const QTimeZone berlin("Europe/Berlin");
  const auto utc = [&berlin](int month, int day, int h, int m) {
    return QDateTime(QDate(2026, month, day), QTime(h, m), Qt::UTC).toTimeZone(berlin);
  };
  // Autumn: 3:00 CEST becomes 2:00 CET, so 2:00-2:59 passes twice; each wall second runs once.
  {
    World w(utc(10, 24, 23, 58).addMSecs(30'000), {everyMinute(), daily("2:30:00")});  // 1:58:30 CEST
    ASSERT_EQ(w.clock.now().time(), QTime(1, 58, 30));
    w.scheduler.start();
    w.timers.advance(3LL * 3600 * 1000);  // to 3:58:30 CET
    EXPECT_EQ(std::ranges::count(w.runner.runs, QStringLiteral("daily"), &TaskRun::name), 1);
    EXPECT_EQ(std::ranges::count(w.runner.runs, QStringLiteral("minute"), &TaskRun::name), 1 + 60 + 59);
  }
  // Spring: 2:00 CET becomes 3:00 CEST; the hour that never comes is not made up.
  {
    World w(utc(3, 29, 0, 58).addMSecs(30'000), {everyMinute(), daily("2:30:00")});  // 1:58:30 CET
    w.scheduler.start();
    w.timers.advance(3LL * 60 * 1000);
    EXPECT_EQ(std::ranges::count(w.runner.runs, QStringLiteral("daily"), &TaskRun::name), 0);
    QList<QTime> minutes;
    for (const TaskRun& run : w.runner.runs) minutes.append(run.at.time());
    EXPECT_EQ(minutes, (QList<QTime>{QTime(1, 59), QTime(3, 0), QTime(3, 1)}));
  }
}

}  // namespace
}  // namespace pictoly::test
