// Menu and control captures over the window tree, with the pointer, monitors and settings they read,
// and the control capture's probe grid taken with its grab.
#include "capture/QtGeometryPrinters.h"
#include "capture/ScreenCaptureSource.h"
#include "capture/TreeObjectCapture.h"
#include "fakes/FakeScreenSource.h"
#include "fakes/FakeWindowTree.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1920, 1080);

// Settings live in files inside a temporary directory. Both monitors are side by side with the
// right one primary, and grab is a picture the size of the primary screen. Two windows of one
// program form a menu and, to its right, a submenu.
class TreeObjectCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.loadAtStartup();
    screen.setMonitors({kLeft, kRight}, 1);  // the primary screen is the right one
    grab = QImage(kRight.size(), QImage::Format_RGB32);
    for (int y = 0; y < grab.height(); ++y)
      for (int x = 0; x < grab.width(); ++x) grab.setPixel(x, y, qRgb(x & 0xff, y & 0xff, x >> 8));
    tree.add(0, 40, kMenu, "app.App", {}, true);
    tree.add(0, 41, kSubmenu, "app.App", {}, true);
  }

  const QRect kMenu{2000, 100, 200, 300};
  // The menu spans x 2000..2200 and y 100..400, and the submenu x 2200..2300 and y 150..250. Their
  // joint box is therefore 300 by 300, the size expected when menus are captured together.
  const QRect kSubmenu{2200, 150, 100, 100};
  QTemporaryDir dir;
  ConfigStore store{dir.filePath("config.ini"), dir.filePath("skins.sc")};
  Settings settings{store, {dir.path() + "/", dir.path() + "/shots/", dir.path() + "/ext/"}};
  FakeScreenSource screen;
  FakeWindowTree tree{QRect(0, 0, 3840, 1080)};
  TreeObjectCapture capture{tree, screen, settings};
  QImage grab;
};

TEST_F(TreeObjectCaptureTest, MenuUnderThePointerOnThePrimaryScreenWithTheSettings) {
  screen.pointer = kSubmenu.center();
  settings.setBool(keys::CatchCM, false);
  std::optional<MenuShot> shot = capture.captureMenu(grab);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->rect, kSubmenu);
  // The grab covers only the primary screen, so the submenu's desktop rect is moved by the right
  // monitor's corner before copying.
  EXPECT_EQ(shot->image, grab.copy(kSubmenu.translated(-kRight.topLeft())));

  settings.setBool(keys::CatchCM, true);
  // The test expects 0x0000ff to fill the gaps with red, so the lowest byte of the setting is
  // taken as red.
  settings.setInt(keys::CMBGColor, 0x0000ff);
  shot = capture.captureMenu(grab);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->image.size(), QSize(300, 300));
  // (250, 10) lies at desktop (2250, 110), above the submenu, which starts at y = 150, and right
  // of the menu, which ends at x = 2200.
  EXPECT_EQ(shot->image.pixelColor(250, 10), QColor(Qt::red));  // above the submenu
  EXPECT_EQ(tree.snapshots, 2);                                 // the windows are read at each capture
}

TEST_F(TreeObjectCaptureTest, ControlWindowIsLookedUpAgainAndCutToTheScreen) {
  const struct {
    const char* name;
    QList<QRect> monitors;
    std::optional<QRect> now;
    std::optional<QRect> expected;
  } cases[] = {
      {"moved", {kLeft, kRight}, QRect(300, 200, 50, 40), QRect(300, 200, 50, 40)},
      {"past the desktop's right edge", {kLeft, kRight}, QRect(3800, 10, 100, 50), QRect(3800, 10, 40, 50)},
      {"one monitor: cut to it", {kLeft}, QRect(1900, 10, 100, 50), QRect(1900, 10, 20, 50)},
      {"hidden", {kLeft, kRight}, QRect(), QRect()},
      {"closed", {kLeft, kRight}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen.setMonitors(c.monitors);
    // controlRect looks window 77 up again on each call, so changing tree.current between calls is
    // what the control did meanwhile.
    tree.current[77] = c.now;
    const std::optional<QRect> rect = capture.controlRect(77);
    ASSERT_EQ(rect.has_value(), c.expected.has_value());
    if (rect) {
      // Empty rects are compared as QRect() because only their emptiness matters, not their
      // coordinates.
      EXPECT_EQ(rect->isEmpty() ? QRect() : *rect, *c.expected);
    }
  }
  // Off the screen altogether: nothing of it is left.
  tree.current[77] = QRect(5000, 10, 100, 50);
  // Anything past x = 3840 lies outside both monitors, so the clipped width is below 1.
  EXPECT_LT(capture.controlRect(77)->width(), 1);
}

TEST_F(TreeObjectCaptureTest, ControlCaptureReadsTheWindowsWithItsGrabOnly) {
  // The main-window geometry callback returns an empty rect.
  ScreenCaptureSource source(screen, settings, [] { return QRect(); });
  source.setWindowTree(&tree);
  screen.desktop = QImage(3840, 1080, QImage::Format_RGB32);
  // A Region grab must not read the window tree, and it leaves the locator with no windows to
  // find.
  source.grabForMode(SnapMode::Region, false);
  EXPECT_EQ(tree.snapshots, 0);
  EXPECT_FALSE(source.controlLocator()->hitAt(kMenu.center()));

  // A Control grab reads the tree once, and the locator then finds the menu window, handle 40,
  // with its rect.
  source.grabForMode(SnapMode::Control, false);
  EXPECT_EQ(tree.snapshots, 1);
  const std::optional<ControlHit> hit = source.controlLocator()->hitAt(kMenu.center());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->handle, 40u);
  EXPECT_EQ(hit->rect, kMenu);
}

}  // namespace
