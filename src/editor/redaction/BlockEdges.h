#pragma once

#include <vector>

namespace pictoly {

// Where mosaic blocks begin along one side of a patch `length` pixels long: 0, each block border inside,
// and `length`. Blocks are `block` pixels of the full image, the first starting at `origin` (at or before
// 0); `scale` maps them into a scaled view of the patch (1 for the image itself). Borders that fall
// together in the scaled view are given once.
std::vector<int> blockEdges(int length, int origin, int block, double scale = 1.0);

}  // namespace pictoly
