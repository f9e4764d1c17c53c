#include "app/WebPageOutline.h"

#include <QPainter>
#include <QRegion>

namespace pictoly {

WebPageOutline::WebPageOutline()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setObjectName(QStringLiteral("WebPageOutline"));
}

void WebPageOutline::showAround(const QRect& screenRect) {
  const QRect logical = screenRect;
  if (geometry() != logical) {
    setGeometry(logical);
    const QRect inner = QRect(QPoint(0, 0), logical.size()).adjusted(kWidth, kWidth, -kWidth, -kWidth);
    setMask(QRegion(QRect(QPoint(0, 0), logical.size())).subtracted(QRegion(inner)));
  }
  if (!isVisible()) show();
  raise();
}

void WebPageOutline::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), Qt::red);
}

}  // namespace pictoly
