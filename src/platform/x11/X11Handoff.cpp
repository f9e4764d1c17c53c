/*
 * Lets a later start of the program either pass its command codes to the running instance or
 * become that instance itself. The running instance keeps an unmapped, override-redirect
 * input-only window with the hand-off caption, turns ClientMessage events of the hand-off type and
 * plain key presses on it into keyReceived codes, and can publish a state string as a property of
 * that window. A new start opens a connection of its own and looks for that window by WM_NAME. If
 * it finds the window, it sends its codes there. Otherwise it tries to take the instance
 * selection, and while another start holds the claim, it polls until a deadline.
 */
#include "platform/x11/X11Handoff.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace pictoly {
namespace {

constexpr const char* kMessageTypeName = "_PICTOLY_HANDOFF";
constexpr const char* kStatePropertyName = "_PICTOLY_STATE";
constexpr const char* kInstanceSelectionName = "_PICTOLY_INSTANCE";
// Each pass sleeps this long on top of its round trips, so the default 20-second wait allows at
// most about a thousand passes.
constexpr std::chrono::milliseconds kClaimPollInterval(20);

xcb_atom_t internAtom(xcb_connection_t* c, const char* name, bool onlyIfExists) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, onlyIfExists, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  // A failed reply gives XCB_ATOM_NONE; with onlyIfExists false, the server creates the atom when
  // it is new.
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Top-level windows whose WM_NAME is the hand-off caption; the property requests are pipelined so
// the walk costs two round trips whatever the number of windows.
xcb_window_t findHandoffWindow(xcb_connection_t* c, xcb_window_t root) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  if (!tree) return XCB_WINDOW_NONE;
  const int count = xcb_query_tree_children_length(tree);
  const xcb_window_t* children = xcb_query_tree_children(tree);
  std::vector<xcb_get_property_cookie_t> cookies;
  cookies.reserve(static_cast<size_t>(count));
  const auto captionLength = static_cast<uint32_t>(std::strlen(kHandoffWindowCaption));
  for (int i = 0; i < count; ++i)
    cookies.push_back(xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, captionLength + 4));
  xcb_window_t found = XCB_WINDOW_NONE;
  for (int i = 0; i < count; ++i) {
    // Every reply is fetched and freed even after a match, so none of the pipelined replies stays
    // queued on the connection.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookies[static_cast<size_t>(i)], nullptr);
    if (reply && found == XCB_WINDOW_NONE &&
        static_cast<uint32_t>(xcb_get_property_value_length(reply)) == captionLength &&
        std::memcmp(xcb_get_property_value(reply), kHandoffWindowCaption, captionLength) == 0)
      found = children[i];
    std::free(reply);
  }
  // children points into tree, so tree is freed only after its last use.
  std::free(tree);
  return found;
}

void setText(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const char* text) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<uint32_t>(std::strlen(text)), text);
}

// With the server grabbed no other start can look between this look and this claim.
bool claimSelection(xcb_connection_t* c, xcb_window_t root, xcb_atom_t selection) {
  xcb_grab_server(c);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  // A failed reply counts as claimed, which makes the caller look again instead of running a
  // second instance.
  const bool unclaimed = owner && owner->owner == XCB_WINDOW_NONE;
  std::free(owner);
  if (unclaimed) {
    // The owning window is never mapped or destroyed here; it and the selection last as long as
    // this connection.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
  }
  xcb_ungrab_server(c);
  // One round trip: the claim is in force before this start goes on.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return unclaimed;
}

void sendCodes(xcb_connection_t* c, xcb_window_t target, const QList<int>& codes) {
  const xcb_atom_t type = internAtom(c, kMessageTypeName, false);
  for (const int code : codes) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = type;
    event.data.data32[0] = static_cast<uint32_t>(code);
    // With an empty event mask and no propagation, the server delivers the event to the client
    // that created the target window.
    xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  }
  // One round trip: every event has reached the server, in order, before this process ends.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace

std::unique_ptr<X11HandoffEndpoint> X11HandoffEndpoint::create(QObject* parent) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  xcb_connection_t* c = x11->connection();
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  // The values follow the order of their mask bits: override-redirect comes before the event mask.
  const uint32_t values[] = {1, XCB_EVENT_MASK_KEY_PRESS};  // override-redirect: no manager ever frames it
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  // WM_NAME as STRING is what findHandoffWindow compares; _NET_WM_NAME carries the same caption as
  // UTF-8.
  setText(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, kHandoffWindowCaption);
  setText(c, window, internAtom(c, "_NET_WM_NAME", false), internAtom(c, "UTF8_STRING", false), kHandoffWindowCaption);
  const xcb_atom_t type = internAtom(c, kMessageTypeName, false);
  // Flushed so the window and its names reach the server before the endpoint is returned.
  xcb_flush(c);
  return std::unique_ptr<X11HandoffEndpoint>(new X11HandoffEndpoint(c, window, type, parent));
}

