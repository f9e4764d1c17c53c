/*
 * Draws the history list's file-type icons once, at construction: each is a white page with a
 * folded top-right corner and a coloured band, rendered at 16 and 32 pixels into one QIcon so
 * views pick the closer size. The icon lookup hands out references to these stored icons and never
 * redraws.
 */
#include "history/HistoryPageIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pictoly {
namespace {

QPixmap drawPage(int size, const QColor& band) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  // The fold and the page are fractions of the size. At 16 pixels the fold is 4.48 and the page
  // spans x 2.4 to 13.6 and y 0.8 to 15.2.
  const qreal fold = s * 0.28;
  const QRectF page(s * 0.15, s * 0.05, s * 0.7, s * 0.9);
  QPainterPath outline;
  outline.moveTo(page.topLeft());
  outline.lineTo(page.right() - fold, page.top());
  outline.lineTo(page.right(), page.top() + fold);
  outline.lineTo(page.bottomRight());
  outline.lineTo(page.bottomLeft());
  outline.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawPath(outline);
  // The band covers 45% to 85% of the page's height. It is inset by one pixel on the left so the
  // outline stays visible.
  p.fillRect(QRectF(page.left() + 1, page.top() + page.height() * 0.45, page.width() - 1, page.height() * 0.4), band);
  // These two lines draw the crease of the folded corner over the page.
  p.drawLine(QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold));
  p.drawLine(QPointF(page.right() - fold, page.top() + fold), QPointF(page.right(), page.top() + fold));
  return pixmap;
}

}  // namespace

HistoryPageIcons::HistoryPageIcons() {
  // BMP, GIF, JPG, PNG, TIF
  const std::array<QColor, kLast - kFirst + 1> bands{QColor(0, 120, 215), QColor(200, 120, 0), QColor(0, 150, 70),
                                                     QColor(140, 60, 180), QColor(190, 40, 40)};
  // The colours' order matches the icon indices kFirst to kLast.
  for (size_t i = 0; i < bands.size(); ++i) {
    m_icons[i].addPixmap(drawPage(16, bands[i]));
    m_icons[i].addPixmap(drawPage(32, bands[i]));
  }
}

const QIcon& HistoryPageIcons::icon(int index) const {
  if (index < kFirst || index > kLast) return m_none;
  // Shifts the index to zero-based. For example, icon index 4 (JPG) reads m_icons[2].
  return m_icons[static_cast<size_t>(index - kFirst)];
}

}  // namespace pictoly
