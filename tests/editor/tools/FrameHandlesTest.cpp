#include "editor/tools/FrameHandles.h"

#include <gtest/gtest.h>

namespace pictoly {
namespace {

TEST(FrameHandlesTest, HandlesLieInsideTheFrameClockwiseFromTopLeft) {
  const QRect frame(10, 20, 40, 30);
  const QPoint expected[kHandleCount] = {{10, 20}, {27, 20}, {45, 20}, {45, 32},
                                         {45, 45}, {27, 45}, {10, 45}, {10, 32}};
  for (int handle = 0; handle < kHandleCount; ++handle) {
    EXPECT_EQ(handleRect(frame, handle), QRect(expected[handle], QSize(5, 5))) << handle;
    EXPECT_TRUE(frame.contains(handleRect(frame, handle))) << handle;
    EXPECT_EQ(handleAt(frame, expected[handle] + QPoint(2, 2)), handle);
  }
  EXPECT_EQ(handleAt(frame, QPoint(30, 30)), std::nullopt);
  EXPECT_EQ(handleAt(frame, QPoint(9, 20)), std::nullopt);
}

struct ResizeCase {
  const char* name;
  int handle;
  QPoint pointer;
  QRect expected;
};

class ResizeByHandleTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeByHandleTest, OppositeSideStaysAndTheFrameTurnsOver) {
  const QRect start(10, 20, 40, 30);  // right edge 50, bottom edge 50
  EXPECT_EQ(resizedByHandle(start, GetParam().handle, GetParam().pointer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Handles, ResizeByHandleTest,
                         testing::Values(ResizeCase{"BottomRightGrows", 4, {70, 60}, QRect(10, 20, 60, 40)},
                                         ResizeCase{"TopLeftShrinks", 0, {20, 30}, QRect(20, 30, 30, 20)},
                                         ResizeCase{"TopMovesOnlyTheTop", 1, {999, 10}, QRect(10, 10, 40, 40)},
                                         ResizeCase{"RightMovesOnlyTheRight", 3, {30, -5}, QRect(10, 20, 20, 30)},
                                         ResizeCase{"LeftPastTheRightTurnsOver", 7, {70, 0}, QRect(50, 20, 20, 30)},
                                         ResizeCase{"BottomPastTheTopTurnsOver", 5, {0, 5}, QRect(10, 5, 40, 15)},
                                         ResizeCase{"BottomLeftPastBoth", 6, {60, 0}, QRect(50, 0, 10, 20)},
                                         ResizeCase{"TopRightOntoTheFixedCorner", 2, {10, 50}, QRect(10, 50, 0, 0)}),
                         [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pictoly
