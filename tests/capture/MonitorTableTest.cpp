/*
 * Tests MonitorTable built from MonitorInfo lists: the desktop box and screenRect, which monitor
 * is primary, which monitor a window belongs to, clipping a window to the screen, and
 * clampSnapMonitor. The monitors helper flags at most one monitor as primary by its index in the
 * list. The parametrised suites print only each case's name through PrintTo and use it as the test
 * name, so a failure reads as a layout.
 */
#include "capture/MonitorTable.h"
#include "capture/QtGeometryPrinters.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// An index outside the list, such as -1, flags no monitor as primary.
QList<MonitorInfo> monitors(const QList<QRect>& rects, int primaryIndex = 0) {
  QList<MonitorInfo> list;
  for (int i = 0; i < rects.size(); ++i) list.append({quint32(10 + i), rects[i], i == primaryIndex, {}});
  return list;
}

const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1920, 1080);

struct BoxCase {
  const char* name;
  QList<QRect> rects;
  QRect box;
  QRect screen;  // screenRect(): the primary with one monitor, the box with more
};
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class DesktopBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DesktopBox, BoundsAllMonitorsAndTheOrigin) {
  const MonitorTable table(monitors(GetParam().rects));
  EXPECT_EQ(table.desktopBox(), GetParam().box);
  EXPECT_EQ(table.screenRect(), GetParam().screen);
}

// With no monitors the box is QRect(0, 0, 0, 0) but screenRect is a null QRect. For
// secondOnTheLeft the box runs from x = -1280 to 1920, 3200 wide, and down to y = 1124. For
// awayFromOrigin the box is stretched back to (0, 0), while screenRect is the single monitor
// itself.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DesktopBox,
    ::testing::Values(
        BoxCase{"none", {}, QRect(0, 0, 0, 0), QRect()}, BoxCase{"one", {kLeft}, kLeft, kLeft},
        BoxCase{"sideBySide", {kLeft, kRight}, QRect(0, 0, 3840, 1080), QRect(0, 0, 3840, 1080)},
        BoxCase{"secondOnTheLeft",
                {kLeft, QRect(-1280, 100, 1280, 1024)},
                QRect(-1280, 0, 3200, 1124),
                QRect(-1280, 0, 3200, 1124)},
        BoxCase{"stacked", {kLeft, QRect(0, -900, 1600, 900)}, QRect(0, -900, 1920, 1980), QRect(0, -900, 1920, 1980)},
        // The box always holds (0, 0), even when no monitor does.
        BoxCase{"awayFromOrigin", {QRect(100, 50, 800, 600)}, QRect(0, 0, 900, 650), QRect(100, 50, 800, 600)}),
    [](const auto& info) { return std::string(info.param.name); });

// Five monitors count as 5 but only 4 are listed; the box still spans all five, 500 wide. entry(4)
// is the fourth monitor, at x = 300, so entries are numbered from 1.
TEST(MonitorTable, CountsEveryMonitorButListsFour) {
  QList<QRect> five;
  for (int i = 0; i < 5; ++i) five.append(QRect(i * 100, 0, 100, 100));
  const MonitorTable table(monitors(five));
  EXPECT_EQ(table.count(), 5);
  EXPECT_EQ(table.listed(), 4);
  EXPECT_EQ(table.desktopBox(), QRect(0, 0, 500, 100));
  EXPECT_EQ(table.entry(4).geometry, QRect(300, 0, 100, 100));
}

// A flagged primary wins. With none flagged, the monitor at the origin wins, here kLeft, second in
// the list, so isPrimary(2) holds. With none at the origin either, the first monitor is taken.
TEST(MonitorTable, PrimaryIsFlaggedElseAtOriginElseFirst) {
  EXPECT_EQ(MonitorTable(monitors({kLeft, kRight}, 1)).primaryRect(), kRight);
  const MonitorTable unflagged(monitors({kRight, kLeft}, -1));
  EXPECT_EQ(unflagged.primaryRect(), kLeft);
  EXPECT_TRUE(unflagged.isPrimary(2));
  EXPECT_FALSE(unflagged.isPrimary(1));
  EXPECT_EQ(MonitorTable(monitors({kRight, QRect(3840, 0, 10, 10)}, -1)).primaryRect(), kRight);
}

struct MonitorOfCase {
  const char* name;
  QRect window;
  int monitor;
};
void PrintTo(const MonitorOfCase& c, std::ostream* os) {
  *os << c.name;
}

class MonitorOfWindow : public ::testing::TestWithParam<MonitorOfCase> {};

