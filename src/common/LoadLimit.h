#pragma once

#include <QtGlobal>

namespace pictoly {

// Largest picture the program decodes, in bytes of its decoded 32-bit pixels: Qt's own allocation limit
// of later versions, 256 MB (8192 x 8192, or a scrolled page 1920 pixels wide and 34952 high). A larger
// one would take a gigabyte and more once blended and shown, from a file of a few hundred kilobytes.
inline constexpr qint64 kMaxLoadBytes = qint64(256) * 1024 * 1024;

// Whether a picture of width x height passes kMaxLoadBytes at 4 bytes a pixel. Sides come from file headers
// and may each be near 2^31: their product fits 64 bits, four times it does not.
constexpr bool exceedsLoadBytes(qint64 width, qint64 height) {
  return width * height > kMaxLoadBytes / 4;
}

}  // namespace pictoly
