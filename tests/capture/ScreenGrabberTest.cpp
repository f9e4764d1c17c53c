/*
 * Tests ScreenGrabber over FakeScreenSource: grabs of one monitor, the primary, the desktop box,
 * the monitor of the main window, each snap mode's area and the active window, plus cursor
 * placement and blending. setScreen sizes the fake's desktop picture to the monitors' box and
 * records the box corner, so screenPixel can map desktop coordinates back into the picture.
 * expectShowsScreen then checks a grab's area, size and format, and compares a grid of sample
 * pixels against that picture, expecting black inside a given region where no monitor lies.
 */
#include "capture/QtGeometryPrinters.h"
#include "capture/ScreenGrabber.h"
#include "fakes/FakeScreenSource.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// A colour no other pixel of the picture has, so that any shift shows.
QRgb patternAt(int x, int y) {
  // Red and green are the low bytes of x and y, and blue packs their high nibbles, so every
  // position below 4096 in both directions gets its own colour.
  return qRgb(x & 0xff, y & 0xff, ((x >> 8) | (y >> 8) << 4) & 0xff);
}

QImage pattern(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, patternAt(x, y));
  return image;
}

class ScreenGrabberTest : public ::testing::Test {
 protected:
  // Monitors at `rects`; the desktop picture covers their box.
  void setScreen(const QList<QRect>& rects, int primaryIndex = 0) {
    screen.setMonitors(rects, primaryIndex);
    const QRect box = MonitorTable(screen.monitorList).desktopBox();
    screen.desktop = pattern(box.size());
    // The box always holds the origin, so this corner is (0, 0) or negative, as with a monitor
    // left of the primary.
    screen.desktopOrigin = box.topLeft();
  }
  QRgb screenPixel(QPoint p) const { return screen.desktop.pixel(p - screen.desktopOrigin); }

  // Every pixel of `grab` is the screen's pixel at its place, or black where `black` says.
  void expectShowsScreen(const Grab& grab, const QRect& area, const QRegion& black = {}) const {
    ASSERT_EQ(grab.area, area);
    ASSERT_EQ(grab.image.size(), area.size());
    ASSERT_EQ(grab.image.format(), QImage::Format_RGB32);
    // Sampling every seventh pixel keeps the loops short on 3200-wide pictures; ASSERT_EQ stops at
    // the first wrong pixel, reported in desktop coordinates.
    for (int y = 0; y < area.height(); y += 7) {
      for (int x = 0; x < area.width(); x += 7) {
        const QPoint p = area.topLeft() + QPoint(x, y);
        const QRgb want = black.contains(p) ? qRgb(0, 0, 0) : screenPixel(p);
        ASSERT_EQ(grab.image.pixel(x, y), want) << "at " << p.x() << "," << p.y();
      }
    }
  }

  FakeScreenSource screen;
  ScreenGrabber grabber{screen};
};

const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1280, 720);

TEST_F(ScreenGrabberTest, MonitorAndDesktopGrabs) {
  setScreen({kLeft, kRight}, 1);
  const MonitorTable table = grabber.monitorTable();
  expectShowsScreen(grabber.grabMonitor(table, 1), kLeft);
  expectShowsScreen(grabber.grabMonitor(table, 2), kRight);
  // There is no monitor 4 among two, and the grab is expected to fall back to monitor 1.
  expectShowsScreen(grabber.grabMonitor(table, 4), kLeft);  // no entry: monitor 1
  expectShowsScreen(grabber.grabPrimary(table), kRight);
  // Below the smaller monitor nothing is shown: black, whatever the window system keeps there.
  expectShowsScreen(grabber.grabDesktop(table), QRect(0, 0, 3200, 1080), QRect(1920, 720, 1280, 360));
}

