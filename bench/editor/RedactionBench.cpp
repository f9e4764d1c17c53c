// The editor's mosaic and effects: the whole-image mosaic of a 3840x2160 capture (the command computes
// it once on OK), one frame of the dialogs' preview (computed at every slider move; the dialogs need 30
// frames a second or more), and the blur and sharpen of a 1000x1000 selection.
#include <benchmark/benchmark.h>
#include <QImage>
#include <random>

#include "editor/redaction/GaussianBlur.h"
#include "editor/redaction/Mosaic.h"
#include "editor/redaction/RedactionArea.h"
#include "editor/redaction/RedactionPreview.h"
#include "editor/redaction/Sharpen.h"
#include "editor/tools/SelectionFrame.h"

namespace pictoly {
namespace {

constexpr QSize kDocument(3840, 2160);
constexpr QSize kPreviewBox(360, 240);  // the dialogs' preview pane
const SelectionFrame kSelection{{1000, 500, 1000, 1000}, FrameShape::Rect};

const QImage& capture() {
  static const QImage image = [] {
    QImage noise(kDocument, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < noise.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
      for (int x = 0; x < noise.width(); ++x) row[x] = 0xff000000u | (random() & 0xffffffu);
    }
    return noise;
  }();
  return image;
}

// Argument: the block size.
void BM_MosaicWhole4K(benchmark::State& state) {
  const RedactionArea area = redactionArea(kDocument, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(mosaicOf(capture(), area, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MosaicWhole4K)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_MosaicEllipse4K(benchmark::State& state) {
  const SelectionFrame ellipse{{0, 0, kDocument.width(), kDocument.height()}, FrameShape::Ellipse};
  const RedactionArea area = redactionArea(kDocument, &ellipse);
  for (auto _ : state) benchmark::DoNotOptimize(mosaicOf(capture(), area, 10));
}
BENCHMARK(BM_MosaicEllipse4K)->Unit(benchmark::kMillisecond);

// Opening a dialog: the whole 4K image scaled into the preview box once.
void BM_PreviewOpen4K(benchmark::State& state) {
  const RedactionArea area = redactionArea(kDocument, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(RedactionPreview(capture(), area, kPreviewBox));
}
BENCHMARK(BM_PreviewOpen4K)->Unit(benchmark::kMillisecond);

const RedactionPreview& preview4K() {
  static const RedactionPreview preview(capture(), redactionArea(kDocument, nullptr), kPreviewBox);
  return preview;
}

void BM_PreviewFrameMosaic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(preview4K().mosaic(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PreviewFrameMosaic)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_PreviewFrameBlur(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(preview4K().blurred(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PreviewFrameBlur)->Arg(3)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PreviewFrameSharpen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(preview4K().sharpened(100));
}
BENCHMARK(BM_PreviewFrameSharpen)->Unit(benchmark::kMicrosecond);

// Argument: the radius.
void BM_Blur1000(benchmark::State& state) {
  const RedactionArea area = redactionArea(kDocument, &kSelection);
  for (auto _ : state) benchmark::DoNotOptimize(gaussianBlurOf(capture(), area, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Blur1000)->Arg(1)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_Sharpen1000(benchmark::State& state) {
  const RedactionArea area = redactionArea(kDocument, &kSelection);
  for (auto _ : state) benchmark::DoNotOptimize(sharpenOf(capture(), area, 100));
}
BENCHMARK(BM_Sharpen1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictoly

BENCHMARK_MAIN();
