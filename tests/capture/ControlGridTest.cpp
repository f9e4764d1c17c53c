// The probe grid of a control capture.
#include "capture/ControlGrid.h"
#include "capture/QtGeometryPrinters.h"
#include "fakes/FakeWindowTree.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// Each axis is one cell per 4 pixels. The cases fit rounding halves to even: for 1366 wide, 0 and
// 341.5 round to 0 and 342, giving 343 cells. The first probe is 4 times the rounded corner, so
// -1366/4 = -341.5 gives -342 and a probe at -1368.
TEST(ControlGrid, SizeAndProbePointsFollowTheDesktopBox) {
  const struct {
    const char* name;
    QRect desktop;
    QSize cells;
    QPoint firstProbe;
  } cases[] = {
      {"one monitor", QRect(0, 0, 1920, 1080), {481, 271}, {0, 0}},
      {"sizes not divisible by 4", QRect(0, 0, 1366, 770), {343, 193}, {0, 0}},        // 341.5 -> 342, 192.5 -> 192
      {"left monitor at -1366", QRect(-1366, 0, 3286, 1080), {823, 271}, {-1368, 0}},  // -341.5 -> -342
      {"left monitor at -1362", QRect(-1362, 0, 3282, 1080), {821, 271}, {-1360, 0}},  // -340.5 -> -340
      {"monitor above at -6", QRect(0, -6, 1920, 1086), {481, 273}, {0, -8}},          // -1.5 -> -2
  };
  // The same tree serves every case; only the desktop rectangle changes.
  FakeWindowTree tree;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlGrid grid(tree.snapshot(), c.desktop);
    EXPECT_EQ(grid.cells(), c.cells);
    EXPECT_EQ(grid.probePoint(0, 0), c.firstProbe);
    // Probe points step 4 pixels per cell in each direction.
    EXPECT_EQ(grid.probePoint(2, 1), c.firstProbe + QPoint(8, 4));
  }
}

// A left monitor at negative x, windows on both monitors, one across the seam, one nested in a frame.
class ControlGridScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // add returns the new window's index, which later calls use as the parent, so 11, 12 and 13
    // nest inside frame 10.
    const int frame = tree.add(0, 10, QRect(-1000, 100, 600, 400));
    tree.add(frame, 11, QRect(-1000, 100, 600, 22));
    const int client = tree.add(frame, 12, QRect(-1000, 122, 600, 378), "app.App", "NORMAL", false, true);
    tree.add(client, 13, QRect(-990, 130, 7, 9));  // smaller than two cells
    tree.add(0, 20, QRect(-50, 50, 101, 30));      // across the seam at x = 0
    tree.add(0, 30, QRect(1800, 1000, 300, 300));  // partly off the desktop
  }

  // Built over the same rectangle as desktop; the tree's root window answers as id 1 in the hit
  // cases.
  FakeWindowTree tree{QRect(-1366, 0, 3286, 1080)};
  const QRect desktop{-1366, 0, 3286, 1080};
};

TEST_F(ControlGridScene, EveryCellHoldsTheWindowAtItsProbePoint) {
  const WindowSnapshot snapshot = tree.snapshot();
  const ControlGrid grid(snapshot, desktop);
  for (int row = 0; row < grid.cells().height(); ++row) {
    for (int column = 0; column < grid.cells().width(); ++column) {
      // The cell of the pixel at (4 * column, 4 * row) from the desktop's corner.
      const QPoint pixel = desktop.topLeft() + QPoint(4 * column, 4 * row);
      const int expected = snapshot.windowAt(grid.probePoint(column, row));
      // Cells whose probe finds no window, or whose pixel lies off the desktop, are skipped.
      if (expected < 0 || !desktop.contains(pixel)) continue;
      const std::optional<ControlHit> hit = grid.hitAt(pixel);
      ASSERT_TRUE(hit) << column << "," << row;
      ASSERT_EQ(hit->handle, snapshot.at(expected).id) << column << "," << row;
    }
  }
}

// A hit reports the chosen window's full rectangle, even where that extends off the desktop.
TEST_F(ControlGridScene, HitsGiveTheWholeWindowRectangle) {
  const ControlGrid grid(tree.snapshot(), desktop);
  const struct {
    const char* where;
    QPoint point;
    std::optional<ControlHit> hit;
  } cases[] = {
      {"title bar: the frame", {-900, 105}, ControlHit{10, QRect(-1000, 100, 600, 400)}},
      {"client area", {-700, 300}, ControlHit{12, QRect(-1000, 122, 600, 378)}},
      // The cell's probe point decides, not the pixel: (-983, 134) lies right of the control, but its
      // cell probes (-988, 132), inside it.
      {"small control", {-983, 134}, ControlHit{13, QRect(-990, 130, 7, 9)}},
      {"across the seam", {30, 60}, ControlHit{20, QRect(-50, 50, 101, 30)}},
      {"partly off the desktop", {1900, 1050}, ControlHit{30, QRect(1800, 1000, 300, 300)}},
      {"desktop", {1000, 500}, ControlHit{1, QRect(-1366, 0, 3286, 1080)}},
      {"left of the desktop", {-1367, 500}, std::nullopt},
      {"right of the desktop", {1920, 500}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const std::optional<ControlHit> hit = grid.hitAt(c.point);
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->handle, c.hit->handle);
    EXPECT_EQ(hit->rect, c.hit->rect);
  }
  // A default-constructed grid finds no hit anywhere.
  EXPECT_FALSE(ControlGrid().hitAt(QPoint(0, 0)));
}

}  // namespace
