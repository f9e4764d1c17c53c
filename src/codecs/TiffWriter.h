#pragma once

#include <QByteArray>
#include <QImage>

namespace pictoly::tiff {

// An RGB TIFF, 8 bits a sample: 24 bits a pixel, or 32 with an alpha sample that is always 255. Compression
// follows the usual encoder values: 2 is LZW, anything else (6 in practice) none. Empty for a null image or
// when encoding fails.
QByteArray encode(const QImage& image, int bitsPerPixel, int compression);

}  // namespace pictoly::tiff
