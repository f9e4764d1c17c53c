#pragma once

#include <QtGlobal>

// RGB32 rows (bytes B, G, R, unused in memory) as the R, G, B[, A] sample rows of PNG and TIFF.
namespace pictoly::samples {

struct Unchanged {
  uchar operator()(uchar v) const { return v; }
};

// `Samples` 3 gives R, G, B; 4 adds an alpha sample of 255. `map` is applied to each colour sample.
template <int Samples, typename Map = Unchanged>
inline void fromRgb32(const uchar* src, int width, uchar* dst, Map map = {}) {
  static_assert(Samples == 3 || Samples == 4);
  for (int x = 0; x < width; ++x, src += 4, dst += Samples) {
    dst[0] = map(src[2]);
    dst[1] = map(src[1]);
    dst[2] = map(src[0]);
    if constexpr (Samples == 4) dst[3] = 0xFF;
  }
}

}  // namespace pictoly::samples