TEST_F(ScreenGrabberTest, SecondMonitorOnTheLeft) {
  const QRect onTheLeft(-1280, 0, 1280, 1024);
  setScreen({kLeft, onTheLeft});
  const MonitorTable table = grabber.monitorTable();
  const Grab all = grabber.grabWholeScreen(table, kSnapMonitorAll, {});
  // The box runs from -1280 to 1920, 3200 wide; below the 1024-tall left monitor, 56 rows have no
  // screen and must be black.
  expectShowsScreen(all, QRect(-1280, 0, 3200, 1080), QRect(-1280, 1024, 1280, 56));

  // A 1x1 cursor with its hot spot at (0, 0), pointing at x = -1000, lands at column -1000 -
  // (-1280) = 280 of the grab.
  screen.cursorImage = CursorImage{QImage(1, 1, QImage::Format_ARGB32_Premultiplied), {}, QPoint(-1000, 10)};
  screen.cursorImage->image.fill(qRgb(255, 0, 255));
  Grab withCursor = all;
  ASSERT_TRUE(grabber.drawCursor(withCursor));
  EXPECT_EQ(withCursor.image.pixel(280, 10), qRgb(255, 0, 255));
}

TEST_F(ScreenGrabberTest, WholeScreenFollowsTheMainWindow) {
  setScreen({kLeft, kRight});
  const MonitorTable table = grabber.monitorTable();
  // Choice 0 follows the main window. The first rect lies wholly on the right monitor. The second
  // has 320 columns on the left monitor and 180 on the right, so it takes the left. Choice 2 names
  // the right monitor whatever the window.
  EXPECT_EQ(grabber.grabWholeScreen(table, 0, QRect(2000, 100, 500, 400)).area, kRight);
  EXPECT_EQ(grabber.grabWholeScreen(table, 0, QRect(1600, 100, 500, 400)).area, kLeft);
  EXPECT_EQ(grabber.grabWholeScreen(table, 2, QRect(100, 100, 500, 400)).area, kRight);
}

TEST_F(ScreenGrabberTest, EachModeGrabsItsArea) {
  setScreen({kLeft, kRight}, 1);
  screen.active = WindowFrame{7, QRect(100, 50, 640, 480), true};
  const MonitorTable table = grabber.monitorTable();
  const QRect mainWindow(2000, 100, 300, 200);
  const QRect expected[] = {
      kRight, QRect(100, 50, 640, 480), table.desktopBox(), table.desktopBox(), table.desktopBox(), kRight, kRight};
  for (const SnapMode mode : allSnapModes())
    EXPECT_EQ(grabber.grabForMode(mode, table, 0, mainWindow).area, expected[snapModeIndex(mode)])
        << "mode " << snapModeValue(mode);
}

TEST_F(ScreenGrabberTest, OneMonitorGivesOneImageEveryWay) {
  setScreen({kLeft});
  const MonitorTable table = grabber.monitorTable();
  // With a single monitor, a main window off every screen and choices 1 and 99 all give the same
  // picture.
  const Grab first = grabber.grabWholeScreen(table, 0, QRect(-50, -50, 10, 10));
  for (int choice : {1, 99}) EXPECT_EQ(grabber.grabWholeScreen(table, choice, {}).image, first.image) << choice;
  expectShowsScreen(first, kLeft);
}

struct WindowCase {
  const char* name;
  std::optional<WindowFrame> active;
  QRect area;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class ActiveWindowGrab : public ScreenGrabberTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ActiveWindowGrab, VisiblePartElsePrimary) {
  setScreen({kLeft, kRight});
  screen.active = GetParam().active;
  expectShowsScreen(grabber.grabActiveWindow(grabber.monitorTable()), GetParam().area);
}

