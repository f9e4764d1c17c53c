/*
 * Keeps a frameless, input-transparent window over the page and shapes it to a ring so that only
 * the border shows. showAround converts the page rectangle into the window's logical pixels, and
 * resizes and reshapes the window only when that geometry changes. It then shows and raises the
 * window. paintEvent fills the whole widget red, and the mask clips that fill to the ring.
 */
#include "app/WebPageOutline.h"

#include "common/DevicePixels.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace pictoly {

WebPageOutline::WebPageOutline()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setObjectName(QStringLiteral("WebPageOutline"));
}

void WebPageOutline::showAround(const QRect& screenRect) {
  // The page's place is in device pixels; the window is laid out in the logical ones of its screen.
  const DevicePixels scale = DevicePixels::ofApplication().forWindowAt(screenRect);
  const QRect logical = scale.windowGeometry(screenRect);
  if (geometry() != logical) {
    setGeometry(logical);
    // The frame width is scaled down to logical pixels but is never less than 1; at ratio 2 the
    // width 3 becomes 1.5 and rounds to 2.
    const int width = std::max(1, qRound(kWidth / scale.ratio()));
    const QRect inner = QRect(QPoint(0, 0), logical.size()).adjusted(width, width, -width, -width);
    setMask(QRegion(QRect(QPoint(0, 0), logical.size())).subtracted(QRegion(inner)));
  }
  if (!isVisible()) show();
  raise();
}

void WebPageOutline::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), Qt::red);
}

}  // namespace pictoly
