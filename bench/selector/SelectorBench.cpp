// The region selector on a 7680x2160 desktop (two 4K monitors): opening to the first frame on the
// screen, the frame time of pointer moves (magnifier, guide lines, rectangle, shade, size label) and
// of the press that starts a selection. Run it on an X server of that size (bench/README.md);
// offscreen it measures the painting without the server.
#include "core/TimerSource.h"
#include "platform/x11/X11ScreenSource.h"
#include "selector/RectFrm.h"
#include "selector/RegionSelectorHost.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

using namespace pictoly;

namespace {

const QSize kDesktop(7680, 2160);

// A desktop with detail everywhere, so that no copy can be skipped.
const QImage& frozenDesktop() {
  static const QImage image = [] {
    QImage img(kDesktop, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) row[x] = qRgb((x * 7) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255);
    }
    return img;
  }();
  return image;
}

struct SettingsWorld {
  QtTimerSource timers;  // the program's own
  QTemporaryDir dir;
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
  SettingsWorld() { settings.loadAtStartup(); }
};

class FirstPaint final : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// The screen as the program reads it; none off X11.
X11ScreenSource* screen() {
  static const std::unique_ptr<X11ScreenSource> source = X11ScreenSource::create();
  return source.get();
}

QImage grabDesktop() {
  return screen() ? screen()->grab(QRect(QPoint(0, 0), kDesktop)) : frozenDesktop();
}

// The grab as the capture hands it over: with the cursor drawn in when `drawnOn`.
QImage capturedDesktop(bool drawnOn) {
  QImage image = grabDesktop();
  if (drawnOn) image.setPixel(0, 0, qRgb(255, 255, 255));
  return image;
}

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button,
                    type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Until the paint has run and the window system has the pixels.
void settle() {
  QCoreApplication::processEvents();
  QGuiApplication::sync();
}

// Shows the window and waits until the window system has its first frame: the backdrop drawn by the
// server as the window is mapped, or the window's own first paint.
template <typename Show>
void showAndWaitForFrame(RectFrm* w, Show show) {
  FirstPaint spy;
  w->installEventFilter(&spy);
  show();
  while (!(w->onBackdrop() ? w->windowHandle() && w->windowHandle()->isExposed() : spy.painted))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QGuiApplication::sync();
  w->removeEventFilter(&spy);
}

// Modes 2 and 3 on a backdrop (the program's way), mode 2 with the grab drawn on (the cursor: the
// backdrop copies it), and mode 2 painted by the window for comparison.
void openingCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"mode", "backdrop", "drawnOn"})->Args({2, 1, 0})->Args({3, 1, 0})->Args({2, 1, 1})->Args({2, 0, 0});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// A new window each time: the first region capture of a run, timed from the end of the grab.
void BM_OpenNewWindow(benchmark::State& state) {
  SettingsWorld world;
  const auto mode = static_cast<SnapMode>(state.range(0));
  const bool onBackdrop = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QImage image = capturedDesktop(state.range(2) != 0);
    state.ResumeTiming();
    std::unique_ptr<DesktopBackdrop> backdrop = onBackdrop && screen() ? screen()->backdrop(image) : nullptr;
    if (onBackdrop && !backdrop) state.SkipWithError("the X server gave no backdrop");
    auto frm = std::make_unique<RectFrm>(world.settings, world.timers, image, QRect(QPoint(0, 0), kDesktop), mode,
                                         nullptr, std::move(backdrop));
    showAndWaitForFrame(frm.get(), [&frm] { frm->show(); });
    state.PauseTiming();
    frm.reset();
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenNewWindow)->Apply(openingCases);

// The kept window: every later region capture.
void BM_OpenKeptWindow(benchmark::State& state) {
  SettingsWorld world;
  RegionSelectorHost host(world.settings, world.timers);
  const auto mode = static_cast<SnapMode>(state.range(0));
  if (state.range(1) != 0 && screen())
    host.setBackdropFactory([](const QImage& frozen) { return screen()->backdrop(frozen); });
  const auto escape = [&host] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(host.window(), &esc);
    settle();
  };
  QImage image = grabDesktop();
  const auto open = [&host, &image, mode] { host.open(image, QRect(QPoint(0, 0), kDesktop), mode, nullptr); };
  open();
  for (int i = 0; i < 20; ++i) settle();
  escape();
  for (auto _ : state) {
    state.PauseTiming();
    image = capturedDesktop(state.range(2) != 0);
    state.ResumeTiming();
    showAndWaitForFrame(host.window(), open);
    state.PauseTiming();
    escape();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenKeptWindow)->Apply(openingCases);

// One frame: a pointer move and everything it repaints, flushed to the window system.
void BM_PointerMoveFrame(benchmark::State& state) {
  SettingsWorld world;
  const auto mode = static_cast<SnapMode>(state.range(0));
  const bool selecting = state.range(1) != 0;
  const QImage image = grabDesktop();
  RectFrm frm(world.settings, world.timers, image, QRect(QPoint(0, 0), kDesktop), mode, nullptr,
              state.range(2) != 0 && screen() ? screen()->backdrop(image) : nullptr);
  frm.show();
  for (int i = 0; i < 20; ++i) settle();
  if (selecting) {
    send(&frm, QEvent::MouseMove, QPoint(200, 150));
    send(&frm, QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton);
    send(&frm, QEvent::MouseButtonRelease, QPoint(200, 150), Qt::LeftButton);
    settle();
  }
  int step = 0;
  for (auto _ : state) {
    // A quick sweep over the whole desktop and back, through the magnifier's corners.
    const int t = step++ % 2000;
    const int s = t < 1000 ? t : 1999 - t;
    send(&frm, QEvent::MouseMove, QPoint(s * (kDesktop.width() - 1) / 999, s * (kDesktop.height() - 1) / 999));
    settle();
  }
}
BENCHMARK(BM_PointerMoveFrame)
    ->ArgNames({"mode", "selecting", "backdrop"})
    ->Args({2, 0, 1})
    ->Args({2, 1, 1})
    ->Args({3, 0, 1})
    ->Args({2, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The press that starts a selection: the whole desktop but one pixel shaded, flushed to the window
// system.
void BM_FirstPressFrame(benchmark::State& state) {
  SettingsWorld world;
  const QImage image = grabDesktop();
  RectFrm frm(world.settings, world.timers, image, QRect(QPoint(0, 0), kDesktop), SnapMode::Region, nullptr,
              state.range(0) != 0 && screen() ? screen()->backdrop(image) : nullptr);
  frm.show();
  for (int i = 0; i < 20; ++i) settle();
  const QPoint at(3000, 1000);
  send(&frm, QEvent::MouseMove, at);
  settle();
  for (auto _ : state) {
    send(&frm, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(&frm, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    settle();
    state.PauseTiming();
    send(&frm, QEvent::MouseButtonRelease, at, Qt::RightButton);  // back to no selection
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstPressFrame)->ArgNames({"backdrop"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
