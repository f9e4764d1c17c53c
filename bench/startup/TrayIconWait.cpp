// Waits until the tray host holds a new, viewable icon and prints the CLOCK_MONOTONIC time it saw it.
//
//   tray_icon_wait <panel window id> [timeout seconds]
//
// The icons are the grandchildren of the tray panel (the host wraps each one in a socket window).
// Icons already docked when it starts do not count. It prints "ready" once it watches the panel, so
// the caller starts the program after that and takes its own clock reading (same clock) just before.
// Structure events on the panel and its sockets wake it; a 10 ms poll backs them up. The same wait
// serves every program measured, so the figures compare.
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
  while (std::chrono::steady_clock::now() < deadline) {
    for (xcb_window_t icon : watch.icons()) {
      if (old.count(icon) || !viewable(c, icon)) continue;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("%ld.%09ld 0x%x\n", static_cast<long>(now.tv_sec), now.tv_nsec, icon);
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
    if (!woken) poll(&fd, 1, 10);
    if (xcb_connection_has_error(c)) break;
  }
  std::fprintf(stderr, "no new icon in the tray\n");
  xcb_disconnect(c);
  return 1;
}
