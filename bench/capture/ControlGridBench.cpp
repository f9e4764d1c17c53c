// What a control capture pays before its grab: reading the window tree and building the probe grid,
// with 200 application windows open (each with a title bar, a client area and a control inside).
// Needs an X server (DISPLAY); see bench/README.md.
#include "capture/ControlGrid.h"
#include "capture/MonitorTable.h"
#include "platform/WindowTree.h"
#include "platform/x11/X11ScreenSource.h"
#include "platform/x11/X11WindowTree.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int kWindows = 200;

// The open windows, on a connection of their own, for the life of the program.
class OpenWindows {
 public:
  OpenWindows() : m_c(xcb_connect(nullptr, nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-200, screen->width_in_pixels - 200);
    std::uniform_int_distribution<int> y(-100, screen->height_in_pixels - 100);
    std::uniform_int_distribution<int> w(200, 1600);
    std::uniform_int_distribution<int> h(150, 1000);
    for (int i = 0; i < kWindows; ++i) {
      const int width = w(random), height = h(random);
      const xcb_window_t frame = make(screen->root, x(random), y(random), width, height);
      make(frame, 0, 0, width, 24);  // title bar
      const xcb_window_t client = make(frame, 0, 24, width, height - 24);
      make(client, 10, 10, 80, 24);  // a control
    }
    std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
  }
  ~OpenWindows() { xcb_disconnect(m_c); }

 private:
  xcb_window_t make(xcb_window_t parent, int x, int y, int width, int height) {
    const xcb_window_t w = xcb_generate_id(m_c);
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, parent, int16_t(x), int16_t(y), uint16_t(width), uint16_t(height),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const char wmClass[] = "bench\0Bench";
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    xcb_map_window(m_c, w);
    return w;
  }

  xcb_connection_t* m_c;
};

struct Desktop {
  std::unique_ptr<pictoly::X11ScreenSource> screen = pictoly::X11ScreenSource::create();
  std::unique_ptr<pictoly::X11WindowTree> tree = pictoly::X11WindowTree::create();
  QRect box = pictoly::MonitorTable(screen->monitors()).desktopBox();
};

void label(benchmark::State& state, const Desktop& d, const pictoly::WindowSnapshot& s) {
  state.SetLabel(std::to_string(s.size()) + " windows, " + std::to_string(d.box.width()) + "x" +
                 std::to_string(d.box.height()));
}

void BM_WindowSnapshot(benchmark::State& state) {
  Desktop d;
  for (auto _ : state) benchmark::DoNotOptimize(d.tree->snapshot());
  label(state, d, d.tree->snapshot());
}

void BM_ControlGridFromSnapshot(benchmark::State& state) {
  Desktop d;
  const pictoly::WindowSnapshot s = d.tree->snapshot();
  for (auto _ : state) benchmark::DoNotOptimize(pictoly::ControlGrid(s, d.box));
  label(state, d, s);
}

// The whole step: the grid is ready this long after the capture asked for it.
void BM_ControlGridReady(benchmark::State& state) {
  Desktop d;
  for (auto _ : state) benchmark::DoNotOptimize(pictoly::ControlGrid(d.tree->snapshot(), d.box));
  label(state, d, d.tree->snapshot());
}

BENCHMARK(BM_WindowSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ControlGridFromSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ControlGridReady)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "control_grid_bench needs an X server: set DISPLAY (see bench/README.md)\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QGuiApplication app(argc, argv);
  const OpenWindows windows;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
