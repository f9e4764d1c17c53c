// The colour picker's window (FrmGetColor) over a 3840x2160 snapshot, on the screen:
// - BM_OpenPainted4K: the window made and shown until the X server holds its first frame (snapshot and
//   panel), as the picker opens once the snapshot is taken;
// - BM_PointerMovePainted4K: one pointer move from the mouse event to the X server holding the new
//   pixels: the colour picked, the panel moved with its values and magnifier, the uncovered snapshot
//   repainted, flushed, and a round trip (`QGuiApplication::sync()`). The moves sweep the whole
//   screen in 37-pixel steps, so the panel also flips sides as the pointer crosses the middle.
// `paints_per_move` counts the paint events of all widgets, `snapshot_pixels_per_move` the area of the
// snapshot the window painted again: the panel's old place, not the whole screen.
// Run it on an X server (Xvfb); without one it falls back to offscreen painting.
#include "PaintedScreen.h"
#include "picker/FrmGetColor.h"
#include "picker/PickerPanel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <cstdio>

using namespace pictoly;
using pictoly::bench::desktopLike;
using pictoly::bench::PaintCounter;

namespace {

constexpr QSize kScreen(3840, 2160);

FrmGetColor* newPicker(const QImage& snapshot, QPoint pointer) {
  FrmGetColor::Setup setup{snapshot, PickerArea{QRect(QPoint(0, 0), kScreen), false}, PaletteKind::Cube, pointer, {}};
  return new FrmGetColor(std::move(setup));
}

// Shows the window and returns once it has painted all of itself and the server has the pixels.
int showPainted(FrmGetColor& picker) {
  PaintCounter counter(&picker);
  picker.show();
  // The panel is opaque: the window paints all of the snapshot but the panel's place.
  const QSize panel = picker.panel()->size();
  const qint64 uncovered = qint64(picker.width()) * picker.height() - qint64(panel.width()) * panel.height();
  int rounds = 0;
  while (rounds < 200 && counter.watchedPixels < uncovered) {
    QGuiApplication::sync();
    ++rounds;
  }
  if (counter.watchedPixels < uncovered) std::fprintf(stderr, "the picker window was not painted whole\n");
  QGuiApplication::sync();
  return rounds;
}

void BM_OpenPainted4K(benchmark::State& state) {
  const QImage snapshot = desktopLike(kScreen);
  int rounds = 0;
  for (auto _ : state) {
    FrmGetColor* picker = newPicker(snapshot, {1400, 300});
    rounds += showPainted(*picker);
    state.PauseTiming();
    delete picker;
    QGuiApplication::sync();
    state.ResumeTiming();
  }
  state.counters["round_trips"] = benchmark::Counter(double(rounds) / double(state.iterations()));
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_OpenPainted4K)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PointerMovePainted4K(benchmark::State& state) {
  QPointer<FrmGetColor> picker = newPicker(desktopLike(kScreen), {100, 100});
  showPainted(*picker);
  PaintCounter counter(picker);
  int step = 0;
  for (auto _ : state) {
    ++step;
    const QPointF at(10 + (step * 37) % (kScreen.width() - 20),
                     10 + (step * 37 / (kScreen.width() - 20) * 53) % (kScreen.height() - 20));
    QMouseEvent move(QEvent::MouseMove, at, picker->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker, &move);
    QGuiApplication::sync();  // paints, flushes and waits for the server
  }
  const double moves = double(state.iterations());
  state.counters["paints_per_move"] = benchmark::Counter(double(counter.paints) / moves);
  state.counters["snapshot_pixels_per_move"] = benchmark::Counter(double(counter.watchedPixels) / moves);
  state.SetLabel(QGuiApplication::platformName().toStdString());
  delete picker;
}
BENCHMARK(BM_PointerMovePainted4K)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
