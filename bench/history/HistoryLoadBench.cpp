// Loading a history of 20,000 captures: the first screen of rows, and the whole list in batches as the
// page takes them from the event loop. Real files in a temp folder (page cache warm after the first run).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "core/Clock.h"
#include "history/HistoryFile.h"
#include "history/HistoryRules.h"
#include "history/HistoryStore.h"

namespace pictoly {
namespace {

constexpr int kEntries = 20000;
constexpr int kFirstScreen = 40;
constexpr int kBatch = 500;

struct HistoryFolder {
  QTemporaryDir dir;
  QString historyDat;
  QString unsavedDir;

  HistoryFolder() {
    const QString captures = dir.filePath(QStringLiteral("屏幕截图/"));
    QDir().mkpath(captures);
    QStringList paths;
    paths.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      const QString path = captures + QStringLiteral("截图_20261213_%1.png").arg(i, 5, 10, QLatin1Char('0'));
      const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) ::close(fd);
      paths.append(path);
    }
    historyDat = dir.filePath(QStringLiteral("History.dat"));
    unsavedDir = dir.filePath(QStringLiteral("Unsaved/"));
    historyfile::write(historyDat, paths);
  }
};

HistoryFolder& folder() {
  static HistoryFolder instance;
  return instance;
}

// Start-up: read History.dat, then take rows until `rows` are shown: the first screen, or the whole
// list (which also builds the in-memory list).
void BM_StartUp(benchmark::State& state) {
  const SystemClock clock;
  HistoryFolder& f = folder();
  const auto wanted = static_cast<size_t>(state.range(0));
  const int batch = static_cast<int>(std::min<size_t>(wanted, kBatch));
  for (auto _ : state) {
    HistoryStore store(f.historyDat, f.unsavedDir, clock);
    HistoryLoader loader = store.startLoading(kFilterAll);
    size_t shown = 0;
    while (shown < wanted && !loader.atEnd()) shown += loader.next(batch).size();
    if (shown != wanted) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_StartUp)->ArgName("rows")->Arg(kFirstScreen)->Arg(kEntries)->Unit(benchmark::kMillisecond);

// A filter press later in the run: the in-memory list again, no file read.
void BM_LaterLoadToday(benchmark::State& state) {
  const SystemClock clock;
  HistoryFolder& f = folder();
  HistoryStore store(f.historyDat, f.unsavedDir, clock);
  store.entries();
  for (auto _ : state) {
    HistoryLoader loader = store.startLoading(kFilterToday);
    size_t shown = 0;
    while (!loader.atEnd()) shown += loader.next(kBatch).size();
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_LaterLoadToday)->Unit(benchmark::kMillisecond);

// One capture added to a history of 20,000: the whole file rewritten through the .bak.
void BM_AddEntry(benchmark::State& state) {
  const SystemClock clock;
  HistoryFolder& f = folder();
  QTemporaryDir scratch;
  const QString historyDat = scratch.filePath(QStringLiteral("History.dat"));
  QFile::copy(f.historyDat, historyDat);
  HistoryStore store(historyDat, f.unsavedDir, clock);
  store.entries();
  const QString path = f.dir.filePath(QStringLiteral("屏幕截图/截图_20261213_00000.png"));
  for (auto _ : state) {
    store.addHistoryEntry(path);
    state.PauseTiming();
    store.delSelectedHist(path);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddEntry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictoly

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  pictoly::folder();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
