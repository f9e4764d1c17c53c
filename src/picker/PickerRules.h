#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace pictoly {

// Six upper-case hex digits, red then green then blue: RGB(255, 8, 0) is "FF0800".
QString colourHexText(QRgb colour);

// What the picker shows while its panel is hidden: "Hex:FF0800　(R:255 G:8 B:0)".
QString colourTooltipText(QRgb colour);

// Where a floating panel of `panel` size goes for a pointer at `pointer` inside a window of `window`
// size (logical pixels): 7 pixels right of and below the pointer in the upper left quarter, flipped
// to the pointer's left in the right half and above it in the lower half.
QPoint floatingPanelPosition(QPoint pointer, QSize window, QSize panel);

// The screen area the picker covers: the whole primary screen with one monitor (shown maximised),
// the first monitor of the list with several.
struct PickerArea {
  QRect rect;
  bool maximised = false;
};
PickerArea pickerArea(const QList<QRect>& monitors, const QRect& primaryScreen);

}  // namespace pictoly
