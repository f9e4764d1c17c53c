/*
 * Reads the X server's screen for the rest of the program: monitor rectangles, root-window pixels,
 * the cursor image, the active window's frame and pointer moves. Impl holds the connection, the
 * root's pixel layout and which extensions the server offers, all found once in create. A grab
 * asks the server for pixels in bands, into the shared-memory segment when it can and through
 * plain GetImage otherwise, and converts each band to RGB32 as its reply arrives. The segment and
 * the last grabbed image stay in Impl between calls, so a backdrop right after a grab can show
 * that grab's pixels without copying them.
 */
#include "platform/x11/X11ScreenSource.h"

#include "platform/x11/X11DesktopBackdrop.h"
#include "platform/x11/X11OffScreenWatch.h"
#include "platform/x11/X11ShmSegment.h"

#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace pictoly {
namespace {

// Replies from xcb are allocated with malloc, so std::free is their deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Takes a reply and drops its error, so that failures of our requests never reach Qt's event queue.
template <typename T>
Reply<T> take(T* reply, xcb_generic_error_t* error) {
  std::free(error);
  return Reply<T>(reply, &std::free);
}

// With only_if_exists 0 the server creates the atom if it does not exist yet; XCB_ATOM_NONE comes
// back only when the request fails.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  xcb_generic_error_t* e = nullptr;
  auto r = take(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), &e), e);
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// How the root window's pixels are laid out in a ZPixmap image.
struct PixelLayout {
  // These defaults stand when the server lists no pixmap format or visual that matches the root.
  int bitsPerPixel = 32;
  int scanlinePad = 32;
  bool lsbFirst = true;
  uint32_t red = 0xff0000, green = 0xff00, blue = 0xff;

  // True only when one source pixel, read as a native 32-bit word, already has red, green and blue
  // where RGB32 keeps them, so copyPixels can take it whole and only force the alpha byte.
  bool isRgb32() const {
    return bitsPerPixel == 32 && lsbFirst && Q_BYTE_ORDER == Q_LITTLE_ENDIAN && red == 0xff0000 && green == 0xff00 &&
           blue == 0xff;
  }
  // Each row is padded up to a multiple of scanlinePad bits. For example, width 3 at 24 bits with
  // a 32-bit pad gives (72 + 31) / 32 = 3 units, and 3 * 32 / 8 = 12 bytes.
  int stride(int width) const { return ((width * bitsPerPixel + scanlinePad - 1) / scanlinePad) * scanlinePad / 8; }
};

// The bit depth and padding come from the pixmap format for the root's depth, and the masks come
// from the root's visual; if several entries match, the last one read wins.
PixelLayout layoutOf(xcb_connection_t* c, const xcb_screen_t* screen) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  PixelLayout layout;
  layout.lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == screen->root_depth) {
      layout.bitsPerPixel = f.data->bits_per_pixel;
      layout.scanlinePad = f.data->scanline_pad;
    }
  }
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id == screen->root_visual) {
        layout.red = v.data->red_mask;
        layout.green = v.data->green_mask;
        layout.blue = v.data->blue_mask;
      }
    }
  }
  return layout;
}

// The 8-bit value of one colour channel given by `mask`.
uint32_t channel(uint32_t pixel, uint32_t mask) {
  if (!mask) return 0;
  // The mask's lowest set bit gives the shift and the shifted mask gives the channel's largest
  // value, which is then scaled to 0..255. For a 5-bit red mask 0xf800, shift is 11 and max is 31,
  // so a raw 31 becomes 255 and 16 becomes 131.
  const int shift = __builtin_ctz(mask);
  const uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

// Copies a ZPixmap image into `out` at `at`, making every pixel 0xffRRGGBB.
void copyPixels(const PixelLayout& layout, const uint8_t* src, QSize size, QImage& out, QPoint at) {
  const int srcStride = layout.stride(size.width());
  for (int y = 0; y < size.height(); ++y) {
    const uint8_t* row = src + static_cast<size_t>(y) * srcStride;
    auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(at.y() + y)) + at.x();
    // Fast path: whole 32-bit words with the alpha byte forced on. Any other layout is read byte
    // by byte below.
    if (layout.isRgb32()) {
      const auto* px = reinterpret_cast<const uint32_t*>(row);
      for (int x = 0; x < size.width(); ++x) dst[x] = px[x] | 0xff000000u;
      continue;
    }
    const int bytes = layout.bitsPerPixel / 8;
    for (int x = 0; x < size.width(); ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * bytes;
      uint32_t v = 0;
      // Builds the pixel value from its bytes in the server's byte order. With LSB first and 24
      // bits, the bytes 10 20 30 give 0x302010.
      for (int i = 0; i < bytes; ++i) v |= uint32_t(p[layout.lsbFirst ? i : bytes - 1 - i]) << (8 * i);
      dst[x] = 0xff000000u | channel(v, layout.red) << 16 | channel(v, layout.green) << 8 | channel(v, layout.blue);
    }
  }
}

}  // namespace

