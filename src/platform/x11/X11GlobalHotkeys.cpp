/*
 * Grabs key combinations on the root window over Qt's xcb connection and turns matching presses
 * into activated signals. registerHotkey resolves a keysym to a keycode, grabs the combination
 * under each of the four lock states and records it in m_grabs under its id. unregisterHotkey
 * releases a grab only when no other id still uses the same keycode and mask. The event filter
 * strips the lock bits from each root KeyPress, compares it with m_grabs and queues one signal for
 * each matching id.
 */
#include "platform/x11/X11GlobalHotkeys.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <array>
#include <cstdlib>

namespace pictoly {

namespace {

xcb_connection_t* conn(void* c) {
  return static_cast<xcb_connection_t*>(c);
}

// The lock states a grab has to cover: none, NumLock (Mod2), CapsLock, both.
constexpr std::array<quint16, 4> kLockVariants{0, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK,
                                               XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};
// Removed from an incoming key state, so a press made with NumLock or CapsLock on matches the
// grab's plain mask.
constexpr quint16 kLockBits = XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK;

quint16 xMask(GlobalHotkeys::Modifiers modifiers) {
  quint16 mask = 0;
  if (modifiers & GlobalHotkeys::Ctrl) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & GlobalHotkeys::Shift) mask |= XCB_MOD_MASK_SHIFT;
  // Mod1 is taken as Alt; only these three modifiers reach the X mask, so any other flag adds
  // nothing to it.
  if (modifiers & GlobalHotkeys::Alt) mask |= XCB_MOD_MASK_1;
  return mask;
}

}  // namespace

std::unique_ptr<X11GlobalHotkeys> X11GlobalHotkeys::create(QObject* parent) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  xcb_connection_t* c = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return nullptr;
  return std::unique_ptr<X11GlobalHotkeys>(new X11GlobalHotkeys(c, screen->root, parent));
}

X11GlobalHotkeys::X11GlobalHotkeys(void* connection, quint32 root, QObject* parent)
    : GlobalHotkeys(parent), m_connection(connection), m_root(root) {
  // The filter sees every event Qt reads from this connection, including the key presses that the
  // root grabs deliver.
  qGuiApp->installNativeEventFilter(this);
}

X11GlobalHotkeys::~X11GlobalHotkeys() {
  if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
  for (const auto& [id, held] : m_grabs) ungrab(held);
  xcb_flush(conn(m_connection));
}

bool X11GlobalHotkeys::registerHotkey(int id, Modifiers modifiers, quint32 keysym) {
  // Re-registering an id first drops its old combination, so an id never holds two grabs.
  unregisterHotkey(id);
  const Grab wanted{keycodeOf(m_connection, keysym), xMask(modifiers)};
  // A keysym that no key of the current keyboard produces yields keycode 0 and is refused before
  // any request is sent.
  if (wanted.keycode == 0 || !grab(wanted)) return false;
  m_grabs[id] = wanted;
  return true;
}

bool X11GlobalHotkeys::unregisterHotkey(int id) {
  const auto it = m_grabs.find(id);
  if (it == m_grabs.end()) return false;
  const Grab released = it->second;
  m_grabs.erase(it);
  // Another id may hold the same combination (grabs are per client, not per id).
  for (const auto& [other, held] : m_grabs) {
    if (held.keycode == released.keycode && held.mask == released.mask) return true;
  }
  ungrab(released);
  xcb_flush(conn(m_connection));
  return true;
}

// A combination held by another client fails only for the exact modifier set it holds, so any
// BadAccess among the variants means taken; the variants that did succeed are released again.
bool X11GlobalHotkeys::grab(const Grab& wanted) {
  xcb_connection_t* c = conn(m_connection);
  std::array<xcb_void_cookie_t, kLockVariants.size()> cookies{};
  for (std::size_t i = 0; i < kLockVariants.size(); ++i) {
    cookies[i] = xcb_grab_key_checked(c, 0, m_root, wanted.mask | kLockVariants[i], wanted.keycode, XCB_GRAB_MODE_ASYNC,
                                      XCB_GRAB_MODE_ASYNC);
  }
  bool taken = false;
  for (const xcb_void_cookie_t& cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
      taken = true;
      std::free(error);
    }
  }
  if (taken) {
    ungrab(wanted);
    xcb_flush(c);
  }
  return !taken;
}

void X11GlobalHotkeys::ungrab(const Grab& held) {
  for (const quint16 lock : kLockVariants) {
    xcb_ungrab_key(conn(m_connection), held.keycode, m_root, held.mask | lock);
  }
}

quint8 X11GlobalHotkeys::keycodeOf(void* connection, quint32 keysym) {
  xcb_connection_t* c = conn(connection);
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode;
  // Example: min_keycode 8 and max_keycode 255 give 248 rows, all fetched in one request.
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* reply =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
  if (!reply) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perCode = reply->keysyms_per_keycode;
  quint8 found = 0;
  for (int code = 0; code < count && found == 0; ++code) {
    for (int column = 0; column < perCode; ++column) {
      // Rows lie keysyms_per_keycode apart; with 4 per code, row 30 column 1 is index 121, and the
      // answer is keycode 8 + 30 = 38.
      if (syms[code * perCode + column] == keysym) {
        found = static_cast<quint8>(first + code);
        break;
      }
    }
  }
  std::free(reply);
  return found;
}

bool X11GlobalHotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events sent by another client, so it is masked off before the type is
  // compared.
  if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
  const auto* press = static_cast<const xcb_key_press_event_t*>(message);
  if (press->event != m_root) return false;
  // The 0xff keeps the modifier bits and drops the pointer-button bits; Ctrl with NumLock on,
  // 0x14, becomes 0x04 and matches a Ctrl grab.
  const quint16 mask = press->state & ~kLockBits & 0xff;
  bool handled = false;
  for (const auto& [id, held] : m_grabs) {
    if (held.keycode == press->detail && held.mask == mask) {
      // Delivered from the event loop, not from inside the filter: the action may open modal windows.
      QMetaObject::invokeMethod(
          this, [this, id = id] { emit activated(id); }, Qt::QueuedConnection);
      handled = true;
    }
  }
  // The press is consumed only when some id matched; other presses on the root go on to Qt.
  return handled;
}

}  // namespace pictoly
