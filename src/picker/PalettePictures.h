#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

namespace pictoly {

// The palettes the picker's panel offers, in the order of the PaletteType setting.
enum class PaletteKind { Cube = 0, ContinuousTones, WindowsSystem, MacSystem, GreyRamp };
constexpr int kPaletteKindCount = 5;

// A stored PaletteType outside 0..4 shows the cube colours.
PaletteKind paletteKindOf(int stored);
QString paletteName(PaletteKind kind);

// The palette's picture: 18 x 12 cells of 9 x 9 pixels between one-pixel grid lines on every tenth
// pixel row and column (181 x 121 pixels).
QImage palettePicture(PaletteKind kind);

// Grid lines carry no colour of the palette: the pointer on one keeps the colour it had.
bool onPaletteGridLine(QPoint pixel);

}  // namespace pictoly
