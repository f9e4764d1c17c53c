#include "codecs/GifQuantizer.h"

#include <algorithm>
#include <array>
#include <bit>

namespace pictoly::gif {
namespace {

constexpr uint32_t kEmpty = 0xFFFFFFFFu;
constexpr uint16_t kNoIndex = 0xFFFF;
constexpr int kMaxTableLog2 = 21;

// Exact colours and their pixel counts, open addressing. It stops taking new colours when half full: a picture
// with that many colours is photo-like, and the colours it has seen by then still get their counts.
class ColourCounts {
 public:
  explicit ColourCounts(qint64 pixels) {
    const int log2 = std::clamp(int(std::bit_width(quint64(pixels) * 2)), 10, kMaxTableLog2);
    m_shift = 32 - log2;
    m_keys.assign(size_t(1) << log2, kEmpty);
    m_counts.assign(m_keys.size(), 0);
    m_index.assign(m_keys.size(), kNoIndex);
  }

  void add(uint32_t rgb, uint32_t n) {
    size_t slot = home(rgb);
    while (m_keys[slot] != rgb) {
      if (m_keys[slot] == kEmpty) {
        if (m_size * 2 >= m_keys.size()) {
          m_overflow = true;
          return;
        }
        m_keys[slot] = rgb;
        ++m_size;
        break;
      }
      slot = (slot + 1) & (m_keys.size() - 1);
    }
    m_counts[slot] += n;
  }

  // The palette index given to a colour, or kNoIndex.
  uint16_t indexOf(uint32_t rgb) const {
    for (size_t slot = home(rgb);; slot = (slot + 1) & (m_keys.size() - 1)) {
      if (m_keys[slot] == rgb) return m_index[slot];
      if (m_keys[slot] == kEmpty) return kNoIndex;
    }
  }

  void setIndex(uint32_t rgb, uint16_t index) {
    for (size_t slot = home(rgb);; slot = (slot + 1) & (m_keys.size() - 1)) {
      if (m_keys[slot] == rgb) {
        m_index[slot] = index;
        return;
      }
    }
  }

  bool overflow() const { return m_overflow; }
  size_t size() const { return m_size; }

  struct Entry {
    uint32_t rgb;
    uint32_t count;
  };
  std::vector<Entry> entries() const {
    std::vector<Entry> all;
    all.reserve(m_size);
    for (size_t i = 0; i < m_keys.size(); ++i) {
      if (m_keys[i] != kEmpty) all.push_back({m_keys[i], m_counts[i]});
    }
    return all;
  }

 private:
  size_t home(uint32_t rgb) const { return size_t((rgb * 0x9E3779B1u) >> m_shift); }

  int m_shift = 0;
  size_t m_size = 0;
  bool m_overflow = false;
  std::vector<uint32_t> m_keys;
  std::vector<uint32_t> m_counts;
  std::vector<uint16_t> m_index;
};

// Calls visit(rgb, x, length) for each run of equal pixels in each row; screenshots are mostly long runs.
template <typename Visit>
void forEachRun(const QImage& image, Visit&& visit) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width();) {
      const uint32_t rgb = row[x] & 0xFFFFFFu;
      int end = x + 1;
      while (end < image.width() && (row[end] & 0xFFFFFFu) == rgb) ++end;
      visit(rgb, y, x, end - x);
      x = end;
    }
  }
}

// Median cut over a histogram of 6 bits a channel; each cell keeps the exact sums of its pixels.
constexpr int kBits = 6;
constexpr int kSide = 1 << kBits;

inline int cellOf(uint32_t rgb) {
  const uint32_t r = (rgb >> (24 - kBits)) & (kSide - 1);
  const uint32_t g = (rgb >> (16 - kBits)) & (kSide - 1);
  const uint32_t b = (rgb >> (8 - kBits)) & (kSide - 1);
  return int((r << (2 * kBits)) | (g << kBits) | b);
}

struct Cell {
  uint32_t count = 0;
  std::array<uint64_t, 3> sum{};  // red, green, blue
};

class MedianCut {
 public:
  explicit MedianCut(std::vector<Cell>* cells) : m_cells(*cells) {}

