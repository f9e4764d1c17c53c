// The region selector on a 7680x2160 desktop (two 4K monitors): opening to the first painted frame,
// and the frame time of pointer moves (magnifier, guide lines, rectangle). Run it on an X server of
// that size (bench/README.md); offscreen it measures the painting without the server.
#include "selector/RectFrm.h"
#include "selector/RegionSelectorHost.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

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

// Shows the window and waits until it has painted once and the window system has the pixels.
template <typename Show>
void showAndWaitForPaint(QWidget* w, Show show) {
  FirstPaint spy;
  w->installEventFilter(&spy);
  show();
  while (!spy.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QGuiApplication::sync();
  w->removeEventFilter(&spy);
}

// A new window each time: the first region capture of a run.
void BM_OpenNewWindow(benchmark::State& state) {
  SettingsWorld world;
  const QImage& image = frozenDesktop();
  for (auto _ : state) {
    auto frm = std::make_unique<RectFrm>(world.settings, image, QRect(QPoint(0, 0), kDesktop),
                                         static_cast<int>(state.range(0)), nullptr);
    showAndWaitForPaint(frm.get(), [&frm] { frm->show(); });
    state.PauseTiming();
    frm.reset();
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenNewWindow)->ArgName("mode")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The kept window: every later region capture.
void BM_OpenKeptWindow(benchmark::State& state) {
  SettingsWorld world;
  RegionSelectorHost host(world.settings);
  const int mode = static_cast<int>(state.range(0));
  const auto escape = [&host] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(host.window(), &esc);
    settle();
  };
  const auto open = [&host, mode] { host.open(frozenDesktop(), QRect(QPoint(0, 0), kDesktop), mode, nullptr); };
  open();
  for (int i = 0; i < 20; ++i) settle();
  escape();
  for (auto _ : state) {
    showAndWaitForPaint(host.window(), open);
    state.PauseTiming();
    escape();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenKeptWindow)->ArgName("mode")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame: a pointer move and everything it repaints, flushed to the window system.
void BM_PointerMoveFrame(benchmark::State& state) {
  SettingsWorld world;
  const int mode = static_cast<int>(state.range(0));
  const bool selecting = state.range(1) != 0;
  RectFrm frm(world.settings, frozenDesktop(), QRect(QPoint(0, 0), kDesktop), mode, nullptr);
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
    ->ArgNames({"mode", "selecting"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
