// The history's large-icon view over 20,000 real captures: switching to it and scrolling through it
// must not wait for thumbnails (they are read off the UI thread, visible rows only). Runs offscreen.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include "history/HistoryPageList.h"
#include "history/HistoryPageModel.h"
#include "history/HistoryRow.h"

namespace pictoly {
namespace {

constexpr int kEntries = 20000;

struct Gallery {
  QTemporaryDir dir;
  std::vector<HistoryRow> rows;
  Gallery() {
    QImage image(320, 200, QImage::Format_RGB32);
    for (int i = 0; i < kEntries; ++i) {
      image.fill(QColor::fromHsv(i % 360, 200, 220));
      const QString path = dir.filePath(QStringLiteral("截图%1.png").arg(i, 5, 10, QLatin1Char('0')));
      image.save(path, "PNG");
      rows.push_back(makeHistoryRow(path, QDateTime::currentDateTime()));
    }
  }
};

bool allShownHaveThumbnails(const HistoryPageModel& model, QListView& view) {
  const QRect shown = view.viewport()->rect();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, 0);
    const QRect rect = view.visualRect(index);
    if (rect.top() > shown.bottom()) break;
    if (rect.intersects(shown) && model.data(index, Qt::DecorationRole).userType() != QMetaType::QPixmap) return false;
  }
  return true;
}

void BM_GallerySwitchScrollAndFill(benchmark::State& state) {
  static Gallery gallery;
  double switchMs = 0, filledMs = 0, scrollPaintMs = 0, reads = 0;
  for (auto _ : state) {
    HistoryPageModel model;
    model.appendRows(gallery.rows);
    HistoryPageList list(model);
    list.resize(800, 500);
    list.show();
    QElapsedTimer timer;
    timer.start();
    list.setViewType(HistoryPageList::kLargeIcons);
    auto* view = qobject_cast<QListView*>(list.currentView());
    list.repaint();  // the first screen painted, thumbnails still coming
    switchMs += double(timer.nsecsElapsed()) / 1e6;
    while (list.thumbnails().pendingReads() > 0 || !allShownHaveThumbnails(model, *view))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    filledMs += double(timer.nsecsElapsed()) / 1e6;
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);

    // A jump to the middle of the list once it is laid out: the screen is painted at once with the
    // type icons, its thumbnails follow.
    while (!view->visualRect(model.index(kEntries - 1, 0)).isValid())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QElapsedTimer scroll;
    scroll.start();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    view->viewport()->repaint();
    scrollPaintMs += double(scroll.nsecsElapsed()) / 1e6;
    while (list.thumbnails().pendingReads() > 0 || !allShownHaveThumbnails(model, *view))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    reads += list.thumbnails().readsStarted();
  }
  const double n = double(state.iterations());
  state.counters["switch_and_paint_ms"] = switchMs / n;
  state.counters["first_screen_filled_ms"] = filledMs / n;
  state.counters["scroll_jump_paint_ms"] = scrollPaintMs / n;
  state.counters["reads_started"] = reads / n;  // both screens together
}
BENCHMARK(BM_GallerySwitchScrollAndFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pictoly

int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QApplication>(argc, argv);
}
