#pragma once

#include <QColor>
#include <QString>

namespace pictoly {

// Colours as the settings keep them: 0x00BBGGRR, red in the low byte.
QColor bgrToColor(int bgr);
int colorToBgr(const QColor& color);

// getHexRGBColor: the six hexadecimal digits in the order red, green, blue (capitals) and the three
// channels; 255 gives "FF0000" with red 255.
struct HexRgb {
  QString hex;
  int red = 0;
  int green = 0;
  int blue = 0;
};
HexRgb getHexRGBColor(int bgr);

// "Hex:#RRGGBB　(R:r G:g B:b)", the read-out of a colour (the eyedropper's tooltip).
QString colorReadout(int bgr);
// The tooltips of the two swatches: "前景颜色 " or "背景颜色 " before the read-out.
QString foregroundSwatchToolTip(int bgr);
QString backgroundSwatchToolTip(int bgr);

}  // namespace pictoly
