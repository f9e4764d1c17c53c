// Root-window key grabs against a real X server, with key presses played by xdotool.
#include "platform/XTestDesktop.h"
#include "platform/x11/X11GlobalHotkeys.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QSignalSpy>
#include <cstdlib>
#include <memory>

using namespace pictoly;
using pictoly::test::XTestDesktop;

namespace {

// registerHotkey takes keysyms; keycodeOf maps a keysym to the keycode of a given connection.
constexpr GlobalHotkeys::Modifiers kCtrlShift = GlobalHotkeys::Ctrl | GlobalHotkeys::Shift;
constexpr quint32 kXkC = 0x63;
constexpr quint32 kXkF5 = 0xffc2;

// Set up by main() before the application object exists: Qt must find the test display.
XTestDesktop* gDesktop = nullptr;
// Filled by main. A non-empty skip reason skips every test, and a non-empty failure fails each
// test in SetUp.
std::string gSkipReason;
std::string gFailure;

// The hotkeys under test on Qt's connection, and a second client that can hold grabs of its own.
class X11GlobalHotkeysTest : public ::testing::Test {
 protected:
  // Each test gets fresh hotkeys on Qt's connection and a second connection to the same display,
  // which stands for another program. Both grab on the root window of that connection's first
  // screen.
  void SetUp() override {
    if (!gSkipReason.empty()) GTEST_SKIP() << gSkipReason;
    ASSERT_TRUE(gFailure.empty()) << gFailure;
    hotkeys = X11GlobalHotkeys::create();
    ASSERT_TRUE(hotkeys);
    m_other = xcb_connect(gDesktop->display().toLocal8Bit().constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(m_other), 0);
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_other)).data->root;
  }

  void TearDown() override {
    // Both clients' grabs end here, so no test inherits grabs from another.
    hotkeys.reset();
    if (m_other) xcb_disconnect(m_other);
  }

  void press(const char* keys) {
    // xdotool plays the keys on the test display; a non-zero exit fails the test.
    ASSERT_EQ(gDesktop->run({"xdotool", "key", QString::fromLatin1(keys)}).exitCode, 0) << keys;
  }

  // Whether the second client could grab the combination (it releases it again at once).
  bool otherClientCanGrab(quint16 mask, quint32 keysym) {
    const quint8 keycode = X11GlobalHotkeys::keycodeOf(m_other, keysym);
    // A checked grab of a combination another client already holds comes back as an error from the
    // X server.
    xcb_generic_error_t* error = xcb_request_check(
        m_other, xcb_grab_key_checked(m_other, 0, m_root, mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (error) {
      // The caller owns each xcb error and must free it with free.
      std::free(error);
      return false;
    }
    // The probe grab is released at once. The flush sends the unchecked ungrab so it takes effect
    // before the next check.
    xcb_ungrab_key(m_other, keycode, m_root, mask);
    xcb_flush(m_other);
    return true;
  }

  // Holds the grab for the rest of the test; it ends when TearDown disconnects the other client.
  void otherClientGrabs(quint16 mask, quint32 keysym) {
    const quint8 keycode = X11GlobalHotkeys::keycodeOf(m_other, keysym);
    xcb_generic_error_t* error = xcb_request_check(
        m_other, xcb_grab_key_checked(m_other, 0, m_root, mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(error, nullptr);
  }

  std::unique_ptr<X11GlobalHotkeys> hotkeys;
  xcb_connection_t* m_other = nullptr;
  xcb_window_t m_root = 0;
};

TEST_F(X11GlobalHotkeysTest, PressOfARegisteredCombinationActivatesItsId) {
  QSignalSpy activated(hotkeys.get(), &GlobalHotkeys::activated);
  ASSERT_TRUE(hotkeys->registerHotkey(0, kCtrlShift, kXkC));
  ASSERT_TRUE(hotkeys->registerHotkey(3, GlobalHotkeys::Alt, kXkF5));

  press("ctrl+shift+c");
  ASSERT_TRUE(activated.wait(3000));
  press("alt+F5");
  // The second press may already be in the spy when it is checked, so the test only waits when it
  // is not.
  ASSERT_TRUE(activated.size() == 2 || activated.wait(3000));
  ASSERT_EQ(activated.size(), 2);
  EXPECT_EQ(activated.at(0).at(0).toInt(), 0);
  EXPECT_EQ(activated.at(1).at(0).toInt(), 3);

  // Plain C and Ctrl+C are not the hotkey.
  press("c");
  press("ctrl+c");
  // A short wait with no emission shows that neither press matched.
  EXPECT_FALSE(activated.wait(300));
}

TEST_F(X11GlobalHotkeysTest, WorksWithNumLockAndCapsLockOn) {
  QSignalSpy activated(hotkeys.get(), &GlobalHotkeys::activated);
  ASSERT_TRUE(hotkeys->registerHotkey(1, kCtrlShift, kXkC));
  // Each lock key is switched on before the press. Num Lock stays on while Caps Lock is tried, so
  // the last pass runs with both on.
  for (const char* lock : {"Num_Lock", "Caps_Lock"}) {
    SCOPED_TRACE(lock);
    activated.clear();
    press(lock);
    press("ctrl+shift+c");
    EXPECT_TRUE(activated.wait(3000));
  }
  // Both locks are toggled back off, because the display is shared by all tests.
  press("Num_Lock");
  press("Caps_Lock");
}

TEST_F(X11GlobalHotkeysTest, CombinationHeldByAnotherClientIsTakenAndLeavesNoGrabBehind) {
  // The other client holds only the NumLock variant; the plain one must not stay grabbed by us.
  otherClientGrabs(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2, kXkF5);

  // Registering Ctrl+Alt+F5 needs every lock variant, and one taken variant fails the whole call.
  // The variants already grabbed must then be released, so the other client can grab the plain and
  // Caps Lock ones. Nothing stays registered under id 2, so unregistering it reports false.
  EXPECT_FALSE(hotkeys->registerHotkey(2, GlobalHotkeys::Ctrl | GlobalHotkeys::Alt, kXkF5));
  EXPECT_TRUE(otherClientCanGrab(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, kXkF5));
  EXPECT_TRUE(otherClientCanGrab(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK, kXkF5));
  EXPECT_FALSE(hotkeys->unregisterHotkey(2));
}

TEST_F(X11GlobalHotkeysTest, UnregisterReleasesEveryVariant) {
  ASSERT_TRUE(hotkeys->registerHotkey(4, kCtrlShift, kXkC));
  const quint16 mask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
  // A registration also holds the Num Lock variant, so another client cannot grab it.
  EXPECT_FALSE(otherClientCanGrab(mask | XCB_MOD_MASK_2, kXkC));

  EXPECT_TRUE(hotkeys->unregisterHotkey(4));
  // Adding 0 turns the enum values into int, so the braced list has a single type. After
  // unregistering, all four lock variants are free again, and a second unregister finds nothing.
  for (const int lock : {0, XCB_MOD_MASK_2 + 0, XCB_MOD_MASK_LOCK + 0, XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK}) {
    EXPECT_TRUE(otherClientCanGrab(static_cast<quint16>(mask | lock), kXkC)) << lock;
  }
  EXPECT_FALSE(hotkeys->unregisterHotkey(4));
}

TEST_F(X11GlobalHotkeysTest, ReRegisteringAnIdMovesIt) {
  QSignalSpy activated(hotkeys.get(), &GlobalHotkeys::activated);
  // A second registration under the same id replaces the first: the old combination is free again
  // and only the new one activates id 5.
  ASSERT_TRUE(hotkeys->registerHotkey(5, kCtrlShift, kXkC));
  ASSERT_TRUE(hotkeys->registerHotkey(5, GlobalHotkeys::Alt, kXkF5));
  EXPECT_TRUE(otherClientCanGrab(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, kXkC));
  press("alt+F5");
  ASSERT_TRUE(activated.wait(3000));
  EXPECT_EQ(activated.at(0).at(0).toInt(), 5);
}

TEST_F(X11GlobalHotkeysTest, KeyMissingFromTheKeyboardCannotBeRegistered) {
  // A keysym with no keycode on this keyboard cannot be grabbed, so registration reports false.
  EXPECT_FALSE(hotkeys->registerHotkey(0, kCtrlShift, 0x1234567));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  XTestDesktop desktop;
  gDesktop = &desktop;
  std::unique_ptr<QGuiApplication> app;
  QString error;
  // Missing tools skip all tests, and a desktop that fails to start fails them. Only when the
  // desktop runs is the application made. By then DISPLAY and the xcb platform point Qt at the
  // test server, and Qt connects when the application is constructed.
  if (const QStringList missing = XTestDesktop::missingTools(); !missing.isEmpty()) {
    gSkipReason = "X test tools missing: " + missing.join(QStringLiteral(", ")).toStdString();
  } else if (!desktop.start(QSize(1280, 800), &error)) {
    gFailure = error.toStdString();
  } else {
    setenv("DISPLAY", desktop.display().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", desktop.home().toLocal8Bit().constData(), 1);
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Tests run in every case, so skips and failures are reported per test.
  const int result = RUN_ALL_TESTS();
  // Qt's connection is closed before the test server stops.
  app.reset();
  desktop.stop();
  return result;
}
