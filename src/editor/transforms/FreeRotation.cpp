#include "editor/transforms/FreeRotation.h"

#include "common/LargeImage.h"

#include <algorithm>
#include <cmath>

namespace pictoly {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kShift = 16;
constexpr qint64 kOne = qint64(1) << kShift;

double radians(double degrees) {
  return kPi * degrees / 180;
}

// Halves to even, whatever the rounding mode of the process.
int roundHalfEven(double value) {
  const double floor = std::floor(value);
  const double rest = value - floor;
  if (rest > 0.5) return int(floor) + 1;
  if (rest < 0.5) return int(floor);
  return std::fmod(floor, 2.0) == 0 ? int(floor) : int(floor) + 1;
}

// The two pixels mixed by `weight` of 256 for the second, two channels at a time.
inline QRgb mix(QRgb a, QRgb b, unsigned weight) {
  const unsigned rb = (((a & 0xff00ffu) * (256 - weight) + (b & 0xff00ffu) * weight) >> 8) & 0xff00ffu;
  const unsigned g = (((a & 0x00ff00u) * (256 - weight) + (b & 0x00ff00u) * weight) >> 8) & 0x00ff00u;
  return rb | g;
}

struct Source {
  const uchar* bits;
  qsizetype stride;
  int width;
  int height;
  QRgb fill;
  QRgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return fill;
    return reinterpret_cast<const QRgb*>(bits + y * stride)[x];
  }
  QRgb atInside(int x, int y) const { return reinterpret_cast<const QRgb*>(bits + y * stride)[x]; }
};

// The bilinear sample at the fixed-point position (fx, fy) of pixel centres; beyond the edge the
// fill colour blends in, as the turned image's border is drawn over the fill.
inline QRgb bilinear(const Source& s, qint64 fx, qint64 fy) {
  const int x = int(fx >> kShift);
  const int y = int(fy >> kShift);
  const unsigned wx = unsigned((fx >> (kShift - 8)) & 0xff);
  const unsigned wy = unsigned((fy >> (kShift - 8)) & 0xff);
  QRgb tl, tr, bl, br;
  if (x >= 0 && y >= 0 && x + 1 < s.width && y + 1 < s.height) {
    tl = s.atInside(x, y);
    tr = s.atInside(x + 1, y);
    bl = s.atInside(x, y + 1);
    br = s.atInside(x + 1, y + 1);
  } else {
    tl = s.at(x, y);
    tr = s.at(x + 1, y);
    bl = s.at(x, y + 1);
    br = s.at(x + 1, y + 1);
  }
  return 0xff000000u | mix(mix(tl, tr, wx), mix(bl, br, wx), wy);
}

inline QRgb nearest(const Source& s, qint64 fx, qint64 fy) {
  return 0xff000000u | s.at(int((fx + kOne / 2) >> kShift), int((fy + kOne / 2) >> kShift));
}

}  // namespace

std::optional<RightAngle> rightAngleOf(double degrees) {
  if (degrees == 180 || degrees == -180) return RightAngle::Half;
  if (degrees == 90) return RightAngle::Clockwise;
  if (degrees == -90) return RightAngle::CounterClockwise;
  return std::nullopt;
}

QSize freeRotationSize(QSize size, double degrees) {
  const double theta = radians(degrees);
  const double w = size.width();
  const double h = size.height();
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const int xs[] = {0, roundHalfEven(-h * s), roundHalfEven(w * c - h * s), roundHalfEven(w * c)};
  const int ys[] = {0, roundHalfEven(h * c), roundHalfEven(h * c + w * s), roundHalfEven(w * s)};
  const auto [xMin, xMax] = std::minmax_element(std::begin(xs), std::end(xs));
  const auto [yMin, yMax] = std::minmax_element(std::begin(ys), std::end(ys));
  return {*xMax - *xMin, *yMax - *yMin};
}

namespace {

// The turned picture drawn in tiles of the target: a target row walks the source at a slant, and a
// tile's rows touch few enough source rows to stay in the cache.
constexpr int kTile = 64;

struct Turn {
  double cos;
  double sin;
  double cxOut, cyOut;  // the target's centre
  double cxIn, cyIn;    // the source's centre in pixel-centre coordinates
};

template <Sampling sampling>
void drawTurned(QImage& out, const Source& s, const Turn& t, QRgb background) {
  const auto fixed = [](double v) { return qint64(std::llround(v * double(kOne))); };
  const qint64 stepX = fixed(t.cos);   // source x per target column
  const qint64 stepY = fixed(-t.sin);  // source y per target column
  // Beyond one pixel off the source nothing of it blends in.
  const qint64 highX = qint64(s.width) * kOne;
  const qint64 highY = qint64(s.height) * kOne;
  const int width = out.width();
  const int height = out.height();
  for (int ty = 0; ty < height; ty += kTile) {
    for (int tx = 0; tx < width; tx += kTile) {
      const int yEnd = std::min(ty + kTile, height);
      const int xEnd = std::min(tx + kTile, width);
      for (int y = ty; y < yEnd; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Each target pixel centre turned back about the target's centre lands on the source.
        const double dy = y + 0.5 - t.cyOut;
        const double dx = tx + 0.5 - t.cxOut;
        qint64 fx = fixed(t.cos * dx + t.sin * dy + t.cxIn);
        qint64 fy = fixed(-t.sin * dx + t.cos * dy + t.cyIn);
        for (int x = tx; x < xEnd; ++x, fx += stepX, fy += stepY) {
          if (fx <= -kOne || fy <= -kOne || fx >= highX || fy >= highY) {
            row[x] = background;
          } else if constexpr (sampling == Sampling::Bilinear) {
            row[x] = bilinear(s, fx, fy);
          } else {
            row[x] = nearest(s, fx, fy);
          }
        }
      }
    }
  }
}

}  // namespace

QImage rotatedFree(const QImage& image, double degrees, QRgb fill, Sampling sampling) {
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  const QSize size = freeRotationSize(source.size(), degrees).expandedTo(QSize(1, 1));
  QImage out = newLargeImage(size, QImage::Format_RGB32);
  if (out.isNull() || source.isNull()) return out;
  const QRgb background = 0xff000000u | fill;
  const Source s{source.constBits(), source.bytesPerLine(), source.width(), source.height(), background & 0xffffffu};
  const double theta = radians(degrees);
  const Turn turn{std::cos(theta),
                  std::sin(theta),
                  size.width() / 2.0,
                  size.height() / 2.0,
                  source.width() / 2.0 - 0.5,
                  source.height() / 2.0 - 0.5};
  if (sampling == Sampling::Bilinear) {
    drawTurned<Sampling::Bilinear>(out, s, turn, background);
  } else {
    drawTurned<Sampling::Nearest>(out, s, turn, background);
  }
  return out;
}

}  // namespace pictoly