// mostlyOnSecond spans 1800 to 2200: 120 columns on the first monitor and 280 on the second.
// aboveTheThird overlaps nothing and goes to the nearest monitor. The window on the fifth monitor
// falls back to 1 because that monitor has no entry. The empty window is placed by its position.
TEST_P(MonitorOfWindow, LargestShareElseNearest) {
  // Three side by side and a fifth-position monitor without an entry of its own.
  QList<QRect> rects = {kLeft, kRight, QRect(3840, 0, 1920, 1080), QRect(5760, 0, 100, 100),
                        QRect(0, 2000, 1920, 1080)};
  const MonitorTable table(monitors(rects));
  EXPECT_EQ(table.monitorOf(GetParam().window), GetParam().monitor);
}

INSTANTIATE_TEST_SUITE_P(Windows, MonitorOfWindow,
                         ::testing::Values(MonitorOfCase{"insideFirst", QRect(100, 100, 400, 300), 1},
                                           MonitorOfCase{"insideSecond", QRect(2000, 100, 400, 300), 2},
                                           MonitorOfCase{"mostlyOnSecond", QRect(1800, 100, 400, 300), 2},
                                           MonitorOfCase{"mostlyOnFirst", QRect(1600, 100, 400, 300), 1},
                                           MonitorOfCase{"aboveTheThird", QRect(4000, -500, 100, 100), 3},
                                           MonitorOfCase{"onTheUnlistedFifth", QRect(100, 2100, 100, 100), 1},
                                           MonitorOfCase{"emptyWindowOnSecond", QRect(2500, 500, 0, 0), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClipCase {
  const char* name;
  QList<QRect> rects;
  QRect window;
  QRect clipped;
};
void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name;
}

class ClipToScreen : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipToScreen, KeepsTheVisiblePart) {
  const QRect clipped = MonitorTable(monitors(GetParam().rects)).clipToScreen(GetParam().window);
  // A null expected rect only requires the result to be empty in at least one direction, since its
  // exact coordinates are not pinned.
  if (GetParam().clipped.isNull()) {
    EXPECT_TRUE(clipped.width() < 1 || clipped.height() < 1) << clipped.width() << "x" << clipped.height();
  } else {
    EXPECT_EQ(clipped, GetParam().clipped);
  }
}

// maximisedFrameCut loses its 4-pixel border on every side. With one monitor at x = 100..900, the
// window 0..300 keeps 100..300. acrossTwo is cut at y = 1080, leaving a height of 580.
// offTheRightOfTwo is cut at x = 3840, leaving 140. touchingTheEdge ends exactly at x = 0, so
// nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Windows, ClipToScreen,
    ::testing::Values(
        ClipCase{"inside", {kLeft}, QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},
        ClipCase{"halfOffLeft", {kLeft}, QRect(-150, 20, 300, 200), QRect(0, 20, 150, 200)},
        ClipCase{"maximisedFrameCut", {kLeft}, QRect(-4, -4, 1928, 1088), kLeft},
        // One monitor: the primary screen, not the box that holds the origin.
        ClipCase{"oneMonitorAwayFromOrigin", {QRect(100, 0, 800, 600)}, QRect(0, 0, 300, 300), QRect(100, 0, 200, 300)},
        ClipCase{"acrossTwo", {kLeft, kRight}, QRect(1800, 500, 400, 800), QRect(1800, 500, 400, 580)},
        ClipCase{"offTheRightOfTwo", {kLeft, kRight}, QRect(3700, 0, 400, 100), QRect(3700, 0, 140, 100)},
        ClipCase{"wholyOutside", {kLeft}, QRect(2000, 0, 100, 100), QRect()},
        ClipCase{"touchingTheEdge", {kLeft}, QRect(-100, 0, 100, 100), QRect()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClampSnapMonitor, StaysValidForTheMonitorCount) {
  struct Case {
    int choice, count, expected;
  };
  // With one monitor, or none, every choice becomes 0. Otherwise 99 stays as it is, and a number
  // above the count drops to the count: 4 with 2 monitors gives 2, and 98 with 3 gives 3.
  const Case cases[] = {
      {3, 1, 0}, {99, 1, 0}, {2, 0, 0},  // one monitor: always the main window's
      {4, 2, 2}, {3, 2, 2},  {99, 2, 99}, {2, 2, 2}, {0, 2, 0}, {5, 3, 3}, {98, 3, 3}, {4, 4, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clampSnapMonitor(c.choice, c.count), c.expected) << c.choice << " with " << c.count << " monitors";
}

}  // namespace
