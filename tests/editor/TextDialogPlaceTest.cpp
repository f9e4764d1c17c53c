#include "editor/TextDialogPlace.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

TEST(TextDialogPlace, LeastCoverOfTheBoxAmongTheCandidatesTheSizeAllows) {
  // Canvas area 1000 x 600 at (100, 50); its right edge is 1100, its bottom 650.
  const QRect area(100, 50, 1000, 600);
  const QSize dialog(300, 200);
  struct Case {
    const char* name;
    QSize dialog;
    QRect box;
    QPoint at;
  } const cases[] = {
      // No cover anywhere: the last of the nine, (centre, middle).
      {"box outside the area", dialog, QRect(0, 0, 10, 10), QPoint(450, 250)},
      {"box at the centre", dialog, QRect(500, 300, 200, 100), QPoint(450, 450)},
      // Everything but (right, *) covers nothing of a box in the top-right: the last free one wins.
      {"box top right", dialog, QRect(900, 60, 150, 100), QPoint(450, 250)},
      // A box over the whole middle band: the later of equal covers.
      {"box over the middle row", dialog, QRect(100, 250, 1000, 200), QPoint(450, 450)},
      // The box fills the area: every candidate covers the same, the last wins.
      {"box fills the area", dialog, area, QPoint(450, 250)},
      // Only lower: (centre, top), (centre, bottom), (centre, middle).
      {"wide dialog, box at the top", QSize(1200, 200), QRect(500, 60, 100, 100), QPoint(0, 250)},
      {"wide dialog, box in the middle", QSize(1200, 200), QRect(500, 300, 100, 50), QPoint(0, 450)},
      // Only narrower: (right, middle), (left, middle), (centre, middle).
      {"tall dialog, box over left and centre", QSize(300, 700), QRect(150, 300, 600, 50), QPoint(800, 0)},
      {"tall dialog, box on the right", QSize(300, 700), QRect(950, 300, 100, 50), QPoint(450, 0)},
      // Neither: the centre.
      {"dialog bigger than the area", QSize(1200, 700), QRect(150, 60, 10, 10), QPoint(0, 0)},
      {"as wide as the area counts as not narrower", QSize(1000, 200), QRect(150, 60, 10, 10), QPoint(100, 250)},
  };
  for (const Case& c : cases) EXPECT_EQ(textDialogPlace(c.dialog, area, c.box), c.at) << c.name;
}

}  // namespace
