/*
 * Takes a snapshot of the X window tree from the root down. It records each viewable window's
 * screen rectangle, class, EWMH window type, override-redirect flag and whether it carries
 * WM_STATE. The tree is walked one depth level at a time: all questions for a level are sent
 * before any reply is read, so each level costs about one round trip. Parents are stored before
 * their children, and entries are linked by index. Known window-type atoms are interned once in
 * create and cached in Impl together with any other type names met later. rectOf answers the same
 * geometry question for a single window.
 */
#include "platform/x11/X11WindowTree.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QHash>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pictoly {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Takes a reply and drops its error: a window that vanished while we asked is simply left out, and
// the error never reaches Qt's event queue.
template <typename T>
Reply<T> reply(T* r, xcb_generic_error_t* error) {
  std::free(error);
  return Reply<T>(r, &std::free);
}

// These names are interned together in create, so typeName usually finds a window's type without a
// round trip.
constexpr const char* kTypePrefix = "_NET_WM_WINDOW_TYPE_";
constexpr const char* kKnownTypes[] = {"NORMAL", "DIALOG",        "UTILITY",    "TOOLBAR", "MENU",
                                       "SPLASH", "DROPDOWN_MENU", "POPUP_MENU", "TOOLTIP", "NOTIFICATION",
                                       "COMBO",  "DND",           "DOCK",       "DESKTOP"};

// What is asked about each window of a level, sent together.
struct Questions {
  xcb_get_window_attributes_cookie_t attributes;
  xcb_get_geometry_cookie_t geometry;
  xcb_query_tree_cookie_t tree;
  xcb_get_property_cookie_t wmClass;
  xcb_get_property_cookie_t type;
  xcb_get_property_cookie_t state;
};

// A window waiting to be asked about in the next level, together with where its parent sits in the
// output.
struct Pending {
  xcb_window_t window;
  int parent;     // index in the snapshot
  QPoint origin;  // screen position of the parent's inside top-left corner
};

// WM_CLASS holds NUL-terminated strings, which are joined with dots and stripped of trailing
// empties. For example, "xterm\0XTerm\0" becomes "xterm.XTerm".
QString classText(const xcb_get_property_reply_t* r) {
  if (!r || r->format != 8) return {};
  const char* value = static_cast<const char*>(xcb_get_property_value(r));
  const int length = xcb_get_property_value_length(r);
  // "instance\0class\0"
  QList<QByteArray> parts = QByteArray(value, length).split('\0');
  while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
  return QString::fromLocal8Bit(parts.join('.'));
}

}  // namespace

struct X11WindowTree::Impl {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
  xcb_atom_t wmState = XCB_ATOM_NONE;
  xcb_atom_t windowType = XCB_ATOM_NONE;
  QHash<xcb_atom_t, QString> typeNames;

  // Only the first atom of the type property counts. An unknown atom's name is fetched once and
  // cached with the prefix removed, or "#" and the number if the name cannot be read.
  QString typeName(const xcb_get_property_reply_t* r) {
    if (!r || r->format != 32 || xcb_get_property_value_length(r) < 4) return {};
    const xcb_atom_t atom = *static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    if (const auto it = typeNames.constFind(atom); it != typeNames.constEnd()) return *it;
    // A type of some other standard: its own name, asked once.
    xcb_generic_error_t* e = nullptr;
    auto name = reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), &e), e);
    QString text =
        name ? QString::fromLatin1(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()))
             : QStringLiteral("#%1").arg(atom);
    if (text.startsWith(QLatin1String(kTypePrefix))) text.remove(0, int(std::strlen(kTypePrefix)));
    typeNames.insert(atom, text);
    return text;
  }

  // WM_CLASS is read up to 256 four-byte units. For WM_STATE only its presence matters, so any
  // type and one unit are enough.
  Questions ask(xcb_window_t w) const {
    return {xcb_get_window_attributes(c, w),
            xcb_get_geometry(c, w),
            xcb_query_tree(c, w),
            xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            xcb_get_property(c, 0, w, windowType, XCB_ATOM_ATOM, 0, 1),
            xcb_get_property(c, 0, w, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 1)};
  }
};