struct X11ScreenSource::Impl {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
  PixelLayout layout;
  bool hasRandrMonitors = false;
  bool hasXfixes = false;
  xcb_atom_t netActiveWindow = XCB_ATOM_NONE;
  xcb_atom_t netFrameExtents = XCB_ATOM_NONE;

  // The shared segment, kept attached between grabs and grown when a grab needs more. A backdrop may
  // borrow it to show the last grab; a grab meanwhile takes a segment of its own.
  bool shmUsable = false;
  // Whether the server can make pixmaps over a shared segment, which backdrop needs.
  bool sharedPixmaps = false;
  uint8_t rootDepth = 0;
  std::shared_ptr<X11ShmSegment> segment;
  // Zero means the segment holds no image that backdrop can reuse.
  qint64 segmentHolds = 0;  // cache key of the image whose pixels the segment holds as they are
  QImage lastGrab;          // shares its pixels with the image handed out

  // The segment is reused only when nobody else holds it (no backdrop shows it) and it is large
  // enough. Otherwise this side drops its reference and makes a new segment, which holds no image
  // yet. A borrowing backdrop keeps the old segment alive through its own reference.
  bool ensureSegment(size_t bytes) {
    if (segment && segment.use_count() == 1 && bytes <= segment->size()) return true;
    segment.reset();
    segmentHolds = 0;
    bool refused = false;
    segment = X11ShmSegment::create(c, bytes, &refused);
    if (refused) shmUsable = false;  // e.g. a server on another machine: never try again
    return segment != nullptr;
  }

  // Large grabs go in bands of rows, all requested at once: the server fills band k + 1 while this
  // side converts band k, so the copy costs little more than the server's own work.
  static constexpr int kBandBytes = 1 << 20;

  template <typename Request, typename Convert>
  bool grabInBands(const QRect& part, Request request, Convert convert) {
    const int stride = layout.stride(part.width());
    // Rows per band keep a band near 1 MiB, and at least one row. At 1920 pixels of 32 bits the
    // stride is 7680 bytes, so a band is 136 rows; a 1080-row grab then sends 8 requests, and the
    // last one covers 128 rows.
    const int rows = std::max(1, kBandBytes / stride);
    using Cookie = decltype(request(0, 0));
    std::vector<std::pair<int, Cookie>> bands;
    for (int y = 0; y < part.height(); y += rows) bands.emplace_back(y, request(y, std::min(rows, part.height() - y)));
    bool ok = true;
    // convert is called before && so it runs for every band, even after a failure. That way every
    // reply is read and none is left waiting on the connection.
    for (const auto& [y, cookie] : bands) ok = convert(y, std::min(rows, part.height() - y), cookie) && ok;
    return ok;
  }

  bool grabShared(const QRect& part, QImage& out, QPoint at) {
    if (!shmUsable) return false;
    const int stride = layout.stride(part.width());
    // The segment must hold the whole part, because each band is written at its own row offset.
    if (!ensureSegment(static_cast<size_t>(stride) * part.height())) return false;
    return grabInBands(
        part,
        [&](int y, int rows) {
          // Each band lands at y * stride in the segment, so when all bands are in, the segment
          // holds the whole part row for row in the server's layout.
          return xcb_shm_get_image(c, root, static_cast<int16_t>(part.x()), static_cast<int16_t>(part.y() + y),
                                   static_cast<uint16_t>(part.width()), static_cast<uint16_t>(rows), ~0u,
                                   XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id(), static_cast<uint32_t>(y) * stride);
        },
        [&](int y, int rows, xcb_shm_get_image_cookie_t cookie) {
          xcb_generic_error_t* e = nullptr;
          auto r = take(xcb_shm_get_image_reply(c, cookie, &e), e);
          if (r)
            copyPixels(layout, segment->data() + static_cast<size_t>(y) * stride, QSize(part.width(), rows), out,
                       at + QPoint(0, y));
          return r != nullptr;
        });
  }

