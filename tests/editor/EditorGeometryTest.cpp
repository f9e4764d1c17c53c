/*
 * Checks the editorgeometry helpers that size and place the editor window. atLeastMinimum raises
 * each side separately to 799×570. readPlacement turns stored settings into a normal rectangle and
 * a maximised flag for a given screen, and storeOnClose writes the state and rectangle back in
 * twips. Each test::OutputWorld is a fresh settings store whose values read back as strings.
 */
#include <gtest/gtest.h>

#include "editor/EditorGeometry.h"
#include "output/OutputWorld.h"

namespace pictoly {
namespace {

using namespace editorgeometry;

const QRect kScreen(0, 0, 1920, 1080);

TEST(EditorGeometryTest, SmallerWindowsSnapBackToTheMinimum) {
  EXPECT_EQ(minimumPixels(), QSize(799, 570));
  struct Case {
    QSize asked, given;
  };
  for (const Case& c : {Case{{500, 400}, {799, 570}}, Case{{900, 300}, {900, 570}}, Case{{700, 900}, {799, 900}},
                        Case{{799, 570}, {799, 570}}, Case{{1200, 800}, {1200, 800}}}) {
    EXPECT_EQ(atLeastMinimum(c.asked), c.given) << c.asked.width() << "x" << c.asked.height();
  }
}

TEST(EditorGeometryTest, AFirstWindowIsCentredAtTheMinimumSize) {
  test::OutputWorld w;
  const Placement placement = readPlacement(w.settings, kScreen);
  // ww 11520 twips = 768 pixels, below the minimum width; the position centres the stored size.
  EXPECT_EQ(placement.normal, QRect(576, 255, 799, 570));
  EXPECT_FALSE(placement.maximised);
  EXPECT_EQ(w.stored("wl"), "8640");
  EXPECT_EQ(w.stored("wt"), "3825");

  test::OutputWorld right;
  // The same centring on a screen whose left edge is at 1920: 1920 + 576 = 2496.
  EXPECT_EQ(readPlacement(right.settings, QRect(1920, 0, 1920, 1080)).normal.topLeft(), QPoint(2496, 255));
}

TEST(EditorGeometryTest, ClosingStoresTwipsAndAMaximisedCloseOnlyTheState) {
  test::OutputWorld w;
  // Each number is pixels times 15: 900 → 13500, 700 → 10500, 100 → 1500, 50 → 750.
  storeOnClose(w.settings, false, false, QRect(100, 50, 900, 700));
  EXPECT_EQ(w.stored("ws"), "0");
  EXPECT_EQ(w.stored("ww"), "13500");
  EXPECT_EQ(w.stored("wh"), "10500");
  EXPECT_EQ(w.stored("wl"), "1500");
  EXPECT_EQ(w.stored("wt"), "750");
  EXPECT_EQ(readPlacement(w.settings, kScreen).normal, QRect(100, 50, 900, 700));

  // A maximised close stores ws 2 and keeps the earlier twips, so the next normal rectangle is the
  // last unmaximised one.
  storeOnClose(w.settings, true, false, QRect(0, 0, 1920, 1050));
  EXPECT_EQ(w.stored("ws"), "2");
  EXPECT_EQ(w.stored("ww"), "13500");
  const Placement next = readPlacement(w.settings, kScreen);
  EXPECT_TRUE(next.maximised);
  EXPECT_EQ(next.normal, QRect(100, 50, 900, 700)) << "the last normal size and place are remembered";

  // With the third flag set, ws becomes 1 and wl stays 1500, so this close stores no rectangle and
  // does not mark the window as maximised.
  storeOnClose(w.settings, false, true, QRect(5, 5, 1000, 1000));
  EXPECT_EQ(w.stored("ws"), "1");
  EXPECT_EQ(w.stored("wl"), "1500");
  EXPECT_FALSE(readPlacement(w.settings, kScreen).maximised);
}

}  // namespace
}  // namespace pictoly
