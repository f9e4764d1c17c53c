// The stamp panel's cost for a large custom folder: what listing it costs the interface's thread (the
// names and each file's header), what one thumbnail costs the thread that decodes them, and the merge
// of a stamp stretched over a 4K document.
#include "editor/stamps/StampLibrary.h"
#include "editor/stamps/StampThumbnail.h"
#include "editor/tools/StampPicture.h"
#include "editor/tools/StampSource.h"
#include "editor/tools/StampTool.h"
#include "editor/tools/ToolWorld.h"

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace pictoly;
using pictoly::test::ToolWorld;

namespace {

constexpr int kFiles = 300;
const QSize kPhoto(1600, 1200);

// A folder of `kFiles` photo-sized PNG stamps, written once.
const QString& bigFolder() {
  static QTemporaryDir dir;
  static const QString folder = [] {
    QImage picture(kPhoto, QImage::Format_RGB32);
    for (int y = 0; y < kPhoto.height(); ++y)
      for (int x = 0; x < kPhoto.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    picture.save(dir.filePath(QStringLiteral("000.png")));
    for (int i = 1; i < kFiles; ++i)
      QFile::copy(dir.filePath(QStringLiteral("000.png")),
                  dir.filePath(QStringLiteral("%1.png").arg(i, 3, 10, QChar(u'0'))));
    return dir.path() + u'/';
  }();
  return folder;
}

void BM_ListLargeFolder(benchmark::State& state) {
  const QString& folder = bigFolder();
  for (auto _ : state) benchmark::DoNotOptimize(stampFilesIn(folder));
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ListLargeFolder)->Unit(benchmark::kMillisecond);

void BM_ThumbnailOfAPhoto(benchmark::State& state) {
  const QString path = bigFolder() + QStringLiteral("000.png");
  for (auto _ : state) benchmark::DoNotOptimize(stampThumbnail(readPictureByType(path)));
}
BENCHMARK(BM_ThumbnailOfAPhoto)->Unit(benchmark::kMillisecond);

struct OneStamp final : StampSource {
  QString path;
  QString stampToPlace() override { return path; }
  bool listEmpty() const override { return false; }
};

// A 400x200 stamp placed, stretched to 1600x800 by its bottom-right handle and merged.
void BM_MergeStretchedStamp4K(benchmark::State& state) {
  ToolWorld world(ToolWorld::blank(QSize(3840, 2160)));
  OneStamp stamp;
  stamp.path = world.dir.filePath(QStringLiteral("stamp.png"));
  QImage picture(400, 200, QImage::Format_ARGB32);
  picture.fill(qRgba(200, 0, 0, 160));
  picture.save(stamp.path);
  world.context.stamps = &stamp;
  StampTool tool(world.context);
  for (auto _ : state) {
    state.PauseTiming();
    ToolWorld::stroke(tool, {{1000, 600}});
    ToolWorld::stroke(tool, {{1197, 697}, {2397, 1297}});
    state.ResumeTiming();
    tool.finishStamp();
  }
}
BENCHMARK(BM_MergeStretchedStamp4K)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
