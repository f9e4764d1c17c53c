// Grabbing the whole root window: through the pre-attached MIT-SHM segment versus plain GetImage.
// Needs an X server (DISPLAY); see bench/README.md.
#include "capture/ScreenGrabber.h"
#include "platform/x11/X11ScreenSource.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

using pictoly::X11ScreenSource;

QRect rootRect(X11ScreenSource& source) {
  return pictoly::MonitorTable(source.monitors()).desktopBox();
}

// Asks for one grab method and skips the run when the source cannot be made or settles on another
// method, so the timing is never reported under the wrong method's name.
void grabRoot(benchmark::State& state, X11ScreenSource::GrabMethod method) {
  const auto source = X11ScreenSource::create(method);
  if (!source || source->grabMethod() != method) {
    state.SkipWithError("this grab method is not available on this display");
    return;
  }
  const QRect root = rootRect(*source);
  benchmark::DoNotOptimize(source->grab(root));  // the segment is attached once, before timing
  // Each pass keeps its image and touches its bits, so the grab cannot be optimised away.
  for (auto _ : state) {
    QImage image = source->grab(root);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(std::to_string(root.width()) + "x" + std::to_string(root.height()));
  // Four bytes per pixel per grab: a 1920x1080 box counts 8,294,400 bytes each pass; the qint64
  // cast keeps the product out of int.
  state.SetBytesProcessed(state.iterations() * qint64(root.width()) * root.height() * 4);
}

void BM_GrabRootSharedMemory(benchmark::State& state) {
  grabRoot(state, X11ScreenSource::GrabMethod::SharedMemory);
}
void BM_GrabRootGetImage(benchmark::State& state) {
  grabRoot(state, X11ScreenSource::GrabMethod::GetImage);
}

// What the whole-screen capture costs on top: the monitor table and the grabber's own work.
void BM_GrabDesktopThroughGrabber(benchmark::State& state) {
  // No method is requested or checked here; the source uses whatever create() picks.
  const auto source = X11ScreenSource::create();
  pictoly::ScreenGrabber grabber(*source);
  // Warm-up grab outside the timing; inside the loop the monitor table is fetched again each pass,
  // so its cost counts.
  benchmark::DoNotOptimize(grabber.grabDesktop(grabber.monitorTable()));
  for (auto _ : state) {
    pictoly::Grab grab = grabber.grabDesktop(grabber.monitorTable());
    benchmark::DoNotOptimize(grab.image.constBits());
  }
}

// Real time, since much of a grab is spent waiting on the X server rather than on this process's
// CPU.
BENCHMARK(BM_GrabRootSharedMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrabRootGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrabDesktopThroughGrabber)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "capture_bench needs an X server: set DISPLAY (see bench/README.md)\n");
    return 1;
  }
  // Overwrites any platform the caller set, and must come before QGuiApplication is built to take
  // effect.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
