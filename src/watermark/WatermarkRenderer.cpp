/*
 * Paints the picture, text and date-stamp marks straight into an image's pixels. render takes the
 * marks from the flags and draws them in a fixed order, so the date stamp covers the text and the
 * text covers the picture. The picture is blended by hand, row by row, on 32-bit pixels. Text and
 * stamps are drawn through a QPainter, with font sizes turned into pixels by emPixels using m_t,
 * the twips-per-pixel value given to the constructor. Each drawing method converts the image to 32
 * bits itself, so any of them can be called on its own.
 */
#include "watermark/WatermarkRenderer.h"

#include "watermark/WatermarkFonts.h"
#include "watermark/WatermarkSettings.h"

#include <QPainter>
#include <array>

namespace pictoly {
namespace {

using watermark::emPixels;

// The classic stamp: a white halo, a dark green edge, then the pale yellow text.
struct StampPass {
  QPoint offset;
  QRgb colour;
};
constexpr QRgb kHalo = qRgb(255, 255, 255);
constexpr QRgb kEdge = qRgb(31, 48, 16);
constexpr QRgb kFace = qRgb(249, 254, 128);
// Passes are drawn in array order, each over the last. The eight white copies at ±2 px make the
// halo, the four dark ones on the ±1 px diagonals make the edge, and the face goes last at the
// text's own place.
constexpr std::array<StampPass, 13> kClassicPasses{{
    {{2, 0}, kHalo},
    {{-2, 0}, kHalo},
    {{0, 2}, kHalo},
    {{0, -2}, kHalo},
    {{2, 2}, kHalo},
    {{-2, -2}, kHalo},
    {{-2, 2}, kHalo},
    {{2, -2}, kHalo},
    {{1, 1}, kEdge},
    {{-1, -1}, kEdge},
    {{-1, 1}, kEdge},
    {{1, -1}, kEdge},
    {{0, 0}, kFace},
}};

// Em height of the classic stamp (216 twips) and of the high-contrast one (15 points).
constexpr double kClassicStampTwips = 216;
constexpr double kHighContrastPoints = 15;
const char16_t kHighContrastFace[] = u"宋体";

// Painting needs 32-bit pixels; captures already are.
void ensure32Bit(QImage& image) {
  const QImage::Format format = image.format();
  if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) return;
  // Any other format becomes RGB32, or ARGB32 when it has alpha, so the scan-line loops can read
  // every pixel as a QRgb.
  image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Draws `text` with its top-left corner at `topLeft` (unrotated coordinates of the painter).
void drawLine(QPainter& painter, QPoint topLeft, const QString& text) {
  // drawText takes a baseline point, so the font's ascent is added to turn the top-left corner
  // into one.
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()), text);
}

}  // namespace

void WatermarkRenderer::render(QImage& image, const WatermarkSettings& settings, MarkFlags marks, const QImage& picture,
                               const QDateTime& now) const {
  // A null image or an empty flag set returns before ensure32Bit, so the image keeps its format.
  if (image.isNull() || !marks) return;
  ensure32Bit(image);
  // The picture needs both its flag and a loaded image; a set flag with a null picture just moves
  // on to the text.
  if (marks.testFlag(Mark::Picture) && !picture.isNull()) {
    const QPoint at = watermark::picturePosition(settings.picturePosition, image.size(), picture.size());
    drawPicture(image, picture, at, settings.pictureOpacity);
  }
  if (marks.testFlag(Mark::Text)) drawText(image, settings);
  if (marks.testFlag(Mark::DateStamp)) drawDateStamp(image, settings.dateType, settings.dateStyle, now);
}

