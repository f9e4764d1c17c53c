#pragma once

#include <QByteArray>
#include <QImage>

// A fast PNG encoder: each row is filtered with Sub or Up (whichever leaves smaller residues) and the whole
// image is deflated at once by libdeflate at a low level. Screenshots come out far faster than with libpng's
// default settings for a file only a little larger.
namespace pictoly::png {

enum class Depth {
  Rgb555 = 0,  // RGB at 5 bits a channel, stored as 8-bit samples with an sBIT chunk
  Rgb = 1,     // RGB 8 bits a channel
  Rgba = 2,    // RGBA, alpha always 255
};

inline constexpr int kDefaultLevel = 2;

// The PNG file; empty for a null image or when compression fails.
QByteArray encode(const QImage& image, Depth depth, int level = kDefaultLevel);

// The 8-bit sample that a 5-bit channel holds at depth Rgb555: the top 5 bits, scaled back by bit replication.
inline int to555Sample(int value) {
  return (value & 0xF8) | (value >> 5);  // five = value >> 3; (five << 3) | (five >> 2)
}

}  // namespace pictoly::png
