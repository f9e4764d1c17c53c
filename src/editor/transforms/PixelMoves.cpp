/*
 * Exact pixel moves on RGB32 copies. rotatedRightAngle dispatches a half or quarter turn. mirrored
 * flips the whole image row by row, or with a selection only the pixels inside its shape mask,
 * each read from its mirror position in the unchanged source. The quarter turn walks the source in
 * 64-pixel tiles so that both the reads and the strided column writes stay local.
 */
#include "editor/transforms/PixelMoves.h"

#include "editor/transforms/ShapeRows.h"

#include <algorithm>
#include <cstring>

namespace pictoly {

namespace {

// Tiles keep both the rows read and the rows written in the cache while columns become rows.
constexpr int kTile = 64;

QImage rotatedQuarter(const QImage& source, bool clockwise) {
  const int w = source.width();
  const int h = source.height();
  // Width and height swap for a quarter turn.
  QImage out(h, w, QImage::Format_RGB32);
  const auto* in = reinterpret_cast<const QRgb*>(source.constBits());
  auto* to = reinterpret_cast<QRgb*>(out.bits());
  // Strides are counted in pixels, not bytes, because the pointers step over whole RGB32 pixels.
  const qsizetype inStride = source.bytesPerLine() / 4;
  const qsizetype outStride = out.bytesPerLine() / 4;
  for (int ty = 0; ty < h; ty += kTile) {
    for (int tx = 0; tx < w; tx += kTile) {
      const int yEnd = std::min(ty + kTile, h);
      const int xEnd = std::min(tx + kTile, w);
      for (int y = ty; y < yEnd; ++y) {
        const QRgb* row = in + y * inStride;
        // Clockwise (x, y) goes to (h - 1 - y, x); counter-clockwise to (y, w - 1 - x).
        if (clockwise) {
          QRgb* column = to + (h - 1 - y);
          // E.g. in a 3-wide, 2-high image, source (2, 0) lands in output row 2, column 1.
          for (int x = tx; x < xEnd; ++x) column[x * outStride] = row[x];
        } else {
          QRgb* column = to + y;
          for (int x = tx; x < xEnd; ++x) column[(w - 1 - x) * outStride] = row[x];
        }
      }
    }
  }
  return out;
}

QImage rotatedHalf(const QImage& source) {
  QImage out(source.size(), QImage::Format_RGB32);
  const int w = source.width();
  const int h = source.height();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* target = reinterpret_cast<QRgb*>(out.scanLine(h - 1 - y));
    // A half turn writes the last row, reversed, into the first, and so on up the image.
    std::reverse_copy(row, row + w, target);
  }
  return out;
}

QImage flippedWhole(const QImage& source, MirrorAxis axis) {
  QImage out(source.size(), QImage::Format_RGB32);
  const int w = source.width();
  const int h = source.height();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    if (axis == MirrorAxis::Horizontal) {
      std::reverse_copy(row, row + w, reinterpret_cast<QRgb*>(out.scanLine(y)));
    } else {
      std::memcpy(out.scanLine(h - 1 - y), row, size_t(w) * sizeof(QRgb));
    }
  }
  return out;
}

}  // namespace

QImage rotatedRightAngle(const QImage& image, RightAngle turn) {
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  // A null image comes back as it is instead of a turned one being allocated.
  if (source.isNull()) return source;
  switch (turn) {
    case RightAngle::Half:
      return rotatedHalf(source);
    case RightAngle::Clockwise:
      return rotatedQuarter(source, true);
    case RightAngle::CounterClockwise:
      return rotatedQuarter(source, false);
  }
  return source;
}

QImage mirrored(const QImage& image, MirrorAxis axis, const std::optional<SelectionFrame>& selection) {
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  if (source.isNull()) return source;
  if (!selection) return flippedWhole(source, axis);
  QImage out = source;
  const QRect block = selection->rect;
  const bool horizontal = axis == MirrorAxis::Horizontal;
  forEachShapeRow(out, *selection, [&](int y, int x0, int x1, const uchar* inside, QRgb* row) {
    // Vertical flips reflect y across the block, e.g. a top of 10 and a height of 4 send row 10 to
    // 13 and row 13 to 10; horizontal flips keep y.
    const int fromY = horizontal ? y : 2 * block.top() + block.height() - 1 - y;
    if (fromY < 0 || fromY >= source.height()) return;
    // Reads come from source, not out, so pixels already written in this pass are never read back.
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(fromY));
    for (int x = x0; x < x1; ++x) {
      if (!inside[x - block.left()]) continue;
      // Columns reflect the same way, across the block's left edge and width.
      const int fromX = horizontal ? 2 * block.left() + block.width() - 1 - x : x;
      if (fromX >= 0 && fromX < source.width()) row[x] = from[fromX];
    }
  });
  return out;
}

}  // namespace pictoly
