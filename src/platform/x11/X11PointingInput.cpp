/*
 * While active, takes the left and right mouse buttons and the Return, keypad Enter and Escape
 * keys away from other windows through passive grabs on the root, and reports them as confirmed or
 * cancelled. The keycodes are looked up once at construction. begin places the grabs under each
 * lock state and end releases them; both are guarded by m_active, so a repeated call does nothing.
 * The event filter acts only while active and consumes the grabbed presses and the button
 * releases.
 */
#include "platform/x11/X11PointingInput.h"

#include "platform/x11/X11GlobalHotkeys.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <array>
#include <vector>

namespace pictoly {
namespace {

xcb_connection_t* conn(void* c) {
  return static_cast<xcb_connection_t*>(c);
}

// X keysyms for Return, keypad Enter and Escape, turned into keycodes through
// X11GlobalHotkeys::keycodeOf.
constexpr quint32 kReturn = 0xff0d;
constexpr quint32 kKeypadEnter = 0xff8d;
constexpr quint32 kEscape = 0xff1b;
// Pointer button numbers: 1 is the left button and 3 the right.
constexpr quint8 kLeft = 1;
constexpr quint8 kRight = 3;
constexpr std::array<quint16, 4> kLockVariants{0, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK,
                                               XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};

}  // namespace

std::unique_ptr<X11PointingInput> X11PointingInput::create(QObject* parent) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  xcb_connection_t* c = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return nullptr;
  return std::unique_ptr<X11PointingInput>(new X11PointingInput(c, screen->root, parent));
}

X11PointingInput::X11PointingInput(void* connection, quint32 root, QObject* parent)
    : PointingInput(parent), m_connection(connection), m_root(root) {
  m_enter = X11GlobalHotkeys::keycodeOf(connection, kReturn);
  m_keypadEnter = X11GlobalHotkeys::keycodeOf(connection, kKeypadEnter);
  // A keysym that the keyboard lacks leaves 0, and that key is then neither grabbed nor matched.
  m_escape = X11GlobalHotkeys::keycodeOf(connection, kEscape);
  qGuiApp->installNativeEventFilter(this);
}

X11PointingInput::~X11PointingInput() {
  end();
  if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
}

bool X11PointingInput::begin() {
  if (m_active) return true;
  xcb_connection_t* c = conn(m_connection);
  const quint16 events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
  std::vector<xcb_void_cookie_t> cookies;
  // Each without modifiers and with each lock: a grab of any modifier would clash with the window
  // manager's own bindings of these buttons and keys.
  for (const quint16 lock : kLockVariants) {
    // With all three keycodes found, the four lock states give 4 × (2 + 3) = 20 checked requests.
    for (const quint8 button : {kLeft, kRight})
      cookies.push_back(xcb_grab_button_checked(c, 0, m_root, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_NONE, XCB_NONE, button, lock));
    for (const quint8 key : {m_enter, m_keypadEnter, m_escape})
      if (key)
        cookies.push_back(xcb_grab_key_checked(c, 0, m_root, lock, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  }
  int failed = 0;
  for (const xcb_void_cookie_t& cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
      ++failed;
      free(error);
    }
  }
  // Set before the check so that end() runs its release path and flush even when every grab
  // failed.
  m_active = true;
  // Without the plain left button there is no way to confirm.
  if (failed == int(cookies.size())) {
    end();
    return false;
  }
  return true;
}

void X11PointingInput::end() {
  if (!m_active) return;
  m_active = false;
  xcb_connection_t* c = conn(m_connection);
  for (const quint16 lock : kLockVariants) {
    for (const quint8 button : {kLeft, kRight}) xcb_ungrab_button(c, button, m_root, lock);
    for (const quint8 key : {m_enter, m_keypadEnter, m_escape})
      if (key) xcb_ungrab_key(c, key, m_root, lock);
  }
  xcb_flush(c);
}

bool X11PointingInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!m_active || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const int type = event->response_type & 0x7f;
  bool confirm = false;
  bool cancel = false;
  if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
    const auto* button = static_cast<const xcb_button_press_event_t*>(message);
    // Other buttons, and presses on other windows, go on to Qt untouched.
    if (button->event != m_root || (button->detail != kLeft && button->detail != kRight)) return false;
    // The press decides; its release is swallowed too.
    if (type == XCB_BUTTON_PRESS) (button->detail == kLeft ? confirm : cancel) = true;
  } else if (type == XCB_KEY_PRESS) {
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->event != m_root) return false;
    if (key->detail == m_escape) {
      cancel = true;
    } else if (key->detail == m_enter || key->detail == m_keypadEnter) {
      confirm = true;
    } else {
      return false;
    }
  } else {
    return false;
  }
  // Queued so the handlers run from the event loop rather than inside the filter.
  if (confirm || cancel)
    QMetaObject::invokeMethod(
        this, [this, confirm] { confirm ? emit confirmed() : emit cancelled(); }, Qt::QueuedConnection);
  // Reached only for a grabbed button or key, so both the press and its release are kept from Qt.
  return true;
}

}  // namespace pictoly
