#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// Reduces a picture to at most 256 colours for GIF. A picture that has few enough colours keeps them exactly
// (the usual case for screenshots of windows). Otherwise the colours that cover sizeable areas (window
// backgrounds, text, borders) keep palette entries of their own and median cut shares the rest out among
// everything else (photos, gradients, anti-aliased edges). No dithering.
namespace pictoly::gif {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<QRgb> palette;     // at most 256 entries, alpha 255
  std::vector<uint8_t> indices;  // width * height, rows top-down
};

IndexedImage quantize(const QImage& image, int maxColours = 256);

}  // namespace pictoly::gif
