// The image transforms on a 3840x2160 document, each as one command computes it (a new image from the
// current one). Targets: right angles and mirrors 30 ms, free rotation 150 ms, grey and invert 20 ms.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <QImage>
#include <random>

#include "editor/transforms/ColourTransforms.h"
#include "editor/transforms/FreeRotation.h"
#include "editor/transforms/PixelMoves.h"

namespace pictoly {
namespace {

const QImage& document() {
  static const QImage image = [] {
    QImage made(3840, 2160, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < made.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
      for (int x = 0; x < made.width(); ++x) row[x] = 0xff000000u | (random() & 0xffffffu);
    }
    return made;
  }();
  return image;
}

void BM_RotateClockwise(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rotatedRightAngle(document(), RightAngle::Clockwise));
}
BENCHMARK(BM_RotateClockwise)->Unit(benchmark::kMillisecond);

void BM_RotateHalf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rotatedRightAngle(document(), RightAngle::Half));
}
BENCHMARK(BM_RotateHalf)->Unit(benchmark::kMillisecond);

void BM_MirrorHorizontal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mirrored(document(), MirrorAxis::Horizontal));
}
BENCHMARK(BM_MirrorHorizontal)->Unit(benchmark::kMillisecond);

void BM_MirrorVertical(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mirrored(document(), MirrorAxis::Vertical));
}
BENCHMARK(BM_MirrorVertical)->Unit(benchmark::kMillisecond);

// An ellipse over nearly the whole picture: the shape's mask is part of the command.
void BM_MirrorEllipseSelection(benchmark::State& state) {
  const SelectionFrame ellipse{QRect(10, 10, 3820, 2140), FrameShape::Ellipse};
  for (auto _ : state) benchmark::DoNotOptimize(mirrored(document(), MirrorAxis::Horizontal, ellipse));
}
BENCHMARK(BM_MirrorEllipseSelection)->Unit(benchmark::kMillisecond);

void BM_FreeRotation30(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rotatedFree(document(), 30, 0xffffff));
}
BENCHMARK(BM_FreeRotation30)->Unit(benchmark::kMillisecond);

// The rotate dialog's preview samples the nearest pixel; here on the whole 4K picture.
void BM_FreeRotation30Nearest(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rotatedFree(document(), 30, 0xffffff, Sampling::Nearest));
}
BENCHMARK(BM_FreeRotation30Nearest)->Unit(benchmark::kMillisecond);

void BM_Grey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(greyed(document()));
}
BENCHMARK(BM_Grey)->Unit(benchmark::kMillisecond);

void BM_InvertWholeRectangle(benchmark::State& state) {
  const SelectionFrame all{QRect(0, 0, 3840, 2160), FrameShape::Rect};
  for (auto _ : state) benchmark::DoNotOptimize(inverted(document(), all));
}
BENCHMARK(BM_InvertWholeRectangle)->Unit(benchmark::kMillisecond);

void BM_InvertEllipse(benchmark::State& state) {
  const SelectionFrame ellipse{QRect(10, 10, 3820, 2140), FrameShape::Ellipse};
  for (auto _ : state) benchmark::DoNotOptimize(inverted(document(), ellipse));
}
BENCHMARK(BM_InvertEllipse)->Unit(benchmark::kMillisecond);

// The shape mask alone, which the mirror and invert of an elliptic selection build first.
void BM_ShapeMaskEllipse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(frameShapeMask(QSize(3820, 2140), FrameShape::Ellipse));
}
BENCHMARK(BM_ShapeMaskEllipse)->Unit(benchmark::kMillisecond);

// Free rotation with the heap keeping its memory (last: it fixes the C library's thresholds for the
// rest of the run). Pictures up to 32 MiB (a 4K one is 33.2 MB) come from memory the heap keeps once
// the first has been freed; a turned 4K picture (67 MB) is above that, so the C library maps fresh
// pages for each one, and in a virtual machine the first touch of those pages can cost more than the
// drawing (filling a fresh 67 MB image alone took 255 ms of CPU here).
void BM_FreeRotation30HeapReused(benchmark::State& state) {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  for (auto _ : state) benchmark::DoNotOptimize(rotatedFree(document(), 30, 0xffffff));
}
BENCHMARK(BM_FreeRotation30HeapReused)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictoly

BENCHMARK_MAIN();
