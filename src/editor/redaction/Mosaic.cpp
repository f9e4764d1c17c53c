/*
 * Pixelates a patch block by block. mosaicOf copies the area, finds the block edges from the
 * selection's corner and passes them to mosaicBlocks, which takes one of two paths. Without a
 * mask, rectangleBlocks sums whole rows with a byte loop; with a mask, addLine sums only the
 * masked pixels of each block. Both paths turn each BlockSum into a rounded mean with meanOf.
 */
#include "editor/redaction/Mosaic.h"

#include "editor/redaction/BlockEdges.h"
#include "editor/redaction/RedactionArea.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pictoly {
namespace {

struct BlockSum {
  // 64-bit totals, since a block row's channel sums are added here line after line.
  std::uint64_t b = 0, g = 0, r = 0, a = 0;
  std::uint32_t count = 0;
};

// The pixels of columns [from, to) of a line that lie inside the mask.
void addLine(BlockSum& sum, const QRgb* line, const uchar* mask, int from, int to) {
  // Each line segment is summed in 32-bit locals and then added once to the block's totals.
  std::uint32_t b = 0, g = 0, r = 0, a = 0, count = 0;
  for (int x = from; x < to; ++x) {
    if (!mask[x]) continue;
    const QRgb p = line[x];
    b += p & 0xff;
    g += (p >> 8) & 0xff;
    r += (p >> 16) & 0xff;
    a += p >> 24;
    ++count;
  }
  sum.b += b;
  sum.g += g;
  sum.r += r;
  sum.a += a;
  sum.count += count;
}

QRgb meanOf(const BlockSum& s) {
  const std::uint64_t half = s.count / 2;
  // Adding half the count rounds to the nearest value: 10 and 11 give (21 + 1) / 2 = 11. The count
  // must not be 0.
  const auto mean = [&](std::uint64_t total) { return static_cast<QRgb>((total + half) / s.count); };
  return mean(s.b) | mean(s.g) << 8 | mean(s.r) << 16 | mean(s.a) << 24;
}

// sum[i] += line[i]. Restricted parameters and fixed runs of 16 let the compiler vectorise the loop at
// -O2 too.
void addBytes(std::uint32_t* __restrict sum, const uchar* __restrict line, std::size_t n) {
  const std::size_t runs = n - n % 16;
  for (std::size_t i = 0; i < runs; i += 16)
    for (std::size_t j = 0; j < 16; ++j) sum[i + j] += line[i + j];
  for (std::size_t i = runs; i < n; ++i) sum[i] += line[i];
}

// Without a shape every pixel of a block counts: the rows of a block row are added up column by column
// (a loop the compiler vectorises), the columns of each block then summed, and one row of means is
// copied into every row of the block row.
void rectangleBlocks(QImage& patch, std::span<const int> columnEdges, std::span<const int> rowEdges) {
  const std::size_t bytes = static_cast<std::size_t>(patch.width()) * 4;
  // Four sums per pixel, one for each byte, built up over the lines of the block row.
  std::vector<std::uint32_t> columns(bytes);
  std::vector<QRgb> means(static_cast<std::size_t>(patch.width()));
  for (std::size_t row = 0; row + 1 < rowEdges.size(); ++row) {
    const int top = rowEdges[row];
    const int bottom = rowEdges[row + 1];
    std::fill(columns.begin(), columns.end(), 0u);
    for (int y = top; y < bottom; ++y) {
      addBytes(columns.data(), patch.constScanLine(y), bytes);
    }
    for (std::size_t b = 0; b + 1 < columnEdges.size(); ++b) {
      const auto from = static_cast<std::size_t>(columnEdges[b]);
      const auto to = static_cast<std::size_t>(columnEdges[b + 1]);
      std::uint64_t total[4] = {};
      for (std::size_t x = from; x < to; ++x)
        for (std::size_t c = 0; c < 4; ++c) total[c] += columns[x * 4 + c];
      BlockSum block{total[0], total[1], total[2], total[3],
                     static_cast<std::uint32_t>((to - from) * static_cast<std::size_t>(bottom - top))};
      std::fill(means.begin() + static_cast<std::ptrdiff_t>(from), means.begin() + static_cast<std::ptrdiff_t>(to),
                meanOf(block));
    }
    for (int y = top; y < bottom; ++y)
      std::copy(means.begin(), means.end(), reinterpret_cast<QRgb*>(patch.scanLine(y)));
  }
}

}  // namespace

void mosaicBlocks(QImage& patch, const QImage& mask, std::span<const int> columnEdges, std::span<const int> rowEdges) {
  // With fewer than two edges on a side there is no block, and the patch is left unchanged.
  if (columnEdges.size() < 2 || rowEdges.size() < 2) return;
  if (mask.isNull()) {
    rectangleBlocks(patch, columnEdges, rowEdges);
    return;
  }
  const std::size_t blocks = columnEdges.size() - 1;
  std::vector<BlockSum> sums(blocks);
  std::vector<QRgb> means(blocks);
  for (std::size_t row = 0; row + 1 < rowEdges.size(); ++row) {
    const int top = rowEdges[row];
    const int bottom = rowEdges[row + 1];
    std::fill(sums.begin(), sums.end(), BlockSum{});
    for (int y = top; y < bottom; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(patch.constScanLine(y));
      const uchar* m = mask.constScanLine(y);
      for (std::size_t b = 0; b < blocks; ++b) addLine(sums[b], line, m, columnEdges[b], columnEdges[b + 1]);
    }
    // A block with no pixel in the mask gets no mean; its 0 is never written, because the loop
    // below skips that block.
    for (std::size_t b = 0; b < blocks; ++b) means[b] = sums[b].count ? meanOf(sums[b]) : 0;
    for (int y = top; y < bottom; ++y) {
      auto* line = reinterpret_cast<QRgb*>(patch.scanLine(y));
      const uchar* m = mask.constScanLine(y);
      for (std::size_t b = 0; b < blocks; ++b) {
        if (!sums[b].count) continue;
        const QRgb mean = means[b];
        for (int x = columnEdges[b]; x < columnEdges[b + 1]; ++x)
          if (m[x]) line[x] = mean;
      }
    }
  }
}

QImage mosaicOf(const QImage& image, const RedactionArea& area, int block) {
  QImage patch = image.copy(area.rect).convertToFormat(QImage::Format_RGB32);
  // An empty area gives a null patch; with a block of 1 or less, the unchanged copy is returned.
  if (patch.isNull() || block <= 1) return patch;
  // The origin is at or before 0: with origin.x = -3 and block 8, the first border is at -3 + 8 =
  // 5, so columns 0 to 5 form a cut block.
  const std::vector<int> columns = blockEdges(patch.width(), area.origin.x(), block);
  const std::vector<int> rows = blockEdges(patch.height(), area.origin.y(), block);
  mosaicBlocks(patch, area.mask, columns, rows);
  return patch;
}

}  // namespace pictoly
