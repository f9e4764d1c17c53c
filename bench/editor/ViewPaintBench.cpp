// A brush stroke on a 3840x2160 document in the editor's real view, on the screen: one pointer move
// from the mouse event to the X server holding the new pixels (the tool's work, the repaint of the
// damaged area and its flush, then a round trip). For comparison, the same move with the whole view
// painted again. Run it on an X server (Xvfb); without one it falls back to offscreen painting.
#include "PaintedScreen.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorDocument.h"
#include "editor/tools/ToolOptions.h"
#include "editor/tools/ToolRegistry.h"
#include "editor/window/EditorView.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ManualTimerSource.h"

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace pictoly;
using pictoly::bench::desktopLike;
using pictoly::bench::PaintCounter;

namespace {

struct ShownEditor {
  ShownEditor() {
    settings.loadAtStartup();
    options.setWidth(WidthBox::Brush, 20);
    document.openPreview(desktopLike({3840, 2160}));
    view.resize(1800, 1000);
    view.show();
    view.setTool(tool.get());
    QGuiApplication::sync();
  }
  void send(QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
  }
  // The stroke zigzags over the visible part in 40-pixel steps.
  QPoint next() {
    ++step;
    return {60 + (step * 40) % 1600, 60 + (step % 2) * 30 + (step / 40) % 850};
  }

  QTemporaryDir dir;
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
  ToolOptions options{settings};
  EditorDocument document;
  EditorView view{document};
  test::ManualTimerSource timers;
  ToolContext context{view.toolCanvas(), options, timers, [] { return 0.5; }};
  std::unique_ptr<EditorTool> tool = makeTool(ToolId::Brush, context);
  int step = 0;
};

void brushMoves(benchmark::State& state, bool wholeView) {
  ShownEditor editor;
  PaintCounter counter;
  editor.send(QEvent::MouseButtonPress, {60, 60});
  for (auto _ : state) {
    editor.send(QEvent::MouseMove, editor.next());
    if (wholeView) editor.view.findChild<EditorCanvas*>()->update();
    QGuiApplication::sync();  // paints, flushes and waits for the server
  }
  state.counters["paints_per_move"] = benchmark::Counter(double(counter.paints) / double(state.iterations()));
  editor.send(QEvent::MouseButtonRelease, {60, 60});
  state.SetLabel(QGuiApplication::platformName().toStdString());
}

void BM_BrushMovePainted4K(benchmark::State& state) {
  brushMoves(state, false);
}
BENCHMARK(BM_BrushMovePainted4K)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BrushMoveWholeViewPainted4K(benchmark::State& state) {
  brushMoves(state, true);
}
BENCHMARK(BM_BrushMoveWholeViewPainted4K)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QApplication>(argc, argv, true);
}
