#pragma once

#include <QByteArray>
#include <QImage>

namespace pictoly::gif {

// A single-frame GIF with the palette of quantize(); empty for a null image, one larger than 65535 pixels
// on a side, or when encoding fails.
QByteArray encode(const QImage& image);

}  // namespace pictoly::gif
