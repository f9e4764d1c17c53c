/*
 * Finds a 4-connected area of one colour with a scanline search and paints it. floodArea pops a
 * pending seed, widens it left and right into a run of matching pixels not yet visited, and marks
 * that run in a bitmap with one bit for each pixel. It then queues one seed for each matching
 * stretch in the rows above and below, and collects the runs and their bounding box into a
 * FloodArea. paintArea fills those runs on a target that may be a crop of the image, and floodFill
 * does both on the whole image.
 */
#include "editor/tools/FloodFill.h"

#include <algorithm>
#include <cstdint>

namespace pictoly {

namespace {

constexpr QRgb kColourBits = 0x00FFFFFF;

// One bit a pixel: already part of a found run.
class Visited {
 public:
  // Bits are numbered row by row as y * width + x and rounded up to whole 64-bit words; a 10x10
  // image needs 100 bits, so two words.
  explicit Visited(QSize size) : m_width(size.width()), m_bits((qsizetype(size.width()) * size.height() + 63) / 64) {}
  bool test(int x, int y) const {
    const qsizetype i = qsizetype(y) * m_width + x;
    return (m_bits[size_t(i >> 6)] >> (i & 63)) & 1u;
  }
  // The 64 pixels from (x, y) on are all visited (x starts a word of the bits).
  bool wordVisited(int x, int y) const {
    const qsizetype i = qsizetype(y) * m_width + x;
    // This is true only at a word boundary, so a word is skipped only when all 64 of its bits are
    // set.
    return (i & 63) == 0 && m_bits[size_t(i >> 6)] == ~std::uint64_t{0};
  }
  void setRun(int y, int left, int right) {
    const qsizetype first = qsizetype(y) * m_width + left;
    const qsizetype last = qsizetype(y) * m_width + right;
    const auto firstWord = size_t(first >> 6);
    const auto lastWord = size_t(last >> 6);
    // These are the masks from first's bit upward and from last's bit downward; first at bit 3 and
    // last at bit 5 of one word give 0b111000.
    const std::uint64_t fromFirst = ~std::uint64_t{0} << (first & 63);
    const std::uint64_t toLast = ~std::uint64_t{0} >> (63 - (last & 63));
    if (firstWord == lastWord) {
      m_bits[firstWord] |= fromFirst & toLast;
      return;
    }
    m_bits[firstWord] |= fromFirst;
    // Words strictly between the two ends lie wholly inside the run.
    std::fill(m_bits.begin() + qsizetype(firstWord) + 1, m_bits.begin() + qsizetype(lastWord), ~std::uint64_t{0});
    m_bits[lastWord] |= toLast;
  }

 private:
  int m_width;
  std::vector<std::uint64_t> m_bits;
};

}  // namespace

FloodArea floodArea(const QImage& source, QPoint seed) {
  FloodArea area;
  if (!source.rect().contains(seed)) return area;
  // Other depths are converted to RGB32 so each scanline can be read as QRgb values; a 32-bit
  // source is used as it is.
  const QImage image = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
  // Only the colour bits are compared, so pixels that differ only in the fourth byte join the
  // area.
  const QRgb target = image.pixel(seed) & kColourBits;
  const int width = image.width();
  const int height = image.height();
  Visited visited(image.size());
  // A pixel is open when it has the seed colour and is not yet part of a run.
  const auto open = [&](const QRgb* row, int x, int y) {
    return (row[x] & kColourBits) == target && !visited.test(x, y);
  };

  int left = seed.x();
  int right = seed.x();
  int top = seed.y();
  int bottom = seed.y();
  // Each entry is a pixel that may start a run not found yet.
  std::vector<QPoint> pending{seed};
  while (!pending.empty()) {
    const QPoint start = pending.back();
    pending.pop_back();
    const int y = start.y();
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // A queued seed may already lie inside a run found after it was queued.
    if (!open(row, start.x(), y)) continue;
    int x0 = start.x();
    int x1 = start.x();
    while (x0 > 0 && open(row, x0 - 1, y)) --x0;
    while (x1 + 1 < width && open(row, x1 + 1, y)) ++x1;
    visited.setRun(y, x0, x1);
    area.runs.push_back({y, x0, x1});
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    // The neighbouring rows are checked only within this run's columns; a seed there is widened
    // past them when it is popped.
    for (const int next : {y - 1, y + 1}) {
      if (next < 0 || next >= height) continue;
      const auto* nextRow = reinterpret_cast<const QRgb*>(image.constScanLine(next));
      for (int x = x0; x <= x1; ++x) {
        // When x starts a fully visited word and the run reaches 63 more columns, the whole word
        // is passed at once; x = 64 with x1 = 200 jumps to 127, and ++x then gives 128.
        if (x + 63 <= x1 && visited.wordVisited(x, next)) {
          x += 63;  // a run found before, seen a word at a time
          continue;
        }
        if (!open(nextRow, x, next)) continue;
        // One seed is queued for each stretch of open pixels, and the loop below skips the rest of
        // that stretch, because popping the seed widens it anyway.
        pending.emplace_back(x, next);
        while (x + 1 <= x1 && open(nextRow, x + 1, next)) ++x;
      }
    }
  }
  // The corners are inclusive, so a single pixel gives a 1x1 rectangle; a seed outside the image
  // returned earlier with a null rectangle.
  area.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
  return area;
}

void paintArea(QImage& target, QPoint origin, const FloodArea& area, QRgb color) {
  if (target.depth() != 32) target = target.convertToFormat(QImage::Format_RGB32);
  // The stored pixel is always opaque, whatever the fourth byte of color is.
  const QRgb fill = (color & kColourBits) | 0xFF000000u;
  for (const FloodArea::Run& run : area.runs) {
    // Runs are in image coordinates; subtracting origin maps them into target, which must cover
    // the area's bounds.
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(run.y - origin.y()));
    std::fill(row + run.left - origin.x(), row + run.right - origin.x() + 1, fill);
  }
}

QRect floodFill(QImage& image, QPoint seed, QRgb color) {
  // The image is left untouched when the seed is outside it or its colour bits already equal
  // color's.
  if (!image.rect().contains(seed) || ((image.pixel(seed) ^ color) & kColourBits) == 0) return {};
  const FloodArea area = floodArea(image, seed);
  paintArea(image, QPoint(0, 0), area, color);
  return area.bounds;
}

}  // namespace pictoly
