// The drawing tools on a 3840x2160 document: a flood fill of the whole image (the fill itself and the
// fill tool with its hand-over to the document), and one pointer move of a brush stroke.
#include "editor/tools/FloodFill.h"
#include "editor/tools/ToolWorld.h"

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QGuiApplication>

using namespace pictoly;
using pictoly::test::ToolWorld;

namespace {

const QSize k4K(3840, 2160);

// The whole image one colour, so the fill reaches every pixel; two colours to fill alternately.
void BM_FloodFill4K(benchmark::State& state) {
  QImage image = ToolWorld::blank(k4K);
  QRgb colours[2] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(floodFill(image, QPoint(1920, 1080), colours[next]));
    next ^= 1;
  }
  state.SetItemsProcessed(state.iterations() * k4K.width() * k4K.height());
}
BENCHMARK(BM_FloodFill4K)->Unit(benchmark::kMillisecond);

// The same through the fill tool: a copy of the image, the fill, and the changed area handed over.
void BM_FillTool4K(benchmark::State& state) {
  ToolWorld world(ToolWorld::blank(k4K));
  auto fill = world.tool(ToolId::Fill);
  Qt::MouseButton buttons[2] = {Qt::LeftButton, Qt::RightButton};
  world.options.setBackColor(0x00FF00);
  int next = 0;
  for (auto _ : state) {
    fill->press({1920, 1080}, buttons[next]);
    fill->release({1920, 1080}, buttons[next]);
    next ^= 1;
  }
}
BENCHMARK(BM_FillTool4K)->Unit(benchmark::kMillisecond);

// One move of a stroke: a segment painted into the working copy and its repaint asked for. The
// stroke zigzags across the image in 60-pixel steps.
void BM_BrushMove4K(benchmark::State& state) {
  ToolWorld world(ToolWorld::blank(k4K));
  world.options.setStyle(StyleChoice::BrushShape, static_cast<int>(state.range(0)));
  world.options.setWidth(WidthBox::Brush, 20);
  auto brush = world.tool(ToolId::Brush);
  brush->press({100, 100}, Qt::LeftButton);
  brush->move({130, 130});  // the working copy exists from the first paint on
  int step = 0;
  for (auto _ : state) {
    ++step;
    brush->move({100 + (step * 60) % 3600, 100 + (step % 2) * 40 + (step / 60) % 1900});
  }
  brush->release({100, 100}, Qt::LeftButton);
}
BENCHMARK(BM_BrushMove4K)->Arg(0)->Arg(1)->ArgName("square")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