  std::vector<QRgb> palette(int colours) {
    Box all;
    all.lo = {0, 0, 0};
    all.hi = {kSide - 1, kSide - 1, kSide - 1};
    if (!measure(&all)) return {};
    m_boxes.push_back(all);
    while (int(m_boxes.size()) < colours) {
      auto widest = std::max_element(m_boxes.begin(), m_boxes.end(),
                                     [](const Box& a, const Box& b) { return a.splitWeight() < b.splitWeight(); });
      if (widest->splitWeight() <= 0) break;
      Box second;
      if (!split(&*widest, &second)) break;
      m_boxes.push_back(second);
    }
    std::vector<QRgb> result;
    for (const Box& b : m_boxes) {
      auto mean = [&](int c) { return int((b.sum[size_t(c)] + b.count / 2) / b.count); };
      result.push_back(qRgb(mean(0), mean(1), mean(2)));
    }
    return result;
  }

 private:
  struct Box {
    std::array<int, 3> lo{};
    std::array<int, 3> hi{};
    uint64_t count = 0;
    std::array<uint64_t, 3> sum{};
    std::array<double, 3> spread{};  // squared error of the cell means along each axis
    bool single() const { return lo == hi; }
    double splitWeight() const { return single() ? 0 : spread[0] + spread[1] + spread[2]; }
  };

  Cell& cell(int r, int g, int b) { return m_cells[size_t((r << (2 * kBits)) | (g << kBits) | b)]; }

  // Shrinks the box to its occupied cells and sums them; false when it holds no pixel.
  bool measure(Box* box) {
    std::array<int, 3> lo = {kSide, kSide, kSide};
    std::array<int, 3> hi = {-1, -1, -1};
    Box m;
    std::array<double, 3> squares{};
    for (int r = box->lo[0]; r <= box->hi[0]; ++r) {
      for (int g = box->lo[1]; g <= box->hi[1]; ++g) {
        for (int b = box->lo[2]; b <= box->hi[2]; ++b) {
          const Cell& c = cell(r, g, b);
          if (c.count == 0) continue;
          const std::array<int, 3> at = {r, g, b};
          for (size_t k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], at[k]);
            hi[k] = std::max(hi[k], at[k]);
            m.sum[k] += c.sum[k];
            squares[k] += double(c.sum[k]) * double(c.sum[k]) / c.count;
          }
          m.count += c.count;
        }
      }
    }
    if (m.count == 0) return false;
    m.lo = lo;
    m.hi = hi;
    for (size_t k = 0; k < 3; ++k) {
      m.spread[k] = squares[k] - double(m.sum[k]) * double(m.sum[k]) / double(m.count);
    }
    *box = m;
    return true;
  }

  // Cuts the box across its most spread axis at the median pixel; the upper part goes to `upper`.
  bool split(Box* box, Box* upper) {
    const size_t axis = size_t(std::max_element(box->spread.begin(), box->spread.end()) - box->spread.begin());
    size_t cutAxis = axis;
    if (box->lo[axis] == box->hi[axis]) {  // no spread between cells on that axis: cut any axis that has cells
      for (size_t k = 0; k < 3; ++k) {
        if (box->lo[k] < box->hi[k]) cutAxis = k;
      }
    }
    std::array<uint64_t, kSide> along{};
    for (int r = box->lo[0]; r <= box->hi[0]; ++r) {
      for (int g = box->lo[1]; g <= box->hi[1]; ++g) {
        for (int b = box->lo[2]; b <= box->hi[2]; ++b) {
          const std::array<int, 3> at = {r, g, b};
          along[size_t(at[cutAxis])] += cell(r, g, b).count;
        }
      }
    }
    int cut = box->lo[cutAxis];
    uint64_t below = along[size_t(cut)];
    while (cut + 1 < box->hi[cutAxis] && below * 2 < box->count) below += along[size_t(++cut)];
    Box lower = *box;
    *upper = *box;
    lower.hi[cutAxis] = cut;
    upper->lo[cutAxis] = cut + 1;
    if (!measure(&lower) || !measure(upper)) return false;
    *box = lower;
    return true;
  }

  std::vector<Cell>& m_cells;
  std::vector<Box> m_boxes;
};

QRgb meanOf(const Cell& c) {
  auto channel = [&](size_t k) { return int((c.sum[k] + c.count / 2) / c.count); };
  return qRgb(channel(0), channel(1), channel(2));
}

inline int distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b);
  const int dg = qGreen(a) - qGreen(b);
  const int db = qBlue(a) - qBlue(b);
  return dr * dr + dg * dg + db * db;
}

