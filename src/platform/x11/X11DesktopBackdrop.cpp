#include "platform/x11/X11DesktopBackdrop.h"

#include "platform/x11/X11ShmSegment.h"

#include <xcb/shm.h>
#include <QCoreApplication>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pictoly {
namespace {

std::vector<xcb_rectangle_t> rectanglesOf(const QRegion& region) {
  std::vector<xcb_rectangle_t> out;
  out.reserve(static_cast<size_t>(region.rectCount()));
  for (const QRect& r : region)
    out.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                   static_cast<uint16_t>(r.height())});
  return out;
}

// Errors of requests whose failure changes nothing (the window already gone) are dropped here rather
// than reported by the toolkit's error handler.
void ignoreErrors(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  xcb_discard_reply(c, cookie.sequence);
}

}  // namespace

std::unique_ptr<X11DesktopBackdrop> X11DesktopBackdrop::create(xcb_connection_t* c, xcb_window_t root,
                                                               std::shared_ptr<X11ShmSegment> segment, QSize size,
                                                               uint8_t depth) {
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_generic_error_t* error = xcb_request_check(
      c, xcb_shm_create_pixmap_checked(c, pixmap, root, static_cast<uint16_t>(size.width()),
                                       static_cast<uint16_t>(size.height()), depth, segment->id(), 0));
  if (error) {
    std::free(error);
    return nullptr;
  }
  return std::unique_ptr<X11DesktopBackdrop>(new X11DesktopBackdrop(c, std::move(segment), pixmap, depth));
}

X11DesktopBackdrop::X11DesktopBackdrop(xcb_connection_t* c, std::shared_ptr<X11ShmSegment> segment, xcb_pixmap_t pixmap,
                                       uint8_t depth)
    : m_c(c), m_segment(std::move(segment)), m_pixmap(pixmap), m_depth(depth) {}

X11DesktopBackdrop::~X11DesktopBackdrop() {
  if (m_window != XCB_WINDOW_NONE) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    // The window may be shown again over another picture: it must not keep this one.
    const uint32_t none = XCB_BACK_PIXMAP_NONE;
    ignoreErrors(m_c, xcb_change_window_attributes_checked(m_c, m_window, XCB_CW_BACK_PIXMAP, &none));
  }
  if (m_gc) xcb_free_gc(m_c, m_gc);
  xcb_free_pixmap(m_c, m_pixmap);
  xcb_flush(m_c);
}

bool X11DesktopBackdrop::attachTo(quintptr window) {
  const auto id = static_cast<xcb_window_t>(window);
  xcb_generic_error_t* error = nullptr;
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id), &error);
  std::free(error);
  const bool fits = geometry && geometry->depth == m_depth;
  std::free(geometry);
  if (!fits || m_window != XCB_WINDOW_NONE) return false;

  m_window = id;
  xcb_change_window_attributes(m_c, m_window, XCB_CW_BACK_PIXMAP, &m_pixmap);
  m_gc = xcb_generate_id(m_c);
  const uint32_t values[] = {XCB_GX_EQUIV, 0};
  xcb_create_gc(m_c, m_gc, m_window, XCB_GC_FUNCTION | XCB_GC_GRAPHICS_EXPOSURES, values);
  xcb_flush(m_c);
  QCoreApplication::instance()->installNativeEventFilter(this);
  return true;
}

void X11DesktopBackdrop::restore(const QRegion& region) {
  if (m_window == XCB_WINDOW_NONE) return;
  // Width and height are never zero here: zero would mean "to the window's edge".
  for (const QRect& r : region)
    xcb_clear_area(m_c, 0, m_window, static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                   static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()));
}

void X11DesktopBackdrop::fillNotXor(const QRegion& region, QRgb colour) {
  if (m_window == XCB_WINDOW_NONE || region.isEmpty()) return;
  // The server's pixels are 0xRRGGBB (the screen source lends a segment only for that layout).
  const uint32_t pixel = colour & 0xffffffu;
  xcb_change_gc(m_c, m_gc, XCB_GC_FOREGROUND, &pixel);
  const std::vector<xcb_rectangle_t> rects = rectanglesOf(region);
  xcb_poly_fill_rectangle(m_c, m_window, m_gc, static_cast<uint32_t>(rects.size()), rects.data());
}

void X11DesktopBackdrop::flush() {
  xcb_flush(m_c);
}

void X11DesktopBackdrop::onRepainted(std::function<void(const QRegion&)> handler) {
  m_repainted = std::move(handler);
}

bool X11DesktopBackdrop::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_EXPOSE) return false;
  const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
  if (expose->window != m_window) return false;
  m_exposed += QRect(expose->x, expose->y, expose->width, expose->height);
  // A series ends with count 0; the toolkit still sees every event.
  if (expose->count == 0) {
    const QRegion exposed = std::exchange(m_exposed, QRegion());
    if (m_repainted) m_repainted(exposed);
  }
  return false;
}

}  // namespace pictoly
