// The menu capture over the window tree and the grab of the primary screen.
#include "capture/MenuComposer.h"
#include "capture/QtGeometryPrinters.h"
#include "fakes/FakeWindowTree.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

const QRect kPrimary(0, 0, 1920, 1080);
const QColor kBackground(0xff, 0x00, 0xff);
const QString kDemo = QStringLiteral("demo.Demo");

// Every pixel different, so that any offset shows.
QImage screenPattern(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x >> 8) * 16 + (y >> 8)));
  return image;
}

// A program's main window with its menu bar, a cascade of three menus beside it and a tooltip of
// another program.
class MenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.add(0, 10, QRect(50, 20, 800, 600), kDemo, "NORMAL", false, true);
    tree.add(0, 11, kMenu1, kDemo, "NORMAL", true);
    tree.add(0, 12, kMenu2, kDemo, "NORMAL", true);
    tree.add(0, 13, kMenu3, kDemo, "NORMAL", true);
    tree.add(0, 20, QRect(900, 100, 120, 30), "tip.Tip", "NORMAL", true);
  }

  std::optional<MenuShot> capture(QPoint pointer, bool cascaded = true, QRect screen = kPrimary) {
    grab = screenPattern(screen.size());
    return composeMenuCapture(tree.snapshot(), grab, {pointer, screen, cascaded, kBackground});
  }

  const QRect kMenu1{100, 50, 150, 200};
  const QRect kMenu2{250, 120, 120, 100};
  const QRect kMenu3{370, 150, 100, 60};
  FakeWindowTree tree{QRect(0, 0, 3840, 1080)};
  QImage grab;
};

TEST_F(MenuScene, CascadeIsTheBoundingBoxWithTheGapsInTheBackgroundColour) {
  const std::optional<MenuShot> shot = capture(kMenu3.center());
  ASSERT_TRUE(shot);
  const QRect box(100, 50, 370, 200);
  EXPECT_EQ(shot->rect, kMenu3);
  ASSERT_EQ(shot->image.size(), box.size());
  for (const QRect& menu : {kMenu1, kMenu2, kMenu3})
    EXPECT_EQ(shot->image.copy(menu.translated(-box.topLeft())), grab.copy(menu)) << menu.x();
  // Above the second and third menus, right of the first; below the third.
  for (const QPoint& gap : {QPoint(260, 60), QPoint(469, 149), QPoint(400, 249)})
    EXPECT_EQ(shot->image.pixelColor(gap - box.topLeft()), kBackground) << gap.x() << "," << gap.y();
}

TEST_F(MenuScene, WithoutCascadeOnlyTheWindowUnderThePointer) {
  const std::optional<MenuShot> shot = capture(kMenu2.center(), false);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->rect, kMenu2);
  EXPECT_EQ(shot->image, grab.copy(kMenu2));
}

TEST_F(MenuScene, WindowsAreCutToThePrimaryScreen) {
  const struct {
    const char* name;
    QRect screen;
    QPoint pointer;
    std::optional<QRect> rect;
  } cases[] = {
      // The primary screen on the right: the grab starts at its corner.
      {"primary on the right", QRect(1920, 0, 1920, 1080), QPoint(2000, 500), QRect(1920, 0, 1920, 1080)},
      {"pointer on the bare desktop", kPrimary, QPoint(1500, 900), std::nullopt},
      {"pointer on another monitor", QRect(1920, 0, 1920, 1080), kMenu3.center(), std::nullopt},
      {"pointer off every screen", kPrimary, QPoint(5000, 10), std::nullopt},
  };
  // A menu larger than the right monitor, hanging over its edges.
  tree.add(0, 30, QRect(1900, -10, 2000, 1200), "big.Big", "POPUP_MENU", true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<MenuShot> shot = capture(c.pointer, false, c.screen);
    ASSERT_EQ(shot.has_value(), c.rect.has_value());
    if (!shot) continue;
    EXPECT_EQ(shot->rect, *c.rect);
    EXPECT_EQ(shot->image, grab.copy(c.rect->translated(-c.screen.topLeft())));
  }

  // A menu hanging over the bottom edge is cut there, in the cascade too.
  tree.add(0, 14, QRect(470, 1050, 100, 80), kDemo, "NORMAL", true);
  const std::optional<MenuShot> shot = capture(QPoint(500, 1060));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->rect, QRect(470, 1050, 100, 30));
  EXPECT_EQ(shot->image.size(), QSize(470, 1030));
}

TEST_F(MenuScene, MenusSmallerThanTheProbeStepsAreFoundOnlyUnderThePointer) {
  tree.add(0, 15, QRect(601, 301, 30, 20), kDemo, "NORMAL", true);  // between probe points
  tree.add(0, 16, QRect(681, 401, 30, 20), kDemo, "NORMAL", true);
  const std::optional<MenuShot> shot = capture(QPoint(610, 310));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->image.size(), QSize(531, 271));  // the three menus and the one under the pointer
}

// Where no menu is open nothing is captured, whatever lies under the pointer; a menu is a popup that
// the window manager leaves alone, found from any of its own child windows.
TEST_F(MenuScene, OnlyAnOpenMenuIsCaptured) {
  // The window manager's frame around a program's window: a border, the client inside it and a title
  // bar, all three left alone or not by the window manager.
  const int frame = tree.add(0, 50, QRect(1000, 500, 400, 300), {}, {}, true);
  tree.add(frame, 51, QRect(1000, 520, 400, 280), QStringLiteral("app.App"), "NORMAL", false, true);
  tree.add(frame, 52, QRect(1000, 500, 400, 20), {}, {}, true);
  // A menu made of child windows.
  const int menu = tree.add(0, 60, QRect(1500, 100, 200, 150), QStringLiteral("motif.Motif"), {}, true);
  tree.add(menu, 61, QRect(1510, 110, 180, 20));
  const struct {
    const char* name;
    QPoint pointer;
    std::optional<QRect> rect;
  } cases[] = {
      {"the bare desktop", QPoint(1800, 900), std::nullopt},
      {"a program's main window", QPoint(300, 500), std::nullopt},
      {"a framed window's client", QPoint(1200, 700), std::nullopt},
      {"a framed window's title bar", QPoint(1200, 505), std::nullopt},
      {"a menu's own child window", QPoint(1600, 115), QRect(1500, 100, 200, 150)},
      {"a menu", kMenu1.center(), kMenu1},
  };
  for (const bool cascaded : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (cascaded ? ", cascaded" : ""));
      const std::optional<MenuShot> shot = capture(c.pointer, cascaded);
      ASSERT_EQ(shot.has_value(), c.rect.has_value());
      if (shot) {
        EXPECT_EQ(shot->rect, *c.rect);
      }
    }
  }
}

TEST(MenuCascade, AtMostTwentyOneWindowsOfAKind) {
  for (const int count : {21, 22}) {
    SCOPED_TRACE(count);
    FakeWindowTree tree;
    for (int i = 0; i < count; ++i) tree.add(0, quint32(100 + i), QRect(40 * i, 100, 40, 25), kDemo, "NORMAL", true);
    const QImage grab = screenPattern(kPrimary.size());
    const std::optional<MenuShot> shot =
        composeMenuCapture(tree.snapshot(), grab, {QPoint(5, 105), kPrimary, true, kBackground});
    ASSERT_EQ(shot.has_value(), count == 21);
    if (shot) {
      EXPECT_EQ(shot->image.size(), QSize(40 * count, 25));
    }
  }
}

}  // namespace