  bool grabPlain(const QRect& part, QImage& out, QPoint at) {
    const size_t bandStride = static_cast<size_t>(layout.stride(part.width()));
    return grabInBands(
        part,
        [&](int y, int rows) {
          return xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(part.x()),
                               static_cast<int16_t>(part.y() + y), static_cast<uint16_t>(part.width()),
                               static_cast<uint16_t>(rows), ~0u);
        },
        [&](int y, int rows, xcb_get_image_cookie_t cookie) {
          xcb_generic_error_t* e = nullptr;
          auto r = take(xcb_get_image_reply(c, cookie, &e), e);
          // The reply must carry at least the requested rows at the computed stride before
          // copyPixels reads them. Otherwise the band fails.
          if (!r || static_cast<size_t>(xcb_get_image_data_length(r.get())) < bandStride * rows) return false;
          copyPixels(layout, xcb_get_image_data(r.get()), QSize(part.width(), rows), out, at + QPoint(0, y));
          return true;
        });
  }

  QRect rootRect() {
    xcb_generic_error_t* e = nullptr;
    auto g = take(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), &e), e);
    // An empty rectangle when the root's geometry cannot be read.
    return g ? QRect(0, 0, g->width, g->height) : QRect();
  }

  QString atomName(xcb_atom_t atom) {
    xcb_generic_error_t* e = nullptr;
    auto r = take(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), &e), e);
    return r ? QString::fromLatin1(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get())) : QString();
  }
};

// Uses the first screen of the connection. The versions of RandR, XFixes and MIT-SHM are queried
// once here, and the results fix what the other methods may try.
std::unique_ptr<X11ScreenSource> X11ScreenSource::create(GrabMethod preferred) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  auto impl = std::make_unique<Impl>();
  xcb_connection_t* c = impl->c = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  impl->root = screen->root;
  impl->layout = layoutOf(c, screen);
  impl->netActiveWindow = internAtom(c, "_NET_ACTIVE_WINDOW");
  impl->netFrameExtents = internAtom(c, "_NET_FRAME_EXTENTS");

  xcb_generic_error_t* e = nullptr;
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
  if (randr && randr->present) {
    auto v = take(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), &e), e);
    // RRGetMonitors needs RandR 1.5 or later. Without it, monitors falls back to the root
    // rectangle.
    impl->hasRandrMonitors = v && (v->major_version > 1 || v->minor_version >= 5);
  }
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
  if (xfixes && xfixes->present) {
    // Asking for the XFixes version also enables the extension on this connection. Cursor images
    // need major version 1 or later.
    auto v = take(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), &e), e);
    impl->hasXfixes = v && v->major_version >= 1;
  }
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  // When GetImage is preferred, MIT-SHM is never queried, so shmUsable stays false and every grab
  // uses plain GetImage.
  if (preferred == GrabMethod::SharedMemory && shm && shm->present) {
    auto v = take(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), &e), e);
    impl->shmUsable = v != nullptr;
    impl->sharedPixmaps = v && v->shared_pixmaps && v->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
  }
  impl->rootDepth = screen->root_depth;
  return std::unique_ptr<X11ScreenSource>(new X11ScreenSource(std::move(impl)));
}

X11ScreenSource::X11ScreenSource(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
X11ScreenSource::~X11ScreenSource() = default;

X11ScreenSource::GrabMethod X11ScreenSource::grabMethod() const {
  // This can change from SharedMemory to GetImage after a segment attach has been refused.
  return m_impl->shmUsable ? GrabMethod::SharedMemory : GrabMethod::GetImage;
}

QList<MonitorInfo> X11ScreenSource::monitors() {
  Impl& d = *m_impl;
  QList<MonitorInfo> list;
  if (d.hasRandrMonitors) {
    xcb_generic_error_t* e = nullptr;
    // The last argument 1 asks only for active monitors. Each name atom then costs one more round
    // trip in atomName.
    auto r = take(xcb_randr_get_monitors_reply(d.c, xcb_randr_get_monitors(d.c, d.root, 1), &e), e);
    if (r) {
      for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* m = it.data;
        list.append({m->name, QRect(m->x, m->y, m->width, m->height), m->primary != 0, d.atomName(m->name)});
      }
    }
  }
  // Without RandR monitors the root window is the one screen.
  if (list.isEmpty()) {
    const QRect root = d.rootRect();
    if (!root.isEmpty()) list.append({0, root, true, QStringLiteral("screen")});
  }
  return list;
}

