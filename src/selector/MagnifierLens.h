#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace pictoly {

// The magnifier's view: the frozen image at four times its size, the pixel under the pointer in the
// middle under the centre cross, and the selection outlined in red over its border pixels.
class MagnifierLens {
 public:
  static constexpr int kScale = 4;
  static constexpr QSize kViewSize{143, 143};
  // Where the pointer pixel's block starts in the view.
  static constexpr QPoint kCentreBlock{(143 - kScale) / 2, (143 - kScale) / 2};

  // The image pixels the view shows around `pointer` (the edges partly), before clipping to the image.
  static QRect sourceRect(QPoint pointer);
  // `pixels` (image coordinates) in view coordinates.
  static QRect toView(const QRect& pixels, QPoint pointer);

  // Paints the whole view at the painter's origin.
  static void paint(QPainter& painter, const QImage& frozen, QPoint pointer, const QRect& outline, bool cross);
};

}  // namespace pictoly
