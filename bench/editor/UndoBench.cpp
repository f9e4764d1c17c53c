// The editor's undo history on a 3840x2160 document after 100 brush-sized changes (200x200 pixels each):
// how much the process grows, and how long undo, redo and restore take. Full copies of every state would
// take 100 x 33 MB = 3.3 GB.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <random>

#include "editor/EditorDocument.h"

namespace pictoly {
namespace {

constexpr QSize kDocument(3840, 2160);
constexpr int kChanges = 100;
constexpr int kSide = 200;

qint64 residentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return qint64(resident) * sysconf(_SC_PAGESIZE);
}

QImage capture() {
  QImage image(kDocument, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = 0xff000000u | (random() & 0xffffffu);
  }
  return image;
}

// One stroke: a thick line across a 200x200 area, committed as that area's pixels.
void brushChange(EditorDocument& document, std::mt19937& random) {
  const QRect area(int(random() % (kDocument.width() - kSide)), int(random() % (kDocument.height() - kSide)), kSide,
                   kSide);
  QImage pixels = document.image().copy(area);
  QPainter painter(&pixels);
  painter.setPen(QPen(QColor::fromRgb(random() & 0xffffffu), 12));
  painter.drawLine(0, 0, kSide - 1, kSide - 1);
  painter.end();
  document.commitPixels(area, pixels);
}

std::unique_ptr<EditorDocument> editedDocument() {
  auto document = std::make_unique<EditorDocument>();
  document->openPreview(capture());
  std::mt19937 random(11);
  for (int i = 0; i < kChanges; ++i) brushChange(*document, random);
  return document;
}

// Resident growth from the opened document to after the 100 changes (one fresh run: memory the
// allocator got back from a previous run would hide the growth).
void BM_HundredChangesMemory(benchmark::State& state) {
  for (auto _ : state) {
    EditorDocument document;
    document.openPreview(capture());
    const qint64 before = residentBytes();
    std::mt19937 random(11);
    for (int i = 0; i < kChanges; ++i) brushChange(document, random);
    const qint64 after = residentBytes();
    state.counters["rss_growth_MB"] = double(after - before) / (1024 * 1024);
    state.counters["history_MB"] = double(document.history().memoryBytes()) / (1024 * 1024);
    state.counters["full_copies_MB"] = double(kChanges) * kDocument.width() * kDocument.height() * 4 / (1024 * 1024);
  }
}
BENCHMARK(BM_HundredChangesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One undo and the redo back, at the newest state.
void BM_UndoRedo(benchmark::State& state) {
  const std::unique_ptr<EditorDocument> document = editedDocument();
  for (auto _ : state) {
    document->undo();
    document->redo();
  }
  if (document->history().histIdx() != kChanges + 1) state.SkipWithError("history moved");
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);

// Restore from the newest state back to the capture (every step swapped back), then redo all again
// outside the timing.
void BM_Restore(benchmark::State& state) {
  const std::unique_ptr<EditorDocument> document = editedDocument();
  for (auto _ : state) {
    document->restore();
    state.PauseTiming();
    while (document->canRedo()) document->redo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

// Undo at the newest state after a change of the whole image (a 4K transform): the stored image comes back.
void BM_UndoWholeImage(benchmark::State& state) {
  const std::unique_ptr<EditorDocument> document = editedDocument();
  document->replaceImage(document->image().mirrored(true, false));
  for (auto _ : state) {
    document->undo();
    document->redo();
  }
}
BENCHMARK(BM_UndoWholeImage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pictoly

BENCHMARK_MAIN();
