#include "editor/redaction/GaussianBlur.h"

#include "editor/redaction/RedactionArea.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace pictoly {
namespace {

constexpr std::uint32_t kOne = 65536;

// out[i] += w x in[i]. Restricted parameters and fixed runs of 16 let the compiler vectorise the loop at
// -O2 too.
void addWeighted(std::uint32_t* __restrict out, const uchar* __restrict in, std::uint32_t w, std::size_t n) {
  const std::size_t runs = n - n % 16;
  for (std::size_t i = 0; i < runs; i += 16)
    for (std::size_t j = 0; j < 16; ++j) out[i + j] += w * in[i + j];
  for (std::size_t i = runs; i < n; ++i) out[i] += w * in[i];
}

// Adds weight k x taps[k][i] over the kernel into acc[i] for every i.
void convolve(std::vector<std::uint32_t>& acc, const std::vector<std::uint32_t>& kernel,
              const std::vector<const uchar*>& taps) {
  std::fill(acc.begin(), acc.end(), kOne / 2);
  for (std::size_t k = 0; k < kernel.size(); ++k) addWeighted(acc.data(), taps[k], kernel[k], acc.size());
}

void store(const std::vector<std::uint32_t>& acc, uchar* __restrict out) {
  for (std::size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<uchar>(acc[i] >> 16);
}

}  // namespace

std::vector<std::uint32_t> gaussianKernel(double sigma) {
  const int half = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  const auto centre = static_cast<std::size_t>(half);
  std::vector<double> scaled(2 * centre + 1);
  for (std::size_t j = 0; j < scaled.size(); ++j) {
    const double i = static_cast<double>(j) - half;
    scaled[j] = sigma > 0 ? std::exp(-(i * i) / (2 * sigma * sigma)) : (i == 0);
  }
  const double total = std::accumulate(scaled.begin(), scaled.end(), 0.0);
  std::vector<std::uint32_t> kernel(scaled.size());
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    scaled[i] = scaled[i] / total * kOne;
    kernel[i] = static_cast<std::uint32_t>(std::floor(scaled[i]));
    sum += kernel[i];
  }
  // What rounding down left goes, a unit each, to the weights that lost the most; in pairs, so the
  // kernel stays symmetric, the centre taking an odd one. Each weight stays within a unit of the exact one.
  std::uint32_t left = kOne - sum;
  if (left % 2) {
    ++kernel[centre];
    --left;
  }
  std::vector<std::size_t> pairs(centre);
  std::iota(pairs.begin(), pairs.end(), std::size_t{0});
  std::stable_sort(pairs.begin(), pairs.end(), [&](std::size_t a, std::size_t b) {
    return scaled[a] - std::floor(scaled[a]) > scaled[b] - std::floor(scaled[b]);
  });
  for (std::size_t p = 0; left > 0 && p < pairs.size(); ++p, left -= 2) {
    ++kernel[pairs[p]];
    ++kernel[kernel.size() - 1 - pairs[p]];
  }
  kernel[centre] += left;  // only when the pairs ran out, which the sizes above do not allow
  return kernel;
}

QImage gaussianBlurred(const QImage& source, const QRect& region, double sigma) {
  QImage out(region.size(), QImage::Format_RGB32);
  if (out.isNull() || source.isNull()) return out;
  const std::vector<std::uint32_t> kernel = gaussianKernel(sigma);
  const int half = static_cast<int>(kernel.size() / 2);
  const int width = region.width();
  const int lastX = source.width() - 1;
  const int lastY = source.height() - 1;
  const std::size_t bytes = static_cast<std::size_t>(width) * 4;

  // Along the rows, for every source row the columns need: the region's rows and `half` on either side.
  const int firstRow = std::max(0, region.top() - half);
  const int endRow = std::min(source.height(), region.bottom() + 1 + half);
  std::vector<uchar> rows(static_cast<std::size_t>(endRow - firstRow) * bytes);
  std::vector<QRgb> padded(static_cast<std::size_t>(width + 2 * half));
  std::vector<std::uint32_t> acc(bytes);
  std::vector<const uchar*> taps(kernel.size());
  for (int y = firstRow; y < endRow; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int i = 0; i < static_cast<int>(padded.size()); ++i)
      padded[static_cast<std::size_t>(i)] = line[std::clamp(region.left() - half + i, 0, lastX)];
    for (std::size_t k = 0; k < kernel.size(); ++k) taps[k] = reinterpret_cast<const uchar*>(padded.data() + k);
    convolve(acc, kernel, taps);
    store(acc, rows.data() + static_cast<std::size_t>(y - firstRow) * bytes);
  }
  // Along the columns, rows beyond the source repeating its edge rows.
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (std::size_t k = 0; k < kernel.size(); ++k) {
      const int row = std::clamp(y + static_cast<int>(k) - half, 0, lastY) - firstRow;
      taps[k] = rows.data() + static_cast<std::size_t>(row) * bytes;
    }
    convolve(acc, kernel, taps);
    store(acc, out.scanLine(y - region.top()));
  }
  return out;
}

QImage gaussianBlurOf(const QImage& image, const RedactionArea& area, int radius) {
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  QImage blurred = gaussianBlurred(source, area.rect, blurSigma(radius));
  if (!area.mask.isNull()) keepOutsideShape(blurred, source.copy(area.rect), area.mask);
  return blurred;
}

}  // namespace pictoly
