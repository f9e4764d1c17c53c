// The X window tree against the test program's X desktop (Xvfb with openbox, see X11ScreenSourceTest).
#include "XTestDesktop.h"
#include "capture/QtGeometryPrinters.h"
#include "platform/x11/X11WindowTree.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

using namespace pictoly;
using pictoly::test::waitUntil;

namespace {

// Sets the scene on a connection of its own; the tree under test reads through Qt's.
class X11WindowTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qGuiApp) GTEST_SKIP() << "no X desktop";
    m_c = xcb_connect(std::getenv("DISPLAY"), nullptr);
    ASSERT_EQ(xcb_connection_has_error(m_c), 0);
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    // Window ids come back with the connection slot: openbox may still be letting go of a window of an
    // earlier test that had one of ours, and would move and resize it. Wait until it has, and take ids
    // no earlier test of this program took.
    ASSERT_TRUE(waitUntil([&] { return !windowManagerHoldsOurIds(); }));
    static int idsTaken = 0;
    idsTaken += 1000;
    for (int i = 0; i < idsTaken; ++i) xcb_generate_id(m_c);
    tree = X11WindowTree::create();
    ASSERT_TRUE(tree);
  }

  void TearDown() override {
    if (!m_c) return;
    for (xcb_window_t w : m_windows) xcb_destroy_window(m_c, w);
    sync();
    xcb_disconnect(m_c);
  }

  void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

  bool windowManagerHoldsOurIds() {
    const xcb_setup_t* setup = xcb_get_setup(m_c);
    auto* r = xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, m_screen->root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024), nullptr);
    bool held = false;
    if (r) {
      const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
      for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
        held = held || (ids[i] & ~setup->resource_id_mask) == setup->resource_id_base;
    }
    std::free(r);
    return held;
  }

  xcb_atom_t atom(const char* name) {
    auto* r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
  }

  // A mapped window of class "treetest", "TreeTest" and the given type ("" for none).
  xcb_window_t window(xcb_window_t parent, QRect rect, bool overrideRedirect, const char* type,
                      uint16_t windowClass = XCB_WINDOW_CLASS_INPUT_OUTPUT) {
    const xcb_window_t w = xcb_generate_id(m_c);
    const uint32_t values[] = {overrideRedirect ? 1u : 0u};
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, parent, int16_t(rect.x()), int16_t(rect.y()),
                      uint16_t(rect.width()), uint16_t(rect.height()), 0, windowClass, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT, values);
    const char wmClass[] = "treetest\0TreeTest";
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    if (*type) {
      const xcb_atom_t value = atom((std::string("_NET_WM_WINDOW_TYPE_") + type).c_str());
      xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &value);
    }
    xcb_map_window(m_c, w);
    if (parent == m_screen->root) m_windows.push_back(w);
    sync();
    return w;
  }

  void stack(xcb_window_t w, uint32_t mode) {
    xcb_configure_window(m_c, w, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
    sync();
  }

  // The frame extents openbox gives `w` (left, right, top, bottom).
  QMargins frameExtents(xcb_window_t w) {
    auto* r = xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, w, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins m;
    if (r && xcb_get_property_value_length(r) == 16) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
      m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(r);
    return m;
  }

  const WindowInfo* find(const WindowSnapshot& s, xcb_window_t w) {
    const int i = s.indexOf(w);
    return i < 0 ? nullptr : &s.at(i);
  }

  std::unique_ptr<X11WindowTree> tree;
  xcb_connection_t* m_c = nullptr;
  xcb_screen_t* m_screen = nullptr;
  std::vector<xcb_window_t> m_windows;
};