QImage X11ScreenSource::grab(const QRect& rect) {
  if (rect.isEmpty()) return {};
  Impl& d = *m_impl;
  // A 4K buffer costs tens of milliseconds of page faults when fresh: the last one is refilled when
  // nobody holds it any more.
  QImage out = d.lastGrab.size() == rect.size() && d.lastGrab.isDetached() ? d.lastGrab
                                                                           : QImage(rect.size(), QImage::Format_RGB32);
  // Dropping Impl's reference leaves out as the image's only owner, so writing its scan lines
  // below does not make Qt copy the pixels.
  d.lastGrab = QImage();
  // Parts of rect outside the root are filled black. If the root geometry cannot be read, part is
  // empty and the result is an all-black image.
  const QRect part = rect.intersected(d.rootRect());
  if (part != rect) out.fill(Qt::black);
  if (part.isEmpty()) return out;
  // Where part starts inside out. For rect (-100, 0) on a root at (0, 0), at is (100, 0).
  const QPoint at = part.topLeft() - rect.topLeft();
  // The segment is about to be overwritten, so it no longer holds any earlier image.
  d.segmentHolds = 0;
  // If the shared grab fails partway, grabPlain fetches the whole part again and overwrites what
  // was copied. If that fails too, the image becomes all black.
  if (d.grabShared(part, out, at)) {
    // The server's pixels of the whole image, row for row: a backdrop of it needs no copy.
    if (part == rect && d.layout.isRgb32()) d.segmentHolds = out.cacheKey();
  } else if (!d.grabPlain(part, out, at)) {
    out.fill(Qt::black);
  }
  // Kept so that the next grab of the same size can refill this buffer once the caller has let it
  // go.
  d.lastGrab = out;
  return out;
}

std::unique_ptr<DesktopBackdrop> X11ScreenSource::backdrop(const QImage& frozen) {
  Impl& d = *m_impl;
  // Shared pixmaps in the image's own pixel layout only; otherwise the window paints for itself.
  constexpr int kMaxSide = 32767;
  // Larger sides are refused, as is any case where the server cannot map the image's bytes
  // directly as a pixmap.
  if (!d.shmUsable || !d.sharedPixmaps || !d.layout.isRgb32() || frozen.format() != QImage::Format_RGB32 ||
      frozen.isNull() || frozen.width() > kMaxSide || frozen.height() > kMaxSide)
    return nullptr;
  // The segment can be shown as it is only when no other backdrop holds it and it still holds this
  // very image. The cacheKey changes once the image is drawn on.
  const bool held = d.segment && d.segment.use_count() == 1 && d.segmentHolds == frozen.cacheKey();
  if (!held) {
    // Drawn on since the grab (the cursor), or another picture: copied into warm shared pages.
    const size_t stride = static_cast<size_t>(frozen.width()) * 4;
    if (!d.ensureSegment(stride * static_cast<size_t>(frozen.height()))) return nullptr;
    for (int y = 0; y < frozen.height(); ++y)
      std::memcpy(d.segment->data() + static_cast<size_t>(y) * stride, frozen.constScanLine(y), stride);
    d.segmentHolds = frozen.cacheKey();
  }
  // The backdrop takes a reference to the segment, so the next grab's ensureSegment sees the
  // segment as shared and makes a new one instead of overwriting what is on show.
  return X11DesktopBackdrop::create(d.c, d.root, d.segment, frozen.size(), d.rootDepth);
}

