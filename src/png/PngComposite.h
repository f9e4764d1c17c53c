#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace pictoly::png {

// One channel of a pixel of alpha `a` over the background: the image at 255, the background at 0, and
// (image x a + background x (255 - a) + 255) / 256 rounded down in between.
inline int blendChannel(int image, int background, int a) {
  if (a == 255) return image;
  if (a == 0) return background;
  return (image * a + background * (255 - a) + 255) >> 8;
}

// `picture` (ARGB32 not premultiplied, or RGB32) over the pixels of `background` from `at` on, as an opaque
// RGB32 picture of the picture's size. Background pixels outside `background` count as white.
QImage compositeOver(const QImage& picture, const QImage& background, QPoint at);

// The same over one solid colour.
QImage compositeOver(const QImage& picture, QRgb colour);

// Blends `picture` onto `target` in place with its top-left corner at `at` (clipped to the target): what
// pasting a transparent picture or placing a stamp does to the editor's image.
void drawComposited(QImage& target, QPoint at, const QImage& picture);

}  // namespace pictoly::png