TEST_F(X11WindowTreeTest, ReadsClassesTypesAndHitsTheDeepestWindow) {
  const xcb_window_t app = window(m_screen->root, QRect(400, 300, 300, 200), false, "NORMAL");
  const xcb_window_t control = window(app, QRect(20, 30, 50, 40), false, "");
  const xcb_window_t menu = window(m_screen->root, QRect(1000, 100, 120, 80), true, "POPUP_MENU");
  const xcb_window_t glass = window(m_screen->root, QRect(1000, 100, 60, 80), true, "", XCB_WINDOW_CLASS_INPUT_ONLY);
  window(m_screen->root, QRect(1500, 100, 100, 100), true, "");
  xcb_unmap_window(m_c, m_windows.back());
  sync();

  // openbox frames the application window and marks it with WM_STATE.
  WindowSnapshot s;
  ASSERT_TRUE(waitUntil([&] {
    s = tree->snapshot();
    const WindowInfo* a = find(s, app);
    return a && a->client && a->parent > 0 && !frameExtents(app).isNull();
  }));
  const WindowInfo& client = *find(s, app);
  const QRect appRect = client.rect;
  EXPECT_EQ(appRect.size(), QSize(300, 200));
  EXPECT_EQ(client.wmClass, QStringLiteral("treetest.TreeTest"));
  EXPECT_EQ(client.windowType, QStringLiteral("NORMAL"));
  EXPECT_FALSE(client.overrideRedirect);
  EXPECT_EQ(find(s, control)->rect, QRect(appRect.topLeft() + QPoint(20, 30), QSize(50, 40)));
  EXPECT_EQ(s.at(s.windowAt(appRect.topLeft() + QPoint(30, 40))).id, control);
  EXPECT_EQ(s.at(s.windowAt(appRect.topLeft() + QPoint(200, 150))).id, app);

  // The title bar stands for the whole frame.
  const int frame = s.windowAt(appRect.topLeft() + QPoint(appRect.width() / 2, -frameExtents(app).top() / 2));
  ASSERT_GE(frame, 0);
  EXPECT_EQ(s.at(frame).rect, appRect.marginsAdded(frameExtents(app)));

  const WindowInfo& popup = *find(s, menu);
  EXPECT_EQ(popup.rect, QRect(1000, 100, 120, 80));
  EXPECT_TRUE(popup.overrideRedirect);
  EXPECT_EQ(popup.windowType, QStringLiteral("POPUP_MENU"));
  // An input-only window draws nothing: the menu below it is hit.
  EXPECT_EQ(find(s, glass), nullptr);
  EXPECT_EQ(s.at(s.windowAt(QPoint(1010, 110))).id, menu);
  EXPECT_EQ(find(s, m_windows.back()), nullptr);  // unmapped

  // Stacking order: a window put above the menu is hit there, and again the menu once it is lowered.
  const xcb_window_t cover = window(m_screen->root, QRect(1050, 120, 100, 100), true, "");
  EXPECT_EQ(tree->snapshot().at(tree->snapshot().windowAt(QPoint(1060, 130))).id, cover);
  stack(cover, XCB_STACK_MODE_BELOW);
  s = tree->snapshot();
  EXPECT_EQ(s.at(s.windowAt(QPoint(1060, 130))).id, menu);
  EXPECT_EQ(s.at(s.windowAt(QPoint(1140, 210))).id, cover);
}

TEST_F(X11WindowTreeTest, RectOfFollowsTheWindow) {
  const xcb_window_t w = window(m_screen->root, QRect(200, 150, 80, 60), true, "");
  EXPECT_EQ(tree->rectOf(w), QRect(200, 150, 80, 60));

  const uint32_t moved[] = {2500, 400};
  xcb_configure_window(m_c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, moved);
  sync();
  EXPECT_EQ(tree->rectOf(w), QRect(2500, 400, 80, 60));

  xcb_unmap_window(m_c, w);
  sync();
  EXPECT_EQ(tree->rectOf(w), QRect());

  xcb_destroy_window(m_c, w);
  m_windows.clear();
  sync();
  EXPECT_EQ(tree->rectOf(w), std::nullopt);
}

}  // namespace
