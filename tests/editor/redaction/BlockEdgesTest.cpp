/*
 * Checks blockEdges against a table of cases. Each row gives a patch length, the block grid's
 * origin relative to the patch, the block size, a scale and the expected border positions. In
 * every row those positions start at 0, end at the length and are clipped to the patch.
 */
#include "editor/redaction/BlockEdges.h"

#include <gtest/gtest.h>

namespace pictoly {
namespace {

struct EdgesCase {
  const char* name;
  int length;
  int origin;
  int block;
  double scale;
  std::vector<int> edges;
};

class BlockEdgesTest : public testing::TestWithParam<EdgesCase> {};

TEST_P(BlockEdgesTest, BordersFallEveryBlockFromTheOrigin) {
  const EdgesCase& c = GetParam();
  EXPECT_EQ(blockEdges(c.length, c.origin, c.block, c.scale), c.edges);
}

// With origin -3 and block 4, borders fall at -3, 1, 5 and 9, and the one before the patch becomes
// 0. At scale 0.5, a block of 4 spans 2 patch pixels.
INSTANTIATE_TEST_SUITE_P(Cases, BlockEdgesTest,
                         testing::Values(EdgesCase{"LastBlockPartial", 10, 0, 4, 1.0, {0, 4, 8, 10}},
                                         EdgesCase{"ExactFit", 8, 0, 4, 1.0, {0, 4, 8}},
                                         EdgesCase{"OriginBeforeThePatch", 10, -3, 4, 1.0, {0, 1, 5, 9, 10}},
                                         EdgesCase{"OriginAWholeBlockBefore", 10, -4, 4, 1.0, {0, 4, 8, 10}},
                                         EdgesCase{"BlockLongerThanThePatch", 10, 0, 20, 1.0, {0, 10}},
                                         EdgesCase{"BlockOfOne", 3, 0, 1, 1.0, {0, 1, 2, 3}},
                                         EdgesCase{"HalfScale", 5, 0, 4, 0.5, {0, 2, 4, 5}},
                                         EdgesCase{"BordersThatMeetAreGivenOnce", 3, 0, 1, 0.3, {0, 1, 2, 3}},
                                         EdgesCase{"EmptyPatch", 0, 0, 4, 1.0, {0}}),
                         [](const testing::TestParamInfo<EdgesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pictoly
