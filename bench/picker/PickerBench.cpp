// The colour picker's window (FrmGetColor) over a 3840x2160 snapshot, on the screen, with the
// snapshot as the window system's backdrop (backdrop:1, the program's way) or painted by the window
// (backdrop:0, as without a backdrop):
// - BM_OpenPainted4K: the window made and shown until the X server shows its first frame (snapshot and
//   panel), as the picker opens once the snapshot is taken;
// - BM_PointerMovePainted4K: one pointer move from the mouse event to the X server holding the new
//   pixels: the colour picked, the panel moved with its values and magnifier, the uncovered snapshot
//   shown again, flushed, and a round trip (`QGuiApplication::sync()`). The moves sweep the whole
//   screen in 37-pixel steps, so the panel also flips sides as the pointer crosses the middle.
// `paints_per_move` counts the paint events of all widgets, `snapshot_pixels_per_move` the area of the
// snapshot the window painted again (none on a backdrop: the server repaints it).
// Run it on an X server (Xvfb) of 3840x2160; without one it falls back to offscreen painting.
#include "PaintedScreen.h"
#include "picker/FrmGetColor.h"
#include "picker/PickerPanel.h"
#include "platform/DesktopBackdrop.h"
#include "platform/x11/X11ScreenSource.h"

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <cstdio>

using namespace pictoly;
using pictoly::bench::desktopLike;
using pictoly::bench::PaintCounter;

namespace {

constexpr QSize kScreen(3840, 2160);

X11ScreenSource* screen() {
  static const std::unique_ptr<X11ScreenSource> source = X11ScreenSource::create();
  return source.get();
}

// The snapshot as the picker gets it: a grab of the screen (a desktop-like picture without a server).
QImage grabScreen() {
  return screen() ? screen()->grab(QRect(QPoint(0, 0), kScreen)) : desktopLike(kScreen);
}

FrmGetColor* newPicker(const QImage& snapshot, QPoint pointer, bool onBackdrop) {
  std::unique_ptr<DesktopBackdrop> backdrop = onBackdrop && screen() ? screen()->backdrop(snapshot) : nullptr;
  FrmGetColor::Setup setup{
      snapshot, PickerArea{QRect(QPoint(0, 0), kScreen), false}, PaletteKind::Cube, pointer, {}, std::move(backdrop)};
  return new FrmGetColor(std::move(setup));
}

// Shows the window and returns once the server shows all of it: the snapshot (its backdrop as the
// window is mapped, or all of it painted by the window) and the panel painted in its own window.
int showPainted(FrmGetColor& picker) {
  PaintCounter counter(&picker);
  PaintCounter panelPaints(picker.panel());
  picker.show();
  const qint64 whole = qint64(picker.width()) * picker.height();
  const auto shown = [&] {
    const bool snapshot = picker.onBackdrop() ? picker.windowHandle() && picker.windowHandle()->isExposed()
                                              : counter.watchedPixels >= whole;
    return snapshot && panelPaints.watchedPixels > 0;
  };
  int rounds = 0;
  while (rounds < 200 && !shown()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ++rounds;
  }
  if (!shown()) std::fprintf(stderr, "the picker was not shown whole\n");
  QGuiApplication::sync();
  return rounds;
}

void BM_OpenPainted4K(benchmark::State& state) {
  const bool onBackdrop = state.range(0) != 0;
  int rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QImage snapshot = grabScreen();
    state.ResumeTiming();
    FrmGetColor* picker = newPicker(snapshot, {1400, 300}, onBackdrop);
    if (picker->onBackdrop() != onBackdrop) state.SkipWithError("the X server gave no backdrop");
    rounds += showPainted(*picker);
    state.PauseTiming();
    delete picker;
    QGuiApplication::sync();
    state.ResumeTiming();
  }
  state.counters["event_waits"] = benchmark::Counter(double(rounds) / double(state.iterations()));
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_OpenPainted4K)->ArgNames({"backdrop"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PointerMovePainted4K(benchmark::State& state) {
  QPointer<FrmGetColor> picker = newPicker(grabScreen(), {100, 100}, state.range(0) != 0);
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
BENCHMARK(BM_PointerMovePainted4K)->ArgNames({"backdrop"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QApplication>(argc, argv, true);
}
