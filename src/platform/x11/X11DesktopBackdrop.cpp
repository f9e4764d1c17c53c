/*
 * Shows a captured screen picture, held in a shared-memory pixmap, as a window's background and
 * draws on that window on the X server. create() makes the pixmap from the segment. attachTo()
 * then binds it to one window and prepares a graphics context, plus a pending format query when
 * the Render extension exists. After that, restore, fill, fillNotXor and shade paint regions and
 * flush sends them, while Expose events on the window are gathered and passed to the onRepainted
 * handler.
 */
#include "platform/x11/X11DesktopBackdrop.h"

#include "platform/x11/X11ShmSegment.h"

#include <xcb/shm.h>
#include <QCoreApplication>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pictoly {
namespace {

// Coordinates narrow to 16 bits, as the X protocol carries them.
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
  // Discarding the reply of a checked request drops its error too, so the error never reaches the
  // event queue.
  xcb_discard_reply(c, cookie.sequence);
}

// The picture format of windows of `depth` whose pixels are 0xRRGGBB (and alpha above at depth 32).
xcb_render_pictformat_t rgbFormat(const xcb_render_query_pict_formats_reply_t* reply, uint8_t depth) {
  // Walks every format the server lists and returns the first match, or 0 when none matches.
  // Example: depth 24 needs red at shift 16, green at 8 and blue at 0, each 8 bits wide, with no
  // alpha.
  for (auto it = xcb_render_query_pict_formats_formats_iterator(reply); it.rem; xcb_render_pictforminfo_next(&it)) {
    const xcb_render_pictforminfo_t& f = *it.data;
    const xcb_render_directformat_t& d = f.direct;
    if (f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == depth && d.red_shift == 16 && d.red_mask == 0xff &&
        d.green_shift == 8 && d.green_mask == 0xff && d.blue_shift == 0 && d.blue_mask == 0xff &&
        d.alpha_mask == (depth == 32 ? 0xff : 0))
      return f.id;
  }
  return 0;
}

}  // namespace

std::unique_ptr<X11DesktopBackdrop> X11DesktopBackdrop::create(xcb_connection_t* c, xcb_window_t root,
                                                               std::shared_ptr<X11ShmSegment> segment, QSize size,
                                                               uint8_t depth) {
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  // Checked and waited for, so a segment the server refuses yields nullptr instead of a later
  // asynchronous error.
  xcb_generic_error_t* error = xcb_request_check(
      c, xcb_shm_create_pixmap_checked(c, pixmap, root, static_cast<uint16_t>(size.width()),
                                       static_cast<uint16_t>(size.height()), depth, segment->id(), 0));
  if (error) {
    std::free(error);
    return nullptr;
  }
  // Holding the segment keeps its memory alive while the pixmap reads from it.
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
  // A format query still pending is discarded so that its reply does not linger.
  if (m_formats) xcb_discard_reply(m_c, m_formats->sequence);
  if (m_picture) xcb_render_free_picture(m_c, m_picture);
  if (m_gc) xcb_free_gc(m_c, m_gc);
  xcb_free_pixmap(m_c, m_pixmap);
  xcb_flush(m_c);
}

bool X11DesktopBackdrop::attachTo(quintptr window) {
  const auto id = static_cast<xcb_window_t>(window);
  xcb_generic_error_t* error = nullptr;
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id), &error);
  std::free(error);
  // A background pixmap must share the window's depth, so a window of another depth, or one that
  // no longer exists, is refused.
  const bool fits = geometry && geometry->depth == m_depth;
  std::free(geometry);
  // A backdrop serves one window only, so a second attach fails.
  if (!fits || m_window != XCB_WINDOW_NONE) return false;

  m_window = id;
  // From here on, the server itself repaints cleared areas of the window from the picture.
  xcb_change_window_attributes(m_c, m_window, XCB_CW_BACK_PIXMAP, &m_pixmap);
  m_gc = xcb_generate_id(m_c);
  // Graphics exposures are off, so drawing produces no extra events.
  const uint32_t values[] = {XCB_GX_EQUIV, 0};
  xcb_create_gc(m_c, m_gc, m_window, XCB_GC_FUNCTION | XCB_GC_GRAPHICS_EXPOSURES, values);
  // The toolkit has asked for the extension already: no round trip here.
  const xcb_query_extension_reply_t* render = xcb_get_extension_data(m_c, &xcb_render_id);
  // Only the request is sent now; renderPicture() reads the answer when shading for the first
  // time.
  if (render && render->present) m_formats = xcb_render_query_pict_formats(m_c);
  xcb_flush(m_c);
  QCoreApplication::instance()->installNativeEventFilter(this);
  return true;
}