std::optional<CursorImage> X11ScreenSource::cursor() {
  Impl& d = *m_impl;
  if (!d.hasXfixes) return std::nullopt;
  xcb_generic_error_t* e = nullptr;
  auto r = take(xcb_xfixes_get_cursor_image_reply(d.c, xcb_xfixes_get_cursor_image(d.c), &e), e);
  // A reply with fewer 32-bit pixels than width times height is treated as no cursor at all.
  if (!r || r->width == 0 || r->height == 0 ||
      xcb_xfixes_get_cursor_image_cursor_image_length(r.get()) < int(r->width) * int(r->height))
    return std::nullopt;
  CursorImage cursor;
  cursor.image = QImage(r->width, r->height, QImage::Format_ARGB32_Premultiplied);
  const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(r.get());
  for (int y = 0; y < r->height; ++y)
    std::memcpy(cursor.image.scanLine(y), pixels + static_cast<size_t>(y) * r->width, size_t(r->width) * 4);
  cursor.hotSpot = QPoint(r->xhot, r->yhot);
  // The position is the pointer's place on the root; hotSpot is the offset inside the image that
  // sits at that place.
  cursor.position = QPoint(r->x, r->y);
  return cursor;
}

std::optional<WindowFrame> X11ScreenSource::activeWindow() {
  Impl& d = *m_impl;
  xcb_generic_error_t* e = nullptr;
  auto active = take(
      xcb_get_property_reply(d.c, xcb_get_property(d.c, 0, d.root, d.netActiveWindow, XCB_ATOM_WINDOW, 0, 1), &e), e);
  // The property's value length is in bytes, so at least 4 bytes means one window id.
  if (!active || xcb_get_property_value_length(active.get()) < 4) return std::nullopt;
  const xcb_window_t w = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
  // No active window, or the root itself, counts as none.
  if (w == XCB_WINDOW_NONE || w == d.root) return std::nullopt;

  // One round trip for the four questions.
  const auto geometryCookie = xcb_get_geometry(d.c, w);
  const auto originCookie = xcb_translate_coordinates(d.c, w, d.root, 0, 0);
  const auto attributesCookie = xcb_get_window_attributes(d.c, w);
  const auto extentsCookie = xcb_get_property(d.c, 0, w, d.netFrameExtents, XCB_ATOM_CARDINAL, 0, 4);
  auto geometry = take(xcb_get_geometry_reply(d.c, geometryCookie, &e), e);
  auto origin = take(xcb_translate_coordinates_reply(d.c, originCookie, &e), e);
  auto attributes = take(xcb_get_window_attributes_reply(d.c, attributesCookie, &e), e);
  auto extents = take(xcb_get_property_reply(d.c, extentsCookie, &e), e);
  // A missing frame-extents reply is allowed: the frame is then just the window and its border.
  if (!geometry || !origin || !attributes) return std::nullopt;

  // The outer edge of the window's own border, then the frame around it.
  const int border = geometry->border_width;
  // translate_coordinates gives the root position of the window's inside corner, and the border
  // lies outside it.
  QRect frame(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
              geometry->height + 2 * border);
  if (extents && xcb_get_property_value_length(extents.get()) >= 16) {
    const auto* ext = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
    // For example, a window inside at (100, 50), 800 by 600, border 0, with extents 4, 4, 30, 4
    // gives the frame (96, 20), 808 by 634.
    frame.adjust(-int(ext[0]), -int(ext[2]), int(ext[1]), int(ext[3]));  // left, right, top, bottom
  }
  return WindowFrame{w, frame, attributes->map_state == XCB_MAP_STATE_VIEWABLE};
}

QPoint X11ScreenSource::pointerPosition() {
  Impl& d = *m_impl;
  xcb_generic_error_t* e = nullptr;
  auto r = take(xcb_query_pointer_reply(d.c, xcb_query_pointer(d.c, d.root), &e), e);
  // (0, 0) when the query fails.
  return r ? QPoint(r->root_x, r->root_y) : QPoint();
}

void X11ScreenSource::movePointer(QPoint screenPoint) {
  Impl& d = *m_impl;
  // With no source window the pointer moves to an absolute root position. The flush sends the
  // request now instead of with some later one.
  xcb_warp_pointer(d.c, XCB_WINDOW_NONE, d.root, 0, 0, 0, 0, static_cast<int16_t>(screenPoint.x()),
                   static_cast<int16_t>(screenPoint.y()));
  xcb_flush(d.c);
}

std::unique_ptr<OffScreenWatch> X11ScreenSource::whenOffScreen(quintptr window, std::function<void()> gone) {
  return X11OffScreenWatch::start(m_impl->c, m_impl->root, static_cast<xcb_window_t>(window), std::move(gone));
}

}  // namespace pictoly
