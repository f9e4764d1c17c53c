/*
 * Pure geometry for the marks: each function turns an image size, a measured size and a setting
 * into pixel points and boxes. Nothing is kept between calls. Halves are rounded to even through
 * R, and boxes follow the GDI rule that the right and bottom edges lie just outside.
 */
#include "watermark/WatermarkLayout.h"

#include "common/Gb18030.h"
#include "settings/Conversions.h"

#include <cmath>

namespace pictoly::watermark {
namespace {

constexpr double kPi = 3.14159265358979;

// Rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int R(double value) {
  return static_cast<int>(conversions::roundHalfToEven(value));
}

// Integer halving as the text engine centres: towards minus infinity.
int half(int value) {
  // half(-3) is -((1 + 3) / 2) = -2, where -3 / 2 would truncate to -1.
  return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// GDI-style boxes: right and bottom lie just outside.
QRect boxOf(int left, int top, int right, int bottom) {
  // boxOf(0, 0, 10, 5) covers x 0-9 and y 0-4, 10 by 5 pixels.
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

QPoint picturePosition(int position, QSize image, QSize picture, int margin) {
  const int W = image.width(), H = image.height(), w = picture.width(), h = picture.height();
  if (position < 0 || position > 8) return QPoint(margin, margin);
  const int column = position % 3, row = position / 3;
  // For W 800 and w 100: column 0 gives x 12, column 1 R(350) = 350, column 2 800 - 100 - 12 =
  // 688.
  const int x = column == 0 ? margin : column == 1 ? R((W - w) / 2.0) : W - w - margin;
  const int y = row == 0 ? margin : row == 1 ? R((H - h) / 2.0) : H - h - margin;
  return QPoint(x, y);
}

QSize previewPictureSize(QSize picture, QSize page) {
  // Each side is at least 1 pixel; an 81 x 162 picture becomes 20 x 40.
  QSize size(qMax(1, R(picture.width() * kPreviewScale)), qMax(1, R(picture.height() * kPreviewScale)));
  if (size.width() > page.width() || size.height() > page.height()) size.scale(page, Qt::KeepAspectRatio);
  return size;
}

int emPixels(double points, double twipsPerPixel, double scale) {
  // 12 points at 15 twips a pixel: 12 x 20 / 15 = 16 pixels.
  return R(points * 20 / twipsPerPixel * scale);
}

TextPlacement placeText(QSize image, QSize text, double angle) {
  const double W = image.width(), H = image.height(), tw = text.width(), th = text.height();
  const double theta = -angle;  // counter-clockwise, as the font engine turns text
  const double c = theta * kPi / 180;
  const double s = std::sin(c), k = std::cos(c);
  TextPlacement placement;
  placement.clockwise = angle;
  if (theta >= 0) {
    // At angle 0 on an 800 x 600 image with a 200 x 40 line: left 300, right 900, bottom 620, so
    // the origin is (300, 0 + half(620 - 40)) = (300, 290).
    const int left = R(W / 2 - (tw / 2) * k - (th / 2) * s);
    const int top = 0;
    const int right = R(W + (tw / 2) * k - (th / 2) * s);
    const int bottom = R(H + tw * s + th / 2 + (th / 2) * s);
    placement.clip = boxOf(left, top, right, bottom);
    placement.origin = QPoint(left, top + half(bottom - top - text.height()));
  } else {
    // Clockwise turns get a box running from about 10 widths left of the image to 11 widths right
    // of it, so the sideways spread of the line is not cut; the line is then centred across that
    // box.
    const int left = R(tw / 2 - (tw / 2) * k + th / 2 - 10 * W);
    const int top = R(H / 2 + (tw / 2) * s - (th / 2) * k);
    const int right = R(11 * W + tw / 2 - (tw / 2) * k + th / 2);
    const int bottom = R(H - (tw / 2) * s);
    placement.clip = boxOf(left, top, right, bottom);
    placement.origin = QPoint(left + half(right - left - text.width()), top);
  }
  return placement;
}

std::optional<QString> formatStampTime(int type, const QDateTime& time) {
  switch (type) {
    case 0:
      return time.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    case 1:
      return time.toString(QStringLiteral("yyyy/MM/dd"));
    case 2:
      return time.toString(QStringLiteral("HH:mm"));
    default:
      return std::nullopt;
  }
}

int stampWidthUnits(const QString& text) {
  int units = 0;
  for (const char32_t character : text.toUcs4()) {
    const std::optional<int> code = gb18030::cp936Code(character);
    // A character whose code page 936 code is negative counts two units; a character with no code
    // or a non-negative one counts one.
    units += code && *code < 0 ? 2 : 1;
  }
  return units;
}

QPoint classicStampOrigin(QSize image, int widthUnits, double twipsPerPixel) {
  // Each unit is 225 twips: at 15 twips a pixel, 16 units on 800 x 600 put the text at (800 - 10 -
  // 240, 577) = (550, 577).
  return QPoint(image.width() - 10 - R(225.0 * widthUnits / twipsPerPixel), image.height() - 23);
}

HighContrastStampPlacement placeHighContrastStamp(QSize image, QSize text, int type) {
  const int tw = text.width(), th = text.height();
  int x = image.width() - tw - 25;
  const int y = image.height() - th - 10;
  // Date and time is the long one: it moves left and its box grows by as much.
  const int extra = type == 0 ? 10 : 0;
  // For a 150 x 20 date-and-time line on 800 x 600: x = 800 - 150 - 25 - 10 = 615, y = 570, and
  // the box runs from (610, 569) to (786, 592).
  x -= extra;
  return {QPoint(x, y), QRect(QPoint(x - 5, y - 1), QPoint(x + tw + 11 + extra, y + th + 2))};
}

}  // namespace pictoly::watermark
