/*
 * Maps image pixels around the pointer into the 143-pixel view at four times their size. It paints
 * black, then the pixels, then the cross, then the selection outline, all clipped to the view.
 * sourceRect and toView share kCentreBlock, so the pointer pixel lands on the centre block.
 */
#include "selector/MagnifierLens.h"

#include "selector/SelectionGeometry.h"

#include <QPainter>

namespace pictoly {
namespace {

constexpr int kOutlineWidth = 4;
const QColor kOutlineColour(255, 0, 0);
// The cross is see-through so that the pixel under the pointer stays readable.
const QColor kCrossColour(0, 90, 255, 110);

int ceilDiv(int a, int b) {
  return (a + b - 1) / b;
}

}  // namespace

QRect MagnifierLens::sourceRect(QPoint pointer) {
  // Counts the whole or partial pixels on each side of the centre block. With kCentreBlock at 69
  // and scale 4: ceil(69/4)=18 to the left and above, and ceil(70/4)=18 to the right and below, so
  // 37 pixels per axis.
  const int before = ceilDiv(kCentreBlock.x(), kScale);
  const int after = ceilDiv(kViewSize.width() - kCentreBlock.x() - kScale, kScale);
  const int above = ceilDiv(kCentreBlock.y(), kScale);
  const int below = ceilDiv(kViewSize.height() - kCentreBlock.y() - kScale, kScale);
  return QRect(QPoint(pointer.x() - before, pointer.y() - above), QPoint(pointer.x() + after, pointer.y() + below));
}

QRect MagnifierLens::toView(const QRect& pixels, QPoint pointer) {
  return QRect(kCentreBlock + (pixels.topLeft() - pointer) * kScale, pixels.size() * kScale);
}

void MagnifierLens::paint(QPainter& painter, const QImage& frozen, QPoint pointer, const QRect& outline, bool cross) {
  const QRect view(QPoint(0, 0), kViewSize);
  painter.save();
  painter.setClipRect(view);
  painter.fillRect(view, Qt::black);
  // Clipping to the image leaves the view black wherever the pointer is near an edge.
  const QRect source = sourceRect(pointer).intersected(frozen.rect());
  if (!source.isEmpty()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(toView(source, pointer), frozen, source);
  }
  if (cross) {
    const QRegion bands = QRegion(QRect(0, kCentreBlock.y(), view.width(), kScale))
                              .united(QRect(kCentreBlock.x(), 0, kScale, view.height()));
    for (const QRect& r : bands) painter.fillRect(r, kCrossColour);
  }
  if (!outline.isEmpty()) {
    // The 4-pixel line lies exactly over the blocks of the selection's border pixels.
    const QRegion line = outlineRegion(toView(outline, pointer), kOutlineWidth).intersected(view);
    for (const QRect& r : line) painter.fillRect(r, kOutlineColour);
  }
  painter.restore();
}

}  // namespace pictoly
