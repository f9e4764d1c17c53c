// The history page with 20,000 entries, as a user sees it: from pressing "全部" on a fresh start to the
// first rows painted, and to the whole list loaded. Runs offscreen; real files in a temp folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include "BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/Clock.h"
#include "core/Messenger.h"
#include "core/Prompter.h"
#include "fakes/FakeFileManager.h"
#include "fakes/FakeLauncher.h"
#include "history/HistoryFile.h"
#include "history/HistoryPage.h"
#include "history/HistoryPageModel.h"
#include "history/HistoryStore.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

namespace pictoly {
namespace {

// Count of captures: each becomes an empty file under shots/ and one path in History.dat.
constexpr int kEntries = 20000;

// Drops every message the page would show, so the run has no dialogs to answer.
struct SilentMessenger final : Messenger {
  void show(MessageIcon, const QString&, const QString&) override {}
};
// Answers every question with false.
struct NoPrompter final : Prompter {
  bool ask(const QString&, const QString&) override { return false; }
};

// Members initialise in declaration order, so dir exists before historyDat, store and settings
// derive paths from it, and store is built before settings takes it.
struct World {
  QTemporaryDir dir;
  QString historyDat = dir.filePath(QStringLiteral("History.dat"));
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + "/", dir.path() + "/shots/", dir.path() + "/ext/"}};

  // Creates the shots folder, creates the 20,000 files empty with open/close (an open failure is
  // skipped silently), writes History.dat listing them, then loads settings from the folder's
  // config.
  World() {
    QDir().mkpath(dir.filePath(QStringLiteral("shots")));
    QStringList paths;
    for (int i = 0; i < kEntries; ++i) {
      const QString path = dir.filePath(QStringLiteral("shots/截图%1.png").arg(i, 5, 10, QLatin1Char('0')));
      const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) ::close(fd);
      paths.append(path);
    }
    historyfile::write(historyDat, paths);
    settings.loadAtStartup();
  }
};

void BM_PageFirstScreenAndWholeList(benchmark::State& state) {
  // Static, so the folder and files are built once, on the first call, before any timed part.
  static World world;
  const SystemClock clock;
  SilentMessenger messenger;
  NoPrompter prompter;
  FakeFileManager files;
  FakeLauncher launcher;
  double firstMs = 0, wholeMs = 0;
  for (auto _ : state) {
    // A new store and page each iteration, so every pass starts from an unloaded history.
    HistoryStore store(world.historyDat, world.dir.filePath(QStringLiteral("Unsaved/")), clock);
    HistoryPage page(store, world.settings, messenger, prompter, files, launcher);
    page.resize(600, 400);
    page.show();
    // The spy exists before chooseFilter, so a loaded signal emitted during the first wait is
    // still caught.
    QSignalSpy loaded(&page, &HistoryPage::loaded);
    QElapsedTimer timer;
    timer.start();
    // Filter index 0; the timer covers only what follows this call, not the page's construction or
    // show.
    page.chooseFilter(0);
    while (page.model().rowCount() == 0) QCoreApplication::processEvents();
    page.repaint();  // the first screen of rows, painted
    firstMs += double(timer.nsecsElapsed()) / 1e6;
    while (loaded.isEmpty()) QCoreApplication::processEvents();
    wholeMs += double(timer.nsecsElapsed()) / 1e6;
    // With UseManualTime, this value (up to the whole list loaded) is what the benchmark reports
    // per iteration.
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
  // Both counters are averages over the five iterations.
  state.counters["first_screen_ms"] = firstMs / double(state.iterations());
  state.counters["whole_list_ms"] = wholeMs / double(state.iterations());
}
BENCHMARK(BM_PageFirstScreenAndWholeList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pictoly

// Starts the runner with a QApplication, which the widgets need.
int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QApplication>(argc, argv);
}
