#pragma once

#include "watermark/MarkFlags.h"
#include "watermark/WatermarkLayout.h"

#include <QDateTime>
#include <QFont>
#include <QImage>

namespace pictoly {

struct WatermarkSettings;

// Draws the marks onto an image in place. Text needs a QGuiApplication (fonts).
class WatermarkRenderer {
 public:
  explicit WatermarkRenderer(double twipsPerPixel = watermark::kDefaultTwipsPerPixel) : m_t(twipsPerPixel) {}

  // The marks of `marks` in their order (picture, text, date stamp; later ones cover earlier ones).
  // `picture` is the loaded watermark picture; a null one draws no picture.
  void render(QImage& image, const WatermarkSettings& settings, MarkFlags marks, const QImage& picture,
              const QDateTime& now) const;

  // The picture at its own size, blended with its alpha times `opacityPercent` / 100; parts off the
  // image are cut.
  static void drawPicture(QImage& image, const QImage& picture, QPoint at, double opacityPercent);
  // The text line, its font height scaled by `scale` (1 on captures).
  void drawText(QImage& image, const WatermarkSettings& settings, double scale = 1) const;
  // The date stamp of a type and style; nothing for values out of range.
  void drawDateStamp(QImage& image, int type, int style, const QDateTime& now) const;

  // The font of the text mark and the size of its line, unrotated.
  QFont textFont(const WatermarkSettings& settings, double scale = 1) const;
  static QSize measure(const QFont& font, const QString& text);

 private:
  void drawClassicStamp(QImage& image, const QString& text) const;
  void drawHighContrastStamp(QImage& image, const QString& text, int type) const;

  double m_t;
};

}  // namespace pictoly
