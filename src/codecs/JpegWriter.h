#pragma once

#include <QByteArray>
#include <QImage>

namespace pictoly::jpeg {

// Baseline JPEG (4:2:0) at `quality` 1 to 100 (clamped); empty for a null image, one larger than 65500 pixels
// on a side, or when encoding fails.
QByteArray encode(const QImage& image, int quality);

}  // namespace pictoly::jpeg