// A window reaching past the desktop's left edge keeps only its visible part. One spanning both
// monitors stays whole. Off-screen, iconified (the third field false) and missing windows fall
// back to the primary, here kLeft at index 0.
INSTANTIATE_TEST_SUITE_P(
    Windows, ActiveWindowGrab,
    ::testing::Values(
        WindowCase{"inside", WindowFrame{7, QRect(100, 50, 640, 480), true}, QRect(100, 50, 640, 480)},
        WindowCase{"halfOffTheLeft", WindowFrame{7, QRect(-320, 50, 640, 480), true}, QRect(0, 50, 320, 480)},
        WindowCase{"acrossMonitors", WindowFrame{7, QRect(1800, 50, 640, 480), true}, QRect(1800, 50, 640, 480)},
        WindowCase{"offScreen", WindowFrame{7, QRect(5000, 50, 640, 480), true}, kLeft},
        WindowCase{"iconified", WindowFrame{7, QRect(100, 50, 640, 480), false}, kLeft},
        WindowCase{"noActiveWindow", std::nullopt, kLeft}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenGrabberTest, FailedReadStaysBlack) {
  setScreen({kLeft});
  // With an empty source picture the grab keeps the monitor's size and comes back black.
  screen.desktop = QImage();  // the source gives nothing but black
  const Grab grab = grabber.grabMonitor(grabber.monitorTable(), 1);
  ASSERT_EQ(grab.image.size(), kLeft.size());
  EXPECT_EQ(grab.image.pixel(500, 500), qRgb(0, 0, 0));
}

// A 4x4 cursor: opaque red left column, half-transparent white (premultiplied) second column, the
// rest transparent. Hot spot at (1, 2).
CursorImage testCursor(QPoint position) {
  CursorImage c{QImage(4, 4, QImage::Format_ARGB32_Premultiplied), QPoint(1, 2), position};
  c.image.fill(0);
  for (int y = 0; y < 4; ++y) {
    c.image.setPixel(0, y, qRgba(255, 0, 0, 255));
    // Premultiplied half-transparent white: each colour channel equals alpha.
    c.image.setPixel(1, y, qRgba(128, 128, 128, 128));
  }
  return c;
}

TEST(CursorDrawing, HotSpotLandsOnThePointer) {
  struct Case {
    QPoint pointer, origin;
    int offset;
    QPoint topLeft;
  };
  // The top-left is pointer - hot spot (1, 2) - grab origin - offset. For example (2000, 60) - (1,
  // 2) - (1920, 0) = (79, 58), and an offset of 10 takes 10 off both coordinates.
  const Case cases[] = {
      {{50, 60}, {0, 0}, 0, {49, 58}},
      {{2000, 60}, {1920, 0}, 0, {79, 58}},    // a grab of the second monitor
      {{-1000, 10}, {-1280, 0}, 0, {279, 8}},  // a desktop box left of the origin
      {{50, 60}, {0, 0}, 10, {39, 48}},        // the old system's offset moves it up and left
  };
  for (const Case& c : cases)
    EXPECT_EQ(cursorImagePosition(testCursor(c.pointer), c.origin, c.offset), c.topLeft) << c.pointer.x();
}

TEST(CursorDrawing, BlendsPremultipliedPixels) {
  QImage target(20, 20, QImage::Format_RGB32);
  target.fill(qRgb(0, 0, 200));
  // Pointer (110, 110) over an image at (100, 100) gives a top-left of (10, 10) - (1, 2) = (9, 8).
  drawCursorImage(target, QPoint(100, 100), testCursor(QPoint(110, 110)));
  // Top-left of the cursor at (9, 8) in the image.
  EXPECT_EQ(target.pixel(9, 8), qRgb(255, 0, 0));
  const QRgb half = target.pixel(10, 9);
  EXPECT_NEAR(qRed(half), 128, 1);
  // Premultiplied blending gives 128 + 200 * (1 - 128/255), about 228.
  EXPECT_NEAR(qBlue(half), 128 + 100, 1);           // white at half over blue
  EXPECT_EQ(target.pixel(11, 9), qRgb(0, 0, 200));  // transparent leaves the screen
  EXPECT_EQ(target.pixel(8, 9), qRgb(0, 0, 200));
  EXPECT_EQ(target.format(), QImage::Format_RGB32);
}

TEST(CursorDrawing, PartlyOutsideTheImageIsCut) {
  QImage target(4, 4, QImage::Format_RGB32);
  target.fill(qRgb(0, 0, 0));
  // Pointer (4, 0) minus the hot spot (1, 2) puts the top-left at (3, -2). Rows 0 and 1 of the red
  // column stay in the image, while the second column at x = 4 is cut away.
  drawCursorImage(target, QPoint(0, 0), testCursor(QPoint(4, 0)));  // red column lands on x = 3
  EXPECT_EQ(target.pixel(3, 0), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(3, 1), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(2, 0), qRgb(0, 0, 0));
}

}  // namespace
