/*
 * Pure helpers for the picker: colour text for the panel and tooltip, where a floating panel goes
 * beside the pointer, and which screen area the picker covers.
 */
#include "picker/PickerRules.h"

namespace pictoly {
namespace {

constexpr int kPanelGap = 7;  // pixels between the pointer and a floating panel

}  // namespace

QString colourHexText(QRgb colour) {
  return QStringLiteral("%1%2%3")
      .arg(qRed(colour), 2, 16, QLatin1Char('0'))
      .arg(qGreen(colour), 2, 16, QLatin1Char('0'))
      .arg(qBlue(colour), 2, 16, QLatin1Char('0'))
      .toUpper();
}

QString colourTooltipText(QRgb colour) {
  return QStringLiteral("Hex:%1\u3000(R:%2 G:%3 B:%4)")
      .arg(colourHexText(colour))
      .arg(qRed(colour))
      .arg(qGreen(colour))
      .arg(qBlue(colour));
}

QPoint floatingPanelPosition(QPoint pointer, QSize window, QSize panel) {
  // Example: window 1920 x 1080, pointer (1500, 300), panel 217 x 283: 3000 >= 1920 puts it left,
  // x = 1500 - 7 - 217 = 1276; 600 < 1080 keeps it below, y = 307.
  const bool rightHalf = pointer.x() * 2 >= window.width();
  const bool lowerHalf = pointer.y() * 2 >= window.height();
  const int x = rightHalf ? pointer.x() - kPanelGap - panel.width() : pointer.x() + kPanelGap;
  const int y = lowerHalf ? pointer.y() - kPanelGap - panel.height() : pointer.y() + kPanelGap;
  return {x, y};
}

PickerArea pickerArea(const QList<QRect>& monitors, const QRect& primaryScreen) {
  if (monitors.size() < 2) return {primaryScreen, true};
  return {monitors.first(), false};
}

}  // namespace pictoly
