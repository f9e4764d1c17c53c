/*
 * Converts between the settings' packed blue-green-red integers and QColor. It also formats a
 * packed colour as hexadecimal text with its channel values for the swatch and eyedropper
 * tooltips.
 */
#include "editor/tools/BgrColor.h"

namespace pictoly {

QColor bgrToColor(int bgr) {
  // Red comes from the low byte and blue from the third byte. The top byte is ignored.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int colorToBgr(const QColor& color) {
  // QColor's channels are 0 to 255, so the shifted bytes never overlap and the top byte stays
  // zero.
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

HexRgb getHexRGBColor(int bgr) {
  // The digits of the stored number are blue, green, red; the text turns them round.
  const QString digits = QStringLiteral("%1").arg(bgr & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
  HexRgb rgb;
  rgb.red = digits.mid(4, 2).toInt(nullptr, 16);
  rgb.green = digits.mid(2, 2).toInt(nullptr, 16);
  rgb.blue = digits.mid(0, 2).toInt(nullptr, 16);
  rgb.hex = digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
  return rgb;
}

QString colorReadout(int bgr) {
  const HexRgb rgb = getHexRGBColor(bgr);
  return QStringLiteral("Hex:#%1\u3000(R:%2 G:%3 B:%4)").arg(rgb.hex).arg(rgb.red).arg(rgb.green).arg(rgb.blue);
}

QString foregroundSwatchToolTip(int bgr) {
  return QStringLiteral("前景颜色 ") + colorReadout(bgr);
}

QString backgroundSwatchToolTip(int bgr) {
  return QStringLiteral("背景颜色 ") + colorReadout(bgr);
}

}  // namespace pictoly
