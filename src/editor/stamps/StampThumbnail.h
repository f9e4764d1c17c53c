#pragma once

#include <QImage>

namespace pictoly {

// The side of a stamp thumbnail in pixels.
inline constexpr int kStampThumbnailSide = 69;

// A stamp's thumbnail: the picture scaled to fit the square with its aspect ratio kept, a smaller one
// unscaled, centred on a transparent square. A null picture gives an empty square.
QImage stampThumbnail(const QImage& picture, int side = kStampThumbnailSide);

}  // namespace pictoly
