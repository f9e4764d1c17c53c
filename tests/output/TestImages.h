#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <QSet>

// Pictures for the codec tests, all made in code. Odd sizes exercise row padding.
namespace pictoly::test {

// Looks like a piece of a window: flat panels, a frame, "text" strokes and a stepped gradient; 200-odd colours.
inline QImage uiImage(int width = 67, int height = 45) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      QRgb c = qRgb(240, 240, 240);
      if (y < 8)
        c = qRgb(0, 120, 215);  // title bar
      else if (x == 0 || x == width - 1 || y == height - 1)
        c = qRgb(0, 84, 153);  // frame
      else if (y > 12 && y < 20 && (x * 7 + y * 3) % 5 < 2)
        c = qRgb(20, 20, 20);  // text strokes
      else if (y >= 24)
        c = qRgb((x * 4) & 0xE0, 255 - ((y * 6) & 0xE0), (x * y) & 0xC0);  // stepped gradient
      image.setPixel(x, y, c);
    }
  }
  return image;
}

// A noisy photo-like gradient: thousands of colours.
inline QImage photoImage(int width = 83, int height = 61, quint32 seed = 7) {
  QRandomGenerator random(seed);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto noisy = [&](int v) { return qBound(0, v + int(random.bounded(17)) - 8, 255); };
      image.setPixel(x, y, qRgb(noisy(40 + x * 2), noisy(200 - y * 2), noisy(100 + (x + y))));
    }
  }
  return image;
}

inline int colourCount(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000u);
  }
  return int(colours.size());
}

// Mean and largest difference over the R, G and B channels.
struct Difference {
  double mean = 0;
  int max = 0;
};

inline Difference compare(const QImage& a, const QImage& b) {
  Difference d;
  if (a.size() != b.size()) return {1e9, 1 << 30};
  qint64 total = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      for (int e : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
        total += std::abs(e);
        d.max = std::max(d.max, std::abs(e));
      }
    }
  }
  d.mean = double(total) / (3.0 * a.width() * a.height());
  return d;
}

}  // namespace pictoly::test
