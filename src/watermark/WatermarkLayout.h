#pragma once

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// Where each mark goes on a W x H image. Measures held in twips become pixels at t twips a pixel
// (15 at 96 dots per inch); R(v) is rounding halves to even.
namespace pictoly::watermark {

inline constexpr int kPictureMargin = 12;
inline constexpr double kDefaultTwipsPerPixel = 15;

// The picture's top-left corner for a position 0-8 (row by row); any other position takes the
// top-left margin.
QPoint picturePosition(int position, QSize image, QSize picture, int margin = kPictureMargin);

// The preview page shows the picture scaled by 20/81; a result larger than the page is shrunk to fit,
// keeping its proportions.
inline constexpr double kPreviewScale = 20.0 / 81.0;
inline constexpr int kPreviewMargin = 3;
QSize previewPictureSize(QSize picture, QSize page);

// Font em height in pixels of a size in points: R(points x 20 / t x scale).
int emPixels(double points, double twipsPerPixel, double scale = 1);

// How the text line goes onto the image.
struct TextPlacement {
  QRect clip;        // the drawing is cut to this box
  QPoint origin;     // top-left corner of the unrotated line, the point it turns about
  double clockwise;  // degrees the line turns clockwise on screen (the angle setting itself)
};
// `text` is the unrotated line's measured width and height; `angle` the setting (positive: clockwise).
TextPlacement placeText(QSize image, QSize text, double angle);

// The stamp text of a type 0-2; nothing for another type.
std::optional<QString> formatStampTime(int type, const QDateTime& time);

// One unit a character, two for a double-byte character of code page 936.
int stampWidthUnits(const QString& text);

// Top-left corner of the classic stamp's text.
QPoint classicStampOrigin(QSize image, int widthUnits, double twipsPerPixel);

// The high-contrast stamp: its text corner and the white box behind it (both corners inside).
struct HighContrastStampPlacement {
  QPoint origin;
  QRect box;
};
HighContrastStampPlacement placeHighContrastStamp(QSize image, QSize text, int type);

}  // namespace pictoly::watermark
