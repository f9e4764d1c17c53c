#include "platform/x11/X11OffScreenWatch.h"

#include <QCoreApplication>
#include <cstdlib>
#include <utility>

namespace pictoly {
namespace {

// The child of the root that holds `window`: the window manager's frame, or the window itself.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
  xcb_window_t top = window;
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
    const xcb_window_t parent = tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
    std::free(tree);
    if (parent == XCB_WINDOW_NONE || parent == root) return top;
    top = parent;
  }
}

bool viewable(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(attributes);
  return shown;
}

}  // namespace

std::unique_ptr<OffScreenWatch> X11OffScreenWatch::start(xcb_connection_t* c, xcb_window_t root, xcb_window_t window,
                                                         std::function<void()> gone) {
  const xcb_window_t top = topLevelOf(c, root, window);
  // The toolkit already hears about its own windows; a frame is the manager's, and this connection's
  // interest in it changes nothing for anyone else. Asked before the state is read, so that an unmap
  // after the answer is reported.
  if (top != window) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_discard_reply(c, xcb_change_window_attributes_checked(c, top, XCB_CW_EVENT_MASK, &mask).sequence);
  }
  if (!viewable(c, top)) {
    gone();
    return nullptr;
  }
  return std::unique_ptr<OffScreenWatch>(new X11OffScreenWatch(top, std::move(gone)));
}

X11OffScreenWatch::X11OffScreenWatch(xcb_window_t topLevel, std::function<void()> gone)
    : m_topLevel(topLevel), m_gone(std::move(gone)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11OffScreenWatch::~X11OffScreenWatch() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool X11OffScreenWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !m_gone) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  xcb_window_t window = XCB_WINDOW_NONE;
  switch (event->response_type & 0x7f) {
    case XCB_UNMAP_NOTIFY:
      window = reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window;
      break;
    case XCB_DESTROY_NOTIFY:
      window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
      break;
    default:
      return false;
  }
  // The toolkit still sees the event; `gone` may drop this watch.
  if (window == m_topLevel) std::exchange(m_gone, nullptr)();
  return false;
}

}  // namespace pictoly