// All intern requests go out before any reply is read, so the atoms cost one round trip. An atom
// that fails stays XCB_ATOM_NONE or is left out of typeNames.
std::unique_ptr<X11WindowTree> X11WindowTree::create() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  auto impl = std::make_unique<Impl>();
  xcb_connection_t* c = impl->c = x11->connection();
  impl->root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

  auto intern = [c](const QByteArray& name) {
    return xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData());
  };
  const auto stateCookie = intern("WM_STATE");
  const auto typeCookie = intern("_NET_WM_WINDOW_TYPE");
  std::vector<xcb_intern_atom_cookie_t> typeCookies;
  for (const char* type : kKnownTypes) typeCookies.push_back(intern(QByteArray(kTypePrefix) + type));
  xcb_generic_error_t* e = nullptr;
  if (auto r = reply(xcb_intern_atom_reply(c, stateCookie, &e), e)) impl->wmState = r->atom;
  if (auto r = reply(xcb_intern_atom_reply(c, typeCookie, &e), e)) impl->windowType = r->atom;
  for (size_t i = 0; i < typeCookies.size(); ++i)
    if (auto r = reply(xcb_intern_atom_reply(c, typeCookies[i], &e), e))
      impl->typeNames.insert(r->atom, QString::fromLatin1(kKnownTypes[i]));
  return std::unique_ptr<X11WindowTree>(new X11WindowTree(std::move(impl)));
}

X11WindowTree::X11WindowTree(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
X11WindowTree::~X11WindowTree() = default;

WindowSnapshot X11WindowTree::snapshot() {
  Impl& d = *m_impl;
  QList<WindowInfo> windows;
  // The root starts the walk with no parent and origin (0, 0), and becomes entry 0 when it answers
  // and is viewable.
  std::vector<Pending> level{{d.root, -1, QPoint(0, 0)}};
  while (!level.empty()) {
    std::vector<Questions> questions;
    questions.reserve(level.size());
    for (const Pending& p : level) questions.push_back(d.ask(p.window));

    std::vector<Pending> next;
    for (size_t i = 0; i < level.size(); ++i) {
      const Pending& p = level[i];
      const Questions& q = questions[i];
      xcb_generic_error_t* e = nullptr;
      // Every answer is read, even of a window that is left out, so none waits in the queue.
      auto attributes = reply(xcb_get_window_attributes_reply(d.c, q.attributes, &e), e);
      auto geometry = reply(xcb_get_geometry_reply(d.c, q.geometry, &e), e);
      auto tree = reply(xcb_query_tree_reply(d.c, q.tree, &e), e);
      auto wmClass = reply(xcb_get_property_reply(d.c, q.wmClass, &e), e);
      auto type = reply(xcb_get_property_reply(d.c, q.type, &e), e);
      auto state = reply(xcb_get_property_reply(d.c, q.state, &e), e);
      // A window that cannot be queried, is not viewable, or is input-only is dropped, and its
      // children are never asked about.
      if (!attributes || !geometry || !tree) continue;
      if (attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
        continue;

      const int border = geometry->border_width;
      WindowInfo info;
      info.id = p.window;
      // Geometry x and y are relative to the parent's inside corner. For example, a parent inside
      // at (100, 50) and a child at (10, 20) with border 2 and width 300 give a rect at (110, 70)
      // that is 304 wide.
      info.rect = QRect(p.origin + QPoint(geometry->x, geometry->y),
                        QSize(geometry->width + 2 * border, geometry->height + 2 * border));
      info.wmClass = classText(wmClass.get());
      info.windowType = d.typeName(type.get());
      info.overrideRedirect = attributes->override_redirect;
      // A window counts as a client when it has a WM_STATE property of any type.
      info.client = state && state->type != XCB_ATOM_NONE;
      info.parent = p.parent;
      const int index = static_cast<int>(windows.size());
      windows.append(info);
      if (p.parent >= 0) windows[p.parent].children.append(index);

      // query_tree lists the children bottom to top.
      const QPoint inside = info.rect.topLeft() + QPoint(border, border);
      const xcb_window_t* children = xcb_query_tree_children(tree.get());
      for (int k = 0; k < xcb_query_tree_children_length(tree.get()); ++k) next.push_back({children[k], index, inside});
    }
    level = std::move(next);
  }
  return WindowSnapshot(std::move(windows));
}

// nullopt when the window cannot be queried, for example because it has been destroyed. An empty
// rect when it is not viewable. Otherwise its outer edge, border included, in root coordinates.
std::optional<QRect> X11WindowTree::rectOf(quint32 id) {
  Impl& d = *m_impl;
  const auto attributesCookie = xcb_get_window_attributes(d.c, id);
  const auto geometryCookie = xcb_get_geometry(d.c, id);
  const auto originCookie = xcb_translate_coordinates(d.c, id, d.root, 0, 0);
  xcb_generic_error_t* e = nullptr;
  auto attributes = reply(xcb_get_window_attributes_reply(d.c, attributesCookie, &e), e);
  auto geometry = reply(xcb_get_geometry_reply(d.c, geometryCookie, &e), e);
  auto origin = reply(xcb_translate_coordinates_reply(d.c, originCookie, &e), e);
  if (!attributes || !geometry || !origin) return std::nullopt;
  if (attributes->map_state != XCB_MAP_STATE_VIEWABLE) return QRect();
  const int border = geometry->border_width;
  return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
               geometry->height + 2 * border);
}

}  // namespace pictoly
