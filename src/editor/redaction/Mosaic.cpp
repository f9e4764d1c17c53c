#include "editor/redaction/Mosaic.h"

#include "editor/redaction/BlockEdges.h"
#include "editor/redaction/RedactionArea.h"

#include <cstdint>
#include <vector>

namespace pictoly {
namespace {

struct BlockSum {
  std::uint64_t b = 0, g = 0, r = 0, a = 0;
  std::uint32_t count = 0;
};

// The pixels of columns [from, to) of a line, those inside the mask only when there is one.
void addLine(BlockSum& sum, const QRgb* line, const uchar* mask, int from, int to) {
  std::uint32_t b = 0, g = 0, r = 0, a = 0, count = 0;
  if (mask) {
    for (int x = from; x < to; ++x) {
      if (!mask[x]) continue;
      const QRgb p = line[x];
      b += p & 0xff;
      g += (p >> 8) & 0xff;
      r += (p >> 16) & 0xff;
      a += p >> 24;
      ++count;
    }
  } else {
    for (int x = from; x < to; ++x) {
      const QRgb p = line[x];
      b += p & 0xff;
      g += (p >> 8) & 0xff;
      r += (p >> 16) & 0xff;
      a += p >> 24;
    }
    count = static_cast<std::uint32_t>(to - from);
  }
  sum.b += b;
  sum.g += g;
  sum.r += r;
  sum.a += a;
  sum.count += count;
}

QRgb meanOf(const BlockSum& s) {
  const std::uint64_t half = s.count / 2;
  const auto mean = [&](std::uint64_t total) { return static_cast<QRgb>((total + half) / s.count); };
  return mean(s.b) | mean(s.g) << 8 | mean(s.r) << 16 | mean(s.a) << 24;
}

}  // namespace

void mosaicBlocks(QImage& patch, const QImage& mask, std::span<const int> columnEdges, std::span<const int> rowEdges) {
  if (columnEdges.size() < 2 || rowEdges.size() < 2) return;
  const std::size_t blocks = columnEdges.size() - 1;
  std::vector<BlockSum> sums(blocks);
  std::vector<QRgb> means(blocks);
  for (std::size_t row = 0; row + 1 < rowEdges.size(); ++row) {
    const int top = rowEdges[row];
    const int bottom = rowEdges[row + 1];
    std::fill(sums.begin(), sums.end(), BlockSum{});
    for (int y = top; y < bottom; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(patch.constScanLine(y));
      const uchar* m = mask.isNull() ? nullptr : mask.constScanLine(y);
      for (std::size_t b = 0; b < blocks; ++b) addLine(sums[b], line, m, columnEdges[b], columnEdges[b + 1]);
    }
    for (std::size_t b = 0; b < blocks; ++b) means[b] = sums[b].count ? meanOf(sums[b]) : 0;
    for (int y = top; y < bottom; ++y) {
      auto* line = reinterpret_cast<QRgb*>(patch.scanLine(y));
      const uchar* m = mask.isNull() ? nullptr : mask.constScanLine(y);
      for (std::size_t b = 0; b < blocks; ++b) {
        if (!sums[b].count) continue;
        const QRgb mean = means[b];
        const int to = columnEdges[b + 1];
        if (m) {
          for (int x = columnEdges[b]; x < to; ++x)
            if (m[x]) line[x] = mean;
        } else {
          std::fill(line + columnEdges[b], line + to, mean);
        }
      }
    }
  }
}

QImage mosaicOf(const QImage& image, const RedactionArea& area, int block) {
  QImage patch = image.copy(area.rect).convertToFormat(QImage::Format_RGB32);
  if (patch.isNull() || block <= 1) return patch;
  const std::vector<int> columns = blockEdges(patch.width(), area.origin.x(), block);
  const std::vector<int> rows = blockEdges(patch.height(), area.origin.y(), block);
  mosaicBlocks(patch, area.mask, columns, rows);
  return patch;
}

}  // namespace pictoly
