// Writing a saved capture to disk: the crash-safe writer (a hidden locked temporary, renamed) against a
// bare write and rename, on the PNG of the 3840x2160 synthetic desktop.
#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

#include "SyntheticDesktop.h"
#include "codecs/PngWriter.h"
#include "common/SafeFile.h"

namespace {

const QByteArray& capturePng() {
  static const QByteArray bytes =
      pictoly::png::encode(pictoly::bench::syntheticDesktop(), pictoly::png::Depth(1), pictoly::png::kDefaultLevel);
  return bytes;
}

bool writeWithoutFlush(const QString& path, const QByteArray& bytes) {
  const QString temporary = path + QStringLiteral(".part");
  QFile file(temporary);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
  file.close();
  return QFile::rename(temporary, path);
}

// Arg 0: the crash-safe writer; 1: no flush. Each iteration writes a new file, as a new capture does.
void BM_WriteCapture(benchmark::State& state) {
  const QByteArray& bytes = capturePng();
  QTemporaryDir dir;
  int n = 0;
  for (auto _ : state) {
    const QString path = dir.filePath(QStringLiteral("截图%1.png").arg(++n));
    const bool ok = state.range(0) == 0
                        ? pictoly::safefile::write(path, bytes, pictoly::safefile::Staging::HiddenPart).ok()
                        : writeWithoutFlush(path, bytes);
    if (!ok) state.SkipWithError("write failed");
    state.PauseTiming();
    QFile::remove(path);
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) == 0 ? "safefile" : "no flush");
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_WriteCapture)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
