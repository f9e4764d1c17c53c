#include "editor/redaction/BlockEdges.h"

#include <cmath>

namespace pictoly {

std::vector<int> blockEdges(int length, int origin, int block, double scale) {
  std::vector<int> edges{0};
  if (length <= 0) return edges;
  if (block < 1) block = 1;
  // The first border after 0: blocks that start before the patch are cut by it.
  long long border = origin + (static_cast<long long>(-origin) / block + 1) * block;
  for (;; border += block) {
    const long long scaled = std::llround(static_cast<double>(border) * scale);
    if (scaled >= length) break;
    if (scaled > edges.back()) edges.push_back(static_cast<int>(scaled));
  }
  edges.push_back(length);
  return edges;
}

}  // namespace pictoly
