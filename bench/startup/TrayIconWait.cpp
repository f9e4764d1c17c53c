// Waits until the tray host holds a new icon and prints the CLOCK_MONOTONIC times it saw it docked
// (a viewable grandchild of the tray panel: the host wraps each icon in a socket window) and painted
// (its pixels on the screen are no longer all one colour, the host's background).
//
//   tray_icon_wait <panel window id> [timeout seconds]
//
// Icons already docked when it starts do not count. It prints "ready" once it watches the panel, so
// the caller starts the program after that and takes its own clock reading (same clock) just before;
// then one line "<docked> <painted> <icon window>". Structure events on the panel and its sockets wake
// it; a 10 ms poll backs them up (2 ms while it waits for the paint). The same wait serves every
// program measured, so the figures compare.
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <vector>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t window) {
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
  if (!tree) return {};
  const xcb_window_t* list = xcb_query_tree_children(tree.get());
  return {list, list + xcb_query_tree_children_length(tree.get())};
}

bool viewable(xcb_connection_t* c, xcb_window_t window) {
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's pixels as the screen shows them differ: the program has drawn its icon.
bool painted(xcb_connection_t* c, xcb_window_t window) {
  Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
  if (!geometry || geometry->width == 0 || geometry->height == 0) return false;
  Reply<xcb_get_image_reply_t> image(
      xcb_get_image_reply(
          c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
          nullptr),
      &std::free);
  if (!image) return false;
  const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
  const int count = xcb_get_image_data_length(image.get()) / 4;
  for (int i = 1; i < count; ++i)
    if ((pixels[i] & 0xffffff) != (pixels[0] & 0xffffff)) return true;
  return false;
}

struct Watch {
  xcb_connection_t* c;
  xcb_window_t panel;
  std::set<xcb_window_t> watched;  // windows whose structure events reach us

  void listen(xcb_window_t window) {
    if (!watched.insert(window).second) return;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
  }

  // The icons now docked; new sockets are watched from here on.
  std::vector<xcb_window_t> icons() {
    std::vector<xcb_window_t> found;
    for (xcb_window_t socket : children(c, panel)) {
      listen(socket);
      for (xcb_window_t icon : children(c, socket)) found.push_back(icon);
    }
    return found;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <panel window id> [timeout seconds]\n", argv[0]);
    return 2;
  }
  const auto panel = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const double timeout = argc > 2 ? std::atof(argv[2]) : 20.0;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  Watch watch{c, panel, {}};
  watch.listen(panel);
  const std::vector<xcb_window_t> before = watch.icons();
  const std::set<xcb_window_t> old(before.begin(), before.end());
  std::printf("ready\n");
  std::fflush(stdout);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  xcb_window_t icon = XCB_WINDOW_NONE;
  timespec docked{};
  while (std::chrono::steady_clock::now() < deadline) {
    if (icon == XCB_WINDOW_NONE) {
      for (xcb_window_t candidate : watch.icons()) {
        if (old.count(candidate) || !viewable(c, candidate)) continue;
        icon = candidate;
        clock_gettime(CLOCK_MONOTONIC, &docked);
        break;
      }
    }
    if (icon != XCB_WINDOW_NONE && painted(c, icon)) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("%ld.%09ld %ld.%09ld 0x%x\n", static_cast<long>(docked.tv_sec), docked.tv_nsec,
                  static_cast<long>(now.tv_sec), now.tv_nsec, icon);
      xcb_disconnect(c);
      return 0;
    }
    xcb_flush(c);
    // Events that came in with the replies are queued already; wait on the socket only without them.
    bool woken = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      std::free(event);
      woken = true;
    }
    if (!woken) poll(&fd, 1, icon == XCB_WINDOW_NONE ? 10 : 2);
    if (xcb_connection_has_error(c)) break;
  }
  std::fprintf(stderr, "no new icon in the tray\n");
  xcb_disconnect(c);
  return 1;
}
