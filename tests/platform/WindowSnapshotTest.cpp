// Hit-testing the window tree in memory.
#include "fakes/FakeWindowTree.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// A framed application window with a control, a second window over part of it with a child that
// pokes out of its parent, and an open menu on top of everything.
class WindowSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const int frame = tree.add(0, 10, QRect(100, 100, 400, 300));
    tree.add(frame, 11, QRect(100, 100, 400, 20));  // title bar
    const int client = tree.add(frame, 12, QRect(100, 120, 400, 280), "demo.Demo", "NORMAL", false, true);
    tree.add(client, 13, QRect(110, 130, 50, 20));  // a control
    tree.add(frame, 14, QRect(480, 102, 16, 16));   // close button, painted over the title bar
    const int other = tree.add(0, 20, QRect(350, 150, 200, 200), "other.Other", "NORMAL", false, true);
    tree.add(other, 21, QRect(500, 300, 200, 100));
    tree.add(0, 30, QRect(300, 200, 100, 150), "demo.Demo", {}, true);
    snapshot = tree.snapshot();
  }

  quint32 idAt(int index) const { return index < 0 ? 0 : snapshot.at(index).id; }

  FakeWindowTree tree{QRect(0, 0, 1920, 1080)};
  WindowSnapshot snapshot;
};

TEST_F(WindowSnapshotTest, DeepestWindowInStackingOrder) {
  const struct {
    const char* where;
    QPoint point;
    quint32 deepest;
    quint32 target;
  } cases[] = {
      {"bare desktop", {50, 50}, 1, 1},
      {"title bar stands for the frame", {105, 105}, 11, 10},
      {"button over the title bar", {485, 105}, 14, 10},
      {"control inside the client", {120, 135}, 13, 13},
      {"client area", {200, 300}, 12, 12},
      {"higher sibling covers the frame", {360, 160}, 20, 20},
      {"menu on top", {310, 210}, 30, 30},
      {"child clipped by its parent", {600, 320}, 1, 1},
      {"child inside its parent", {520, 320}, 21, 21},
      {"last pixel of a window", {549, 349}, 21, 21},
      {"first pixel past a window", {550, 349}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(idAt(snapshot.deepestAt(c.point)), c.deepest);
    EXPECT_EQ(idAt(snapshot.windowAt(c.point)), c.target);
  }
  EXPECT_EQ(snapshot.deepestAt(QPoint(1920, 10)), -1);
  EXPECT_EQ(WindowSnapshot().windowAt(QPoint(0, 0)), -1);
}

}  // namespace