// Clears with exposures off, so the server repaints each rectangle from the background pixmap
// without an Expose event reaching onRepainted.
void X11DesktopBackdrop::restore(const QRegion& region) {
  if (m_window == XCB_WINDOW_NONE) return;
  // Width and height are never zero here: zero would mean "to the window's edge".
  for (const QRect& r : region)
    xcb_clear_area(m_c, 0, m_window, static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                   static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()));
}

// GX_EQUIV writes NOT(source XOR destination), so drawing the same colour twice over the same
// pixels brings them back.
void X11DesktopBackdrop::fillNotXor(const QRegion& region, QRgb colour) {
  draw(region, colour, XCB_GX_EQUIV);
}

void X11DesktopBackdrop::fill(const QRegion& region, QRgb colour) {
  draw(region, colour, XCB_GX_COPY);
}

void X11DesktopBackdrop::draw(const QRegion& region, QRgb colour, uint32_t function) {
  if (m_window == XCB_WINDOW_NONE || region.isEmpty()) return;
  // The server's pixels are 0xRRGGBB (the screen source lends a segment only for that layout).
  const uint32_t values[] = {function, colour & 0xffffffu};
  xcb_change_gc(m_c, m_gc, XCB_GC_FUNCTION | XCB_GC_FOREGROUND, values);
  const std::vector<xcb_rectangle_t> rects = rectanglesOf(region);
  xcb_poly_fill_rectangle(m_c, m_window, m_gc, static_cast<uint32_t>(rects.size()), rects.data());
}

void X11DesktopBackdrop::shade(const QRegion& region) {
  if (m_window == XCB_WINDOW_NONE || region.isEmpty() || !renderPicture()) return;
  // Black over the pixels: each channel keeps (1 - alpha) of itself, on the server.
  constexpr uint16_t alpha = kShadeAlpha * 0x101;
  const xcb_render_color_t black{0, 0, 0, alpha};
  const std::vector<xcb_rectangle_t> rects = rectanglesOf(region);
  xcb_render_fill_rectangles(m_c, XCB_RENDER_PICT_OP_OVER, m_picture, black, static_cast<uint32_t>(rects.size()),
                             rects.data());
}

bool X11DesktopBackdrop::renderPicture() {
  // Made once and kept. Without Render or a matching format, every later call returns false,
  // because the pending query is taken only once.
  if (m_picture || !m_formats) return m_picture != 0;
  xcb_render_query_pict_formats_reply_t* reply =
      xcb_render_query_pict_formats_reply(m_c, *std::exchange(m_formats, std::nullopt), nullptr);
  const xcb_render_pictformat_t format = reply ? rgbFormat(reply, m_depth) : 0;
  std::free(reply);
  if (!format) return false;
  m_picture = xcb_generate_id(m_c);
  // The picture draws straight onto the window, not onto the pixmap.
  xcb_render_create_picture(m_c, m_picture, m_window, format, 0, nullptr);
  return true;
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
  // The high bit marks events sent by another client; masking it lets those count too.
  if ((event->response_type & 0x7f) != XCB_EXPOSE) return false;
  const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
  if (expose->window != m_window) return false;
  // Rectangles of one series are united until its last event arrives.
  m_exposed += QRect(expose->x, expose->y, expose->width, expose->height);
  // A series ends with count 0; the toolkit still sees every event.
  if (expose->count == 0) {
    const QRegion exposed = std::exchange(m_exposed, QRegion());
    if (m_repainted) m_repainted(exposed);
  }
  return false;
}

}  // namespace pictoly
