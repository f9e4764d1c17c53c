// A full task list of 50 tasks: loading TimerTask.dat (real file, page cache warm), and the work of one
// scheduler wake over it, which runs every second for the program's life.
#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include "tasks/TaskFile.h"
#include "tasks/TaskSchedule.h"

namespace pictoly {
namespace {

constexpr int kTasks = 50;

QList<TaskRecord> fullList() {
  QList<TaskRecord> tasks;
  for (int i = 0; i < kTasks; ++i) {
    const bool repeating = i % 2 == 0;
    tasks.append({QStringLiteral("自动截图"), QStringLiteral("2|10,20-300,400|3|0|1|1|0"),
                  repeating ? QStringLiteral("10") : QStringLiteral("1"),
                  repeating ? QStringLiteral("5|0") : QString::number(i % 7),
                  repeating ? QStringLiteral("8:00:00|18:00:00|1,2,3,4,5") : QStringLiteral("9:30:00"),
                  QStringLiteral("定时任务%1").arg(i), true});
  }
  return tasks;
}

void BM_LoadFiftyTasks(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("TimerTask.dat"));
  QList<TaskEntry> entries;
  for (const TaskRecord& task : fullList()) entries.append(tasks::entryFor(task, 2));
  taskfile::save(path, entries);
  const QDateTime now(QDate(2026, 12, 14), QTime(9, 0));
  for (auto _ : state) benchmark::DoNotOptimize(taskfile::load(path, 2, now));
}
BENCHMARK(BM_LoadFiftyTasks)->Unit(benchmark::kMicrosecond);

void BM_DueCheckOfFiftyTasks(benchmark::State& state) {
  const QList<TaskRecord> tasks = fullList();
  QDateTime now(QDate(2026, 12, 14), QTime(9, 0, 1));
  for (auto _ : state) {
    int due = 0;
    for (const TaskRecord& task : tasks) due += tasks::shouldRun(task, now, {}) ? 1 : 0;
    benchmark::DoNotOptimize(due);
  }
}
BENCHMARK(BM_DueCheckOfFiftyTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pictoly

BENCHMARK_MAIN();
