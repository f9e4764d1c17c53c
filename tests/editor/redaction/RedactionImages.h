#pragma once

#include <QImage>
#include <cstdint>

namespace pictoly::test {

// A picture whose every pixel differs from its neighbours, the same on every run.
inline QImage noise(int width, int height, std::uint32_t seed = 7) {
  QImage image(width, height, QImage::Format_RGB32);
  std::uint32_t state = seed;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      image.setPixel(x, y, 0xff000000u | (state >> 8));
    }
  }
  return image;
}

inline QImage flat(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

}  // namespace pictoly::test
