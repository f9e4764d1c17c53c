// A 1000x1000 pasted picture dragged over a 3840x2160 document: the work of one pointer move, that is
// the tool's move and the repaint of the area it changed (the image under it and the floating picture
// drawn into a 4K frame buffer, clipped to that area).
#include "editor/tools/SelectTool.h"
#include "editor/tools/ToolWorld.h"

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QGuiApplication>
#include <QPainter>

using namespace pictoly;
using pictoly::test::ToolWorld;

namespace {

const QSize k4K(3840, 2160);

QImage document() {
  QImage image(k4K, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
  }
  return image;
}

// Opaque, or (transparent) an ellipse's inside with its outside left out as a shaped copy pastes.
QImage floating(bool transparent) {
  QImage picture(1000, 1000, QImage::Format_ARGB32_Premultiplied);
  picture.fill(qRgb(200, 30, 60));
  if (!transparent) return picture.convertToFormat(QImage::Format_RGB32);
  const QImage mask = frameShapeMask(picture.size(), FrameShape::Ellipse);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (!mask.constScanLine(y)[x]) line[x] = 0;
  }
  return picture;
}

// state.range(0): 1 for a transparent paste; state.range(1): the step of each move in pixels.
void BM_PasteDragMove4K(benchmark::State& state) {
  ToolWorld world(document());
  SelectTool tool(world.context);
  tool.startPaste(floating(state.range(0) != 0));
  QImage screen(k4K, QImage::Format_RGB32);
  const int step = static_cast<int>(state.range(1));
  tool.press({500, 500}, Qt::LeftButton);
  int i = 0;
  qint64 pixels = 0;
  for (auto _ : state) {
    ++i;
    // Back and forth across the document, a little lower at each turn.
    const int x = 500 + (i * step) % 2400;
    const int y = 500 + (i * step / 2400 * 7) % 1000;
    world.canvas.repainted = QRect();
    tool.move({x, y});
    const QRect area = world.canvas.repainted & QRect(QPoint(0, 0), k4K);
    QPainter painter(&screen);
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), world.canvas.image(), area);
    tool.paintPreview(painter, area);
    pixels += qint64(area.width()) * area.height();
  }
  tool.release({500, 500}, Qt::LeftButton);
  state.counters["repainted_px"] = benchmark::Counter(double(pixels) / double(std::max(i, 1)));
}
BENCHMARK(BM_PasteDragMove4K)
    ->ArgsProduct({{0, 1}, {4, 40}})
    ->ArgNames({"transparent", "step"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
