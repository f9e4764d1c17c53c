#pragma once

#include "platform/DesktopBackdrop.h"

#include <xcb/render.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QSize>
#include <memory>
#include <optional>

namespace pictoly {

class X11ShmSegment;

// A frozen desktop as a server-side pixmap made over a shared-memory segment that already holds its
// pixels in the server's format: nothing is copied through the connection, and the pages are the
// grab's own, already touched by both sides. Marks are drawn with a GC straight onto the window.
class X11DesktopBackdrop final : public DesktopBackdrop, private QAbstractNativeEventFilter {
 public:
  // Nothing when the server cannot make the pixmap.
  static std::unique_ptr<X11DesktopBackdrop> create(xcb_connection_t* c, xcb_window_t root,
                                                    std::shared_ptr<X11ShmSegment> segment, QSize size, uint8_t depth);
  ~X11DesktopBackdrop() override;

  bool attachTo(quintptr window) override;
  void restore(const QRegion& region) override;
  void fillNotXor(const QRegion& region, QRgb colour) override;
  void fill(const QRegion& region, QRgb colour) override;
  void shade(const QRegion& region) override;
  void flush() override;
  void onRepainted(std::function<void(const QRegion&)> handler) override;

 private:
  X11DesktopBackdrop(xcb_connection_t* c, std::shared_ptr<X11ShmSegment> segment, xcb_pixmap_t pixmap, uint8_t depth);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  void draw(const QRegion& region, QRgb colour, uint32_t function);
  // The window as a picture of the render extension, made at the first shading; false without one.
  bool renderPicture();

  xcb_connection_t* m_c;
  std::shared_ptr<X11ShmSegment> m_segment;  // lent by the screen source while the picture is shown
  xcb_pixmap_t m_pixmap;
  uint8_t m_depth;
  xcb_window_t m_window = XCB_WINDOW_NONE;
  xcb_gcontext_t m_gc = 0;
  // Asked for as the window is attached and read at the first shading: no wait on the way to the screen.
  std::optional<xcb_render_query_pict_formats_cookie_t> m_formats;
  xcb_render_picture_t m_picture = 0;
  QRegion m_exposed;  // gathered until the last event of a series
  std::function<void(const QRegion&)> m_repainted;
};

}  // namespace pictoly
