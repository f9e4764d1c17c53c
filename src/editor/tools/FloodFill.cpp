#include "editor/tools/FloodFill.h"

#include <vector>

namespace pictoly {

namespace {

constexpr QRgb kColourBits = 0x00FFFFFF;

}  // namespace

QRect floodFill(QImage& image, QPoint seed, QRgb color) {
  if (!image.rect().contains(seed)) return {};
  if (image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
  const QRgb target = image.pixel(seed) & kColourBits;
  const QRgb fill = (color & kColourBits) | 0xFF000000u;
  if ((fill & kColourBits) == target) return {};

  const int width = image.width();
  const int height = image.height();
  auto* const bits = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  const auto matches = [&](const QRgb* row, int x) { return (row[x] & kColourBits) == target; };

  int left = seed.x();
  int right = seed.x();
  int top = seed.y();
  int bottom = seed.y();
  // Each entry is a pixel that may start an unfilled run of the area.
  std::vector<QPoint> pending{seed};
  while (!pending.empty()) {
    const QPoint start = pending.back();
    pending.pop_back();
    QRgb* row = bits + start.y() * stride;
    if (!matches(row, start.x())) continue;
    int x0 = start.x();
    int x1 = start.x();
    while (x0 > 0 && matches(row, x0 - 1)) --x0;
    while (x1 + 1 < width && matches(row, x1 + 1)) ++x1;
    for (int x = x0; x <= x1; ++x) row[x] = fill;
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, start.y());
    bottom = std::max(bottom, start.y());
    for (const int y : {start.y() - 1, start.y() + 1}) {
      if (y < 0 || y >= height) continue;
      const QRgb* next = bits + y * stride;
      for (int x = x0; x <= x1; ++x) {
        if (!matches(next, x)) continue;
        pending.emplace_back(x, y);
        while (x + 1 <= x1 && matches(next, x + 1)) ++x;
      }
    }
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace pictoly
