#pragma once

#include <QByteArrayView>
#include <QRgb>
#include <array>
#include <cstdint>

#include "png/PngChunks.h"

namespace pictoly::png {

// Turns one unfiltered row of PNG samples into 0xAARRGGBB pixels: 16-bit samples keep their high byte, grey
// levels of 1, 2 and 4 bits are spread over 0-255, palette indices take their entry (black past its end), and
// tRNS (when honoured) gives the alpha of palette entries or makes the one named grey level or colour clear.
class SampleConverter {
 public:
  SampleConverter(const PngHeader& header, QByteArrayView palette, const QByteArray* transparency, bool keepAlpha);

  // Whether some pixel can come out less than opaque.
  bool producesAlpha() const { return m_producesAlpha; }
  void convert(const std::uint8_t* row, quint32 width, QRgb* out) const;

 private:
  void convertIndexed(const std::uint8_t* row, quint32 width, QRgb* out) const;

  PngHeader m_header;
  bool m_producesAlpha = false;
  bool m_keepAlpha = true;
  bool m_hasKey = false;
  std::array<quint16, 3> m_key{};   // grey level, or red, green, blue, at the file's depth
  std::array<QRgb, 256> m_table{};  // palette entries, or the grey ramp, with their alpha
};

// Bits a pixel takes in the file.
int bitsPerPixel(const PngHeader& header);

}  // namespace pictoly::png
