/*
 * Publishes a UTF-8 text as a property of one of this program's windows on the X server. The
 * property is written in one request and flushed at once.
 */
#include "platform/x11/X11WindowText.h"

#include <xcb/xcb.h>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace pictoly {

namespace {
// XCB_ATOM_NONE when the intern request fails. Otherwise the atom is created if it does not exist
// yet.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return result;
}
}  // namespace

void publishWindowText(quintptr window, const char* property, const QByteArray& utf8) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !window) return;
  xcb_connection_t* c = x11->connection();
  // Format 8 means the length counts bytes, so it is the UTF-8 byte size of the text.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom(c, property),
                      atom(c, "UTF8_STRING"), 8, static_cast<uint32_t>(utf8.size()), utf8.constData());
  xcb_flush(c);
}

}  // namespace pictoly