X11HandoffEndpoint::X11HandoffEndpoint(void* connection, quint32 window, quint32 messageType, QObject* parent)
    : HandoffEndpoint(parent), m_connection(connection), m_window(window), m_messageType(messageType) {
  qGuiApp->installNativeEventFilter(this);
}

void X11HandoffEndpoint::publishState(const QByteArray& state) {
  auto* c = static_cast<xcb_connection_t*>(m_connection);
  // The atom is interned once, at the first publish; 0 means it has not been asked for yet.
  if (!m_stateProperty) m_stateProperty = internAtom(c, kStatePropertyName, false);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, m_stateProperty, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(state.size()), state.constData());
  // Whatever the program asked of the server before this is done when the new state shows.
  xcb_flush(c);
}

X11HandoffEndpoint::~X11HandoffEndpoint() {
  if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
  auto* c = static_cast<xcb_connection_t*>(m_connection);
  xcb_destroy_window(c, m_window);
  xcb_flush(c);
}

int X11HandoffEndpoint::keyCodeOf(quint8 keycode, quint16 state) const {
  auto* c = static_cast<xcb_connection_t*>(m_connection);
  xcb_get_keyboard_mapping_reply_t* map =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, keycode, 1), nullptr);
  if (!map) return 0;
  const int perCode = map->keysyms_per_keycode;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  // Column 1 holds the shifted symbol; Shift is honoured only when that column exists and is not
  // empty.
  const bool shifted = (state & XCB_MOD_MASK_SHIFT) && perCode > 1 && syms[1] != 0;
  xcb_keysym_t sym = perCode > 0 ? syms[shifted ? 1 : 0] : 0;
  std::free(map);
  // Latin keysyms in this range equal their ASCII codes, so lowercase folds to uppercase: q
  // becomes Q.
  if (sym >= 'a' && sym <= 'z') sym -= 'a' - 'A';
  // A shifted digit key reads column 1, and unless that symbol is itself a letter, digit or minus,
  // the result is 0.
  const bool known = (sym >= 'A' && sym <= 'Z') || (sym >= '0' && sym <= '9') || sym == '-';
  return known ? static_cast<int>(sym) : 0;
}

bool X11HandoffEndpoint::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
      const auto* m = static_cast<const xcb_client_message_event_t*>(message);
      // Only 32-bit messages of the hand-off type aimed at this window are taken; the code is the
      // first data word.
      if (m->window != m_window || m->type != m_messageType || m->format != 32) return false;
      emit keyReceived(static_cast<int>(m->data.data32[0]));
      return true;
    }
    case XCB_KEY_PRESS: {
      const auto* k = static_cast<const xcb_key_press_event_t*>(message);
      if (k->event != m_window) return false;
      // A key outside the accepted set yields 0 and sends no signal, yet the press is still
      // consumed.
      if (const int code = keyCodeOf(k->detail, k->state)) emit keyReceived(code);
      return true;
    }
    default:
      return false;
  }
}

X11HandoffSender::X11HandoffSender(std::chrono::milliseconds answerWait) : m_answerWait(answerWait) {}

X11HandoffSender::~X11HandoffSender() {
  // Closing the connection gives up the selection this process claimed, which lets the next start
  // take over.
  if (m_connection) xcb_disconnect(static_cast<xcb_connection_t*>(m_connection));
}

HandoffSender::Outcome X11HandoffSender::claimOrHandOff(const QList<int>& codes) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    // With no usable display there is no instance to hand to, so this start goes on as the running
    // one.
    return Outcome::Running;
  }
  // Kept open, because the claim lasts only as long as this connection.
  m_connection = c;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t claim = internAtom(c, kInstanceSelectionName, false);
  const auto deadline = std::chrono::steady_clock::now() + m_answerWait;
  for (;;) {
    // The window is looked for before claiming, so a running instance that already shows it gets
    // the codes at once.
    const xcb_window_t target = findHandoffWindow(c, root);
    if (target != XCB_WINDOW_NONE) {
      sendCodes(c, target, codes);
      return Outcome::HandedOff;
    }
    if (claimSelection(c, root, claim)) return Outcome::Running;
    // Another start holds the claim and is still on its way to the hand-off window.
    if (std::chrono::steady_clock::now() >= deadline) return Outcome::NoAnswer;
    std::this_thread::sleep_for(kClaimPollInterval);
  }
}

}  // namespace pictoly