uint8_t nearest(const std::vector<QRgb>& palette, QRgb colour) {
  size_t best = 0;
  int bestDistance = distance(palette[0], colour);
  for (size_t i = 1; i < palette.size() && bestDistance > 0; ++i) {
    const int d = distance(palette[i], colour);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return uint8_t(best);
}

// Lloyd passes over the occupied cells: each shared entry moves to the mean of the cells nearest to it. The
// reserved entries (the first `fixed`) stay where they are.
void refine(const std::vector<Cell>& cells, size_t fixed, std::vector<QRgb>* palette) {
  constexpr int kPasses = 2;
  std::vector<size_t> occupied;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].count > 0) occupied.push_back(i);
  }
  for (int pass = 0; pass < kPasses; ++pass) {
    std::vector<Cell> moved(palette->size());
    for (size_t i : occupied) {
      const Cell& c = cells[i];
      Cell& m = moved[nearest(*palette, meanOf(c))];
      m.count += c.count;
      for (size_t k = 0; k < 3; ++k) m.sum[k] += c.sum[k];
    }
    for (size_t e = fixed; e < palette->size(); ++e) {
      if (moved[e].count > 0) (*palette)[e] = meanOf(moved[e]);
    }
  }
}

}  // namespace

IndexedImage quantize(const QImage& source, int maxColours) {
  IndexedImage out;
  if (source.isNull()) return out;
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  maxColours = std::clamp(maxColours, 2, 256);
  out.width = image.width();
  out.height = image.height();
  out.indices.resize(size_t(out.width) * size_t(out.height));
  const qint64 pixels = qint64(out.width) * out.height;

  ColourCounts counts(pixels);
  forEachRun(image, [&](uint32_t rgb, int, int, int length) { counts.add(rgb, uint32_t(length)); });

  std::vector<ColourCounts::Entry> entries = counts.entries();
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.count != b.count ? a.count > b.count : a.rgb < b.rgb; });
  const bool exact = !counts.overflow() && entries.size() <= size_t(maxColours);

  // Colours that cover a sizeable area keep their own entry: exactly the picture's colours when they fit,
  // otherwise up to three eighths of the palette for the colours of windows, text and borders.
  const size_t reservedLimit = exact ? entries.size() : size_t(maxColours) * 3 / 8;
  const uint64_t threshold = exact ? 0 : std::max<uint64_t>(16, uint64_t(pixels) / 4096);
  for (const auto& e : entries) {
    if (out.palette.size() >= reservedLimit || e.count < threshold) break;
    counts.setIndex(e.rgb, uint16_t(out.palette.size()));
    out.palette.push_back(0xFF000000u | e.rgb);
  }

  std::vector<Cell> cells;
  std::vector<uint16_t> cellIndex;
  if (!exact) {
    cells.resize(size_t(1) << (3 * kBits));
    forEachRun(image, [&](uint32_t rgb, int, int, int length) {
      if (counts.indexOf(rgb) != kNoIndex) return;
      Cell& c = cells[size_t(cellOf(rgb))];
      c.count += uint32_t(length);
      c.sum[0] += uint64_t(qRed(rgb)) * uint32_t(length);
      c.sum[1] += uint64_t(qGreen(rgb)) * uint32_t(length);
      c.sum[2] += uint64_t(qBlue(rgb)) * uint32_t(length);
    });
    const size_t reserved = out.palette.size();
    MedianCut cut(&cells);
    for (QRgb c : cut.palette(maxColours - int(reserved))) out.palette.push_back(c);
    refine(cells, reserved, &out.palette);
    cellIndex.assign(cells.size(), kNoIndex);
  }

  forEachRun(image, [&](uint32_t rgb, int y, int x, int length) {
    uint16_t index = counts.indexOf(rgb);
    if (index == kNoIndex) {
      // Every other colour takes the palette entry nearest to the mean of its histogram cell.
      const size_t cellNumber = size_t(cellOf(rgb));
      uint16_t& cached = cellIndex[cellNumber];
      if (cached == kNoIndex) {
        cached = nearest(out.palette, meanOf(cells[cellNumber]));
      }
      index = cached;
    }
    std::fill_n(out.indices.begin() + qsizetype(y) * out.width + x, length, uint8_t(index));
  });
  return out;
}

}  // namespace pictoly::gif
