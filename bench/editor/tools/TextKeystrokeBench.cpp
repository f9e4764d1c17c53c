// A 4096-character text in a 1000x800 text box: the work of one keystroke, that is the dialog handing
// the new text to the tool, the text laid out again and the repaint of the box (the image under it and
// the box drawn over it, clipped to the area the tool asked to repaint).
#include "editor/tools/TextTool.h"
#include "editor/tools/ToolWorld.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

using namespace pictoly;
using pictoly::test::ToolWorld;

namespace {

// Chinese phrases and English words with spaces, as a long note would mix them.
QString longText(bool chinese) {
  const QString phrase = chinese ? QStringLiteral("截屏后在图片上添加文字说明，") : QString();
  QString text;
  for (int i = 0; text.size() < 4096; ++i)
    text += phrase + QStringLiteral("the quick brown fox %1 jumps over the lazy dog ").arg(i);
  text.truncate(4096);
  return text;
}

void BM_TextKeystroke(benchmark::State& state) {
  const bool chinese = state.range(0) != 0;
  const bool shadow = state.range(1) != 0;
  ToolWorld world(ToolWorld::blank(QSize(1200, 1000)));
  world.settings.setBool(keys::FontShadow, shadow);
  TextTool tool(world.context);
  ToolWorld::stroke(tool, {{100, 100}, {600, 500}, {1100, 900}});
  QImage screen(world.canvas.image().size(), QImage::Format_RGB32);
  QString text = longText(chinese);
  int i = 0;
  for (auto _ : state) {
    // The last character typed again: a new text each time.
    text[text.size() - 1] = QChar(u'a' + (++i % 26));
    world.canvas.repainted = QRect();
    tool.setRawText(text);
    const QRect area = world.canvas.repainted & screen.rect();
    QPainter painter(&screen);
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), world.canvas.image(), area);
    tool.paintPreview(painter, area);
  }
  state.counters["lines"] = double(tool.laidOutText().count(QStringLiteral("\r\n")) + 1);
}
BENCHMARK(BM_TextKeystroke)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"chinese", "shadow"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
