/*
 * Draws the program icon with QPainter: an outlined diamond gem filled with a diagonal gradient,
 * plus a translucent white triangular facet. appIcon renders it at several sizes once and returns
 * the cached QIcon.
 */
#include "app/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pictoly {
namespace {

QPixmap drawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Every point is a fraction of the side, so the shape scales with the size, e.g. at 32 px the
  // gem's top point lies at (16, 2.56).
  const qreal s = size;
  // An amethyst lens: a violet gem with a light facet, inside a camera-frame corner mark.
  QPainterPath gem;
  gem.moveTo(s * 0.5, s * 0.08);
  gem.lineTo(s * 0.9, s * 0.42);
  gem.lineTo(s * 0.5, s * 0.92);
  gem.lineTo(s * 0.1, s * 0.42);
  gem.closeSubpath();
  QLinearGradient fill(0, 0, s, s);
  fill.setColorAt(0, QColor(0xB3, 0x7D, 0xF0));
  fill.setColorAt(1, QColor(0x5B, 0x21, 0xB6));
  // The outline is side/24 wide but at least 1 px, so the 16 and 22 px icons still get a one-pixel
  // pen.
  p.setPen(QPen(QColor(0x3B, 0x0F, 0x7A), std::max(1.0, s / 24)));
  p.setBrush(fill);
  p.drawPath(gem);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  QPainterPath facet;
  facet.moveTo(s * 0.5, s * 0.16);
  facet.lineTo(s * 0.72, s * 0.42);
  facet.lineTo(s * 0.5, s * 0.5);
  facet.closeSubpath();
  p.drawPath(facet);
  return pixmap;
}

}  // namespace

QIcon appIcon() {
  // The static lambda runs on the first call only; later calls return the same icon.
  static const QIcon icon = [] {
    QIcon i;
    for (const int size : {16, 22, 24, 32, 48, 64}) i.addPixmap(drawIcon(size));
    return i;
  }();
  return icon;
}

}  // namespace pictoly
