// Waits until a block of the screen shows a window's painted picture and prints the CLOCK_MONOTONIC
// time it saw it, so a caller can time "trigger to painted" at the moment a user would see it.
//
//   paint_wait same <x> <y> <from x> <from y> [size] [timeout seconds]
//     painted once the block at (x, y) holds the pixels the screen had at (from x, from y) when the
//     wait began (the editor's canvas showing a 1:1 capture of the desktop);
//   paint_wait changed <x> <y> [size] [timeout seconds]
//     painted once the block at (x, y) is no longer what the screen had there when the wait began and
//     not one flat colour either (an overlay showing a dimmed capture; an unpainted window shows
//     either what lay under it or its flat background).
//
// It prints "ready" once it holds the reference, then one line with the time in seconds, or "timeout".
// A reference that cannot tell painted from unpainted (one flat colour, or already what the block
// shows) exits with 3 before "ready": the caller picks another block.
// The root window is read every millisecond; the same wait serves every program measured.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Block = std::vector<uint32_t>;

Block readBlock(xcb_connection_t* c, xcb_window_t root, int x, int y, int size) {
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
      xcb_get_image_reply(
          c,
          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(x), static_cast<int16_t>(y),
                        static_cast<uint16_t>(size), static_cast<uint16_t>(size), ~0u),
          nullptr),
      &std::free);
  if (!image) return {};
  const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
  Block block(pixels, pixels + xcb_get_image_data_length(image.get()) / 4);
  for (uint32_t& pixel : block) pixel &= 0xffffff;
  return block;
}

bool flat(const Block& block) {
  for (uint32_t pixel : block)
    if (pixel != block.front()) return false;
  return true;
}

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int usage() {
  std::fprintf(stderr,
               "usage: paint_wait same <x> <y> <from x> <from y> [size] [timeout]\n"
               "       paint_wait changed <x> <y> [size] [timeout]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  const bool same = std::strcmp(argv[1], "same") == 0;
  if (!same && std::strcmp(argv[1], "changed") != 0) return usage();
  const int first = same ? 6 : 4;
  if (argc < first) return usage();
  const int x = std::atoi(argv[2]);
  const int y = std::atoi(argv[3]);
  const int fromX = same ? std::atoi(argv[4]) : x;
  const int fromY = same ? std::atoi(argv[5]) : y;
  const int size = argc > first ? std::atoi(argv[first]) : 32;
  const double timeout = argc > first + 1 ? std::atof(argv[first + 1]) : 20.0;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const Block reference = readBlock(c, root, fromX, fromY, size);
  if (reference.empty()) return 1;
  if (flat(reference) || (same && readBlock(c, root, x, y, size) == reference)) {
    std::printf("ambiguous\n");
    xcb_disconnect(c);
    return 3;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  const double deadline = now() + timeout;
  while (now() < deadline) {
    const Block shown = readBlock(c, root, x, y, size);
    const bool painted = same ? shown == reference : (!flat(shown) && shown != reference);
    if (painted) {
      std::printf("%.6f\n", now());
      xcb_disconnect(c);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("timeout\n");
  xcb_disconnect(c);
  return 1;
}
