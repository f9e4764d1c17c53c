/*
 * Tracks whether a system tray host is running by watching who owns the tray selection of the
 * first screen. create subscribes to XFixes ownership events before it asks for the current owner,
 * and keeps the answer as the starting state. From then on, the native event filter reads each
 * selection notify for that selection, and emits availabilityChanged only when availability
 * actually flips.
 */
#include "platform/x11/X11TrayHostWatcher.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>

namespace pictoly {
namespace {

// Reports a new owner, and also the loss of an owner through its window being destroyed or its
// client disconnecting.
constexpr uint32_t kOwnerEvents = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;

}  // namespace

std::unique_ptr<X11TrayHostWatcher> X11TrayHostWatcher::create(QObject* parent) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  xcb_connection_t* c = x11->connection();
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
  if (!xfixes || !xfixes->present) return nullptr;
  // Selection events need XFixes 1 or later; asking for the version also enables the extension for us.
  std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));

  // The first screen, as the rest of the program uses it; its tray is _NET_SYSTEM_TRAY_S0.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const QByteArray name = "_NET_SYSTEM_TRAY_S0";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
  if (!atom) return nullptr;
  const xcb_atom_t selection = atom->atom;
  std::free(atom);

  // Watch first, then ask: an owner that comes between the two is reported as an event.
  xcb_xfixes_select_selection_input(c, root, selection, kOwnerEvents);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  // A failed query counts as no tray host.
  const bool available = owner && owner->owner != XCB_WINDOW_NONE;
  std::free(owner);
  return std::unique_ptr<X11TrayHostWatcher>(
      new X11TrayHostWatcher(c, selection, xfixes->first_event, available, parent));
}

X11TrayHostWatcher::X11TrayHostWatcher(void* connection, quint32 selection, quint8 firstEvent, bool available,
                                       QObject* parent)
    : TrayHostWatcher(parent),
      m_connection(connection),
      m_selection(selection),
      m_notifyEvent(static_cast<quint8>(firstEvent + XCB_XFIXES_SELECTION_NOTIFY)),
      m_available(available) {
  qGuiApp->installNativeEventFilter(this);
}

X11TrayHostWatcher::~X11TrayHostWatcher() {
  if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
}

bool X11TrayHostWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks an event sent by another client, so it is masked off before comparing.
  if ((event->response_type & 0x7f) != m_notifyEvent) return false;
  const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
  if (notify->selection != m_selection) return false;
  // Only a new, real owner means a tray host. A destroyed owner window or a closed client means
  // none.
  const bool available =
      notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_WINDOW_NONE;
  if (available != m_available) {
    m_available = available;
    emit availabilityChanged(available);
  }
  // Qt's own tray tracking may want the same event.
  return false;
}

}  // namespace pictoly
