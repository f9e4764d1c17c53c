/*
 * Blends non-premultiplied ARGB pictures, pixel by pixel with blendChannel, into opaque RGB32
 * results. compositeRows does the per-pixel work and asks a callback for the background pixel
 * under each picture pixel; when the callback returns null, a fill colour is used instead. The
 * compositeOver overloads supply that callback for a background image or for a solid colour.
 * drawComposited clips the picture to a target, composites the overlap over the target's own
 * pixels and copies the result back.
 */
#include "png/PngComposite.h"

#include <QRect>

namespace pictoly::png {

namespace {

inline QRgb blend(QRgb pixel, QRgb background) {
  const int a = qAlpha(pixel);
  // Opaque pixels skip the arithmetic, and qRgb makes every other result opaque, so the
  // background's alpha never reaches the output.
  if (a == 255) return pixel | 0xff000000u;
  return qRgb(blendChannel(qRed(pixel), qRed(background), a), blendChannel(qGreen(pixel), qGreen(background), a),
              blendChannel(qBlue(pixel), qBlue(background), a));
}

// Rows of `picture` blended over `rowOf(y)` (a background row aligned with the picture, or null for `fill`).
template <typename RowOf>
QImage compositeRows(const QImage& picture, QRgb fill, RowOf rowOf) {
  const QImage argb =
      picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  QImage out(argb.size(), QImage::Format_RGB32);
  // A failed allocation gives a null image.
  if (out.isNull()) return {};
  for (int y = 0; y < argb.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb* back = rowOf(x, y);
      dst[x] = blend(src[x], back ? *back : fill);
    }
  }
  return out;
}

}  // namespace

QImage compositeOver(const QImage& picture, const QImage& background, QPoint at) {
  if (picture.isNull()) return {};
  const QImage back = background.format() == QImage::Format_RGB32 || background.format() == QImage::Format_ARGB32
                          ? background
                          : background.convertToFormat(QImage::Format_RGB32);
  const QRect inside = back.rect();
  // Picture pixel (x, y) lies over background pixel at + (x, y): with at = (5, 2), picture pixel
  // (0, 0) reads background (5, 2).
  return compositeRows(picture, qRgb(255, 255, 255), [&](int x, int y) -> const QRgb* {
    const QPoint p = at + QPoint(x, y);
    if (!inside.contains(p)) return nullptr;
    return reinterpret_cast<const QRgb*>(back.constScanLine(p.y())) + p.x();
  });
}

QImage compositeOver(const QImage& picture, QRgb colour) {
  if (picture.isNull()) return {};
  return compositeRows(picture, colour, [](int, int) -> const QRgb* { return nullptr; });
}

void drawComposited(QImage& target, QPoint at, const QImage& picture) {
  if (picture.isNull() || target.isNull()) return;
  const QRect area = target.rect().intersected(QRect(at, picture.size()));
  if (area.isEmpty()) return;
  if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32) {
    target = target.convertToFormat(QImage::Format_RGB32);
  }
  // Only the clipped part is composited. At (-3, 5) on a 100 x 100 target, a 10 x 10 picture
  // covers target columns 0-6 and rows 5-14, which are picture columns 3-9 and rows 0-9. That area
  // lies inside the target, so the white fill is never used here.
  const QImage part = compositeOver(picture.copy(area.translated(-at)), target, area.topLeft());
  for (int y = 0; y < area.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(part.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(target.scanLine(area.top() + y)) + area.left();
    std::copy(src, src + area.width(), dst);
  }
}

}  // namespace pictoly::png