void WatermarkRenderer::drawPicture(QImage& image, const QImage& picture, QPoint at, double opacityPercent) {
  // Only the overlap of the placed picture and the image is walked. For example, a 100×50 picture
  // at (-20, 10) on a 640×480 image fills columns 0-79 from picture column 20, rows 10-59.
  const QRect area = QRect(at, picture.size()).intersected(image.rect());
  // The percentage is clamped to 0-100, and zero opacity returns before the image is converted.
  const double opacity = qBound(0.0, opacityPercent / 100.0, 1.0);
  if (area.isEmpty() || opacity <= 0) return;
  ensure32Bit(image);
  const QImage source =
      picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  const bool keepAlpha = image.format() == QImage::Format_ARGB32;
  // Weights in 1/65535: a' = alpha x opacity, each channel src x a' + dst x (1 - a').
  constexpr quint32 kOne = 65535;
  // The 0-255 alpha and the opacity are folded into one factor. At 50% opacity an opaque pixel
  // gets a = 255 × 0.5 × 65535 / 255 + 0.5 = 32768, about half of kOne.
  const double scale = opacity * kOne / 255.0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(y - at.y())) + (area.left() - at.x());
    auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y)) + area.left();
    for (int i = 0; i < area.width(); ++i) {
      const QRgb s = src[i];
      const quint32 a = quint32(qAlpha(s) * scale + 0.5);
      // A source pixel whose weight comes to zero leaves the destination as it was.
      if (a == 0) continue;
      const QRgb d = dst[i];
      // Adding kOne / 2 before the division rounds to the nearest value. With a = 32768, a source
      // of 255 over a destination of 0 gives (255 × 32768 + 32767) / 65535 = 128.
      const auto mix = [a](quint32 sc, quint32 dc) { return (sc * a + dc * (kOne - a) + kOne / 2) / kOne; };
      // On ARGB32 targets the alpha moves toward opaque by the same weight; RGB32 targets keep
      // 255.
      const quint32 alpha = keepAlpha ? mix(255, quint32(qAlpha(d))) : 255;
      dst[i] =
          qRgba(int(mix(qRed(s), qRed(d))), int(mix(qGreen(s), qGreen(d))), int(mix(qBlue(s), qBlue(d))), int(alpha));
    }
  }
}

QFont WatermarkRenderer::textFont(const WatermarkSettings& settings, double scale) const {
  QFont font = watermark::faceFont(settings.fontName);
  // A size that comes out below one pixel is raised to 1, so the font stays drawable.
  font.setPixelSize(qMax(1, emPixels(settings.fontSize, m_t, scale)));
  font.setWeight(settings.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(settings.italic);
  font.setUnderline(settings.underline);
  return font;
}

QSize WatermarkRenderer::measure(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  // Width is the text's advance and height the full line height, both unrotated; placeText works
  // out the clip and origin from this box.
  return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void WatermarkRenderer::drawText(QImage& image, const WatermarkSettings& settings, double scale) const {
  if (settings.text.isEmpty() || image.isNull()) return;
  ensure32Bit(image);
  const QFont font = textFont(settings, scale);
  const watermark::TextPlacement place =
      watermark::placeText(image.size(), measure(font, settings.text), settings.angle);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setClipRect(place.clip);
  painter.setFont(font);
  painter.setPen(colourFromBgr(settings.textColor));
  // Translating first and then rotating turns the line about place.origin, so it is drawn at (0,
  // 0) in the rotated frame.
  painter.translate(place.origin);
  painter.rotate(place.clockwise);
  drawLine(painter, QPoint(0, 0), settings.text);
}

void WatermarkRenderer::drawDateStamp(QImage& image, int type, int style, const QDateTime& now) const {
  // An unknown type gives no text; an unknown style falls through both branches. Either way
  // nothing is drawn.
  const std::optional<QString> text = watermark::formatStampTime(type, now);
  if (!text || image.isNull()) return;
  if (style == int(StampStyle::Classic)) {
    drawClassicStamp(image, *text);
  } else if (style == int(StampStyle::HighContrast)) {
    drawHighContrastStamp(image, *text, type);
  }
}

void WatermarkRenderer::drawClassicStamp(QImage& image, const QString& text) const {
  ensure32Bit(image);
  // 216 twips / 20 = 10.8 points, turned into pixels with m_t.
  const int pixels = watermark::emPixels(kClassicStampTwips / 20, m_t);
  const QPoint origin = watermark::classicStampOrigin(image.size(), watermark::stampWidthUnits(text), m_t);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(watermark::classicStampFont(pixels));
  for (const StampPass& pass : kClassicPasses) {
    painter.setPen(QColor(pass.colour));
    drawLine(painter, origin + pass.offset, text);
  }
}

void WatermarkRenderer::drawHighContrastStamp(QImage& image, const QString& text, int type) const {
  ensure32Bit(image);
  QFont font = watermark::faceFont(QString::fromUtf16(kHighContrastFace));
  font.setPixelSize(emPixels(kHighContrastPoints, m_t));
  // Measured regular, drawn at the heaviest weight.
  const watermark::HighContrastStampPlacement place =
      watermark::placeHighContrastStamp(image.size(), measure(font, text), type);
  font.setWeight(QFont::Black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The white box goes down before the text, so the black glyphs stand on a plain ground whatever
  // the capture holds.
  painter.fillRect(place.box, Qt::white);
  painter.setFont(font);
  painter.setPen(Qt::black);
  drawLine(painter, place.origin, text);
}

}  // namespace pictoly
