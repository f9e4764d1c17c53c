/*
 * Fits a stamp picture into a transparent square thumbnail, centred.
 */
#include "editor/stamps/StampThumbnail.h"

#include <QPainter>

namespace pictoly {

QImage stampThumbnail(const QImage& picture, int side) {
  QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
  square.fill(Qt::transparent);
  if (picture.isNull()) return square;
  QSize size = picture.size();
  // Example: a 200 x 100 picture at side 69 becomes 69 x 34 and is drawn 17 pixels from the top.
  if (size.width() > side || size.height() > side) size = size.scaled(side, side, Qt::KeepAspectRatio);
  // Scaling a very thin picture can give a side of 0, so each side is kept at least 1.
  size = size.expandedTo(QSize(1, 1));
  QPainter painter(&square);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(QPoint((side - size.width()) / 2, (side - size.height()) / 2), size), picture);
  return square;
}

}  // namespace pictoly
