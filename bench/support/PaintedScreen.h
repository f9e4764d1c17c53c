#pragma once

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>

namespace pictoly::bench {

// A desktop-like picture: gradients under a 40-pixel checkerboard, no two neighbouring areas alike.
inline QImage desktopLike(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = qRgb(x / 15, y / 9, ((x / 40) ^ (y / 40)) & 1 ? 220 : 40);
  }
  return image;
}

// Counts the paint events of every widget while it lives (proof that a change is really painted), and
// the pixels `watched` was asked to paint (how much of a large window a change paints again).
struct PaintCounter final : QObject {
  explicit PaintCounter(const QObject* watched = nullptr) : watched(watched) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      if (object == watched)
        for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
          watchedPixels += qint64(rect.width()) * rect.height();
    }
    return QObject::eventFilter(object, event);
  }
  const QObject* watched;
  int paints = 0;
  qint64 watchedPixels = 0;
};

}  // namespace pictoly::bench
