/*
 * Two colour passes on an RGB32 copy. greyed maps each pixel through a table built once from its
 * channel sum. inverted flips the colour bits of the pixels inside the selection's shape mask.
 */
#include "editor/transforms/ColourTransforms.h"

#include "editor/transforms/ShapeRows.h"

#include <array>

namespace pictoly {

namespace {

// The grey pixel of each channel sum 0 ... 765.
std::array<QRgb, 766> greyOfSum() {
  std::array<QRgb, 766> table{};
  for (unsigned sum = 0; sum < table.size(); ++sum) {
    // E.g. sum 4 gives g = 5 / 3 = 1, as 4/3 is 1.33; sum 5 gives 6 / 3 = 2, as 5/3 is 1.67.
    const unsigned g = (sum + 1) / 3;  // thirds never tie, so this is the nearest
    table[sum] = 0xff000000u | (g << 16) | (g << 8) | g;
  }
  return table;
}

}  // namespace

QImage greyed(const QImage& image) {
  static const std::array<QRgb, 766> grey = greyOfSum();
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = row[x];
      row[x] = grey[((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)];
    }
  }
  return out;
}

QImage inverted(const QImage& image, const SelectionFrame& selection) {
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  const int left = selection.rect.left();
  forEachShapeRow(out, selection, [left](int, int x0, int x1, const uchar* inside, QRgb* row) {
    for (int x = x0; x < x1; ++x) {
      // The XOR leaves alpha as it is and turns each channel v into 255 - v.
      if (inside[x - left]) row[x] ^= 0x00ffffffu;
    }
  });
  return out;
}

}  // namespace pictoly
