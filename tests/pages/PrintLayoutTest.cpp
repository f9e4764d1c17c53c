#include "pages/PrintLayout.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

struct LayoutCase {
  const char* name;
  QSize picture;  // pixels at 15 twips each
  PrintOptions options;
  QRect printed;  // printer twips
};

class PrintLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PrintLayoutTest, PlacesThePictureOnThePage) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(printLayout(c.picture, c.options), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLayoutTest,
    ::testing::Values(
        // 9000 x 6000 units in the middle of a 9000 x 12200 page: dy 6200, half 3100, x 1.25.
        LayoutCase{"centred", {600, 400}, {4, false, false}, {0, 3875, 11250, 7500}},
        // 24000 x 18000 units fit to 9000 x 6750; 6750 x 1.25 = 8437.5 goes to the even 8438.
        LayoutCase{"fitted portrait", {1600, 1200}, {0, true, false}, {0, 0, 11250, 8438}},
        // First to 12200 x 9150, then by the new height to 12000 x 9000.
        LayoutCase{"fitted landscape", {1600, 1200}, {0, true, true}, {0, 0, 15000, 11250}},
        LayoutCase{"oversized bottom-right", {1600, 1200}, {8, false, false}, {-18750, -7250, 30000, 22500}},
        // dx 8985 halves to 4492.5, which rounds to the even 4492.
        LayoutCase{"half rounds to even", {1, 1}, {1, false, false}, {5615, 0, 19, 19}},
        LayoutCase{"unknown position is top-left", {600, 400}, {9, false, false}, {0, 0, 11250, 7500}},
        LayoutCase{"negative position is top-left", {600, 400}, {-1, false, true}, {0, 0, 11250, 7500}},
        LayoutCase{"small picture is not enlarged", {100, 100}, {8, true, true}, {13375, 9375, 1875, 1875}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

TEST(PagePreviewLayout, PageIsCentredAndTurnsWithTheOrientation) {
  const QSize box(171, 171);
  const PagePreviewLayout portrait = pagePreviewLayout(box, {720, 400}, {0, false, false});
  EXPECT_EQ(portrait.page, QRect(29, 9, 113, 153));  // 1695 x 2295 twips
  const PagePreviewLayout landscape = pagePreviewLayout(box, {720, 400}, {0, false, true});
  EXPECT_EQ(landscape.page, QRect(9, 29, 153, 113));
}

TEST(PagePreviewLayout, PictureIsScaledPlacedAndFittedLikeThePrint) {
  struct Case {
    const char* name;
    PrintOptions options;
    QRect picture;
  };
  // 720 x 400 pixels are 10800 x 6000 units; the portrait page is 1695/9000 of the page box, so the
  // picture is 2034 x 1130 twips there, wider than the page.
  const Case cases[] = {
      {"actual size reaches past the page", {0, false, false}, {29, 9, 136, 75}},
      // Fitted to 1695 x 942 twips; dy 1353 halves to 676 twips, 45 pixels.
      {"fitted and centred", {4, true, false}, {29, 9 + 45, 113, 63}},
      // Landscape: 2031.6 x 1128.7 twips fit; offsets 263 and 566 twips.
      {"landscape bottom-right", {8, false, true}, {9 + 18, 29 + 38, 135, 75}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pagePreviewLayout({171, 171}, {720, 400}, c.options).picture, c.picture) << c.name;
  }
}

}  // namespace
