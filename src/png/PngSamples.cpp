/*
 * Turns unfiltered PNG rows into 32-bit ARGB pixels for each colour type and depth PNG allows. The
 * constructor first precomputes what depends only on the header and chunks. That is a 256-entry
 * table of palette colours or a grey ramp for depths up to 8, with tRNS alpha folded in, plus the
 * transparent key for grey or RGB pictures. convert then dispatches on colour type and depth. It
 * hands palette rows and grey rows below 16 bits to convertIndexed, which unpacks the samples and
 * looks each up in the table.
 */
#include "png/PngSamples.h"

namespace pictoly::png {

namespace {

// RGB (2) has 3 samples, grey with alpha (4) has 2, RGBA (6) has 4, and grey (0) and palette (3)
// have 1.
int channels(int colorType) {
  switch (colorType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

inline quint16 sample16(const std::uint8_t* p) {
  return quint16((p[0] << 8) | p[1]);
}

inline QRgb opaque(unsigned r, unsigned g, unsigned b) {
  return 0xff000000u | (r << 16) | (g << 8) | b;
}

inline QRgb withAlpha(unsigned r, unsigned g, unsigned b, unsigned a) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

// For example, 16-bit RGBA takes 4 x 16 = 64 bits and a 4-bit palette index takes 4.
int bitsPerPixel(const PngHeader& header) {
  return channels(header.colorType) * header.bitDepth;
}

SampleConverter::SampleConverter(const PngHeader& header, QByteArrayView palette, const QByteArray* transparency,
                                 bool keepAlpha)
    : m_header(header), m_keepAlpha(keepAlpha) {
  const int depth = header.bitDepth;
  // Every entry starts as opaque black, so an index past the palette's end decodes black.
  m_table.fill(0xff000000u);
  if (header.colorType == 3) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(palette.data());
    const qsizetype entries = qMin<qsizetype>(palette.size() / 3, 256);
    for (qsizetype i = 0; i < entries; ++i) m_table[i] = opaque(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    if (transparency) {
      const qsizetype alphas = qMin<qsizetype>(transparency->size(), 256);
      for (qsizetype i = 0; i < alphas; ++i) {
        const unsigned a = static_cast<unsigned char>(transparency->at(i));
        m_table[i] = (m_table[i] & 0x00ffffffu) | (a << 24);
        // Only an alpha other than 255 marks the picture as transparent, so a tRNS of all 255
        // still allows RGB32 output.
        m_producesAlpha = m_producesAlpha || a != 255;
      }
    }
  } else if (header.colorType == 0 && depth <= 8) {
    const int levels = 1 << depth;
    for (int i = 0; i < levels; ++i) {
      // The levels are spread evenly over 0-255: depth 2 gives 0, 85, 170, 255.
      const unsigned g = unsigned(i * 255 / (levels - 1));
      m_table[i] = opaque(g, g, g);
    }
  }
  if (transparency && (header.colorType == 0 || header.colorType == 2)) {
    const qsizetype samples = header.colorType == 0 ? 1 : 3;
    // A tRNS too short for one 16-bit sample per channel (2 bytes for grey, 6 for RGB) is ignored.
    if (transparency->size() >= 2 * samples) {
      const auto* t = reinterpret_cast<const std::uint8_t*>(transparency->constData());
      for (qsizetype i = 0; i < samples; ++i) m_key[size_t(i)] = sample16(t + 2 * i);
      m_hasKey = true;
      m_producesAlpha = true;
      // For grey up to 8 bits, the key is baked into the table as alpha 0 when the depth can hold
      // that level. 16-bit grey is compared in convert instead.
      if (header.colorType == 0 && depth <= 8 && m_key[0] < (1 << depth)) m_table[m_key[0]] &= 0x00ffffffu;
    }
  }
  // Grey with alpha and RGBA report alpha exactly when it is kept, overriding anything set above.
  if (header.colorType == 4 || header.colorType == 6) m_producesAlpha = keepAlpha;
}

void SampleConverter::convertIndexed(const std::uint8_t* row, quint32 width, QRgb* out) const {
  const int depth = m_header.bitDepth;
  if (depth == 8) {
    for (quint32 x = 0; x < width; ++x) out[x] = m_table[row[x]];
    return;
  }
  // Samples are packed from the high bits down: at depth 2 the byte 11 01 10 00 gives indices 3,
  // 1, 2, 0. The last byte of a row may be only partly used.
  const int perByte = 8 / depth;
  const unsigned mask = (1u << depth) - 1;
  quint32 x = 0;
  for (const std::uint8_t* p = row; x < width; ++p) {
    const unsigned byte = *p;
    for (int k = 0; k < perByte && x < width; ++k, ++x) {
      out[x] = m_table[(byte >> (8 - depth * (k + 1))) & mask];
    }
  }
}

void SampleConverter::convert(const std::uint8_t* row, quint32 width, QRgb* out) const {
  const int type = m_header.colorType;
  const bool wide = m_header.bitDepth == 16;
  if (type == 3 || (type == 0 && !wide)) return convertIndexed(row, width, out);
  switch (type) {
    case 0:  // grey, 16 bits
      for (quint32 x = 0; x < width; ++x, row += 2) {
        // Only the high byte is kept, but the key is compared against the full 16-bit sample.
        const unsigned g = row[0];
        out[x] = (m_hasKey && sample16(row) == m_key[0]) ? withAlpha(g, g, g, 0) : opaque(g, g, g);
      }
      return;
    case 2:
      if (!wide) {
        if (!m_hasKey) {
          for (quint32 x = 0; x < width; ++x, row += 3) out[x] = opaque(row[0], row[1], row[2]);
          return;
        }
        for (quint32 x = 0; x < width; ++x, row += 3) {
          // At depth 8 the key holds 8-bit values, so it compares directly with each sample.
          const bool clear = row[0] == m_key[0] && row[1] == m_key[1] && row[2] == m_key[2];
          out[x] = withAlpha(row[0], row[1], row[2], clear ? 0 : 255);
        }
        return;
      }
      for (quint32 x = 0; x < width; ++x, row += 6) {
        const bool clear =
            m_hasKey && sample16(row) == m_key[0] && sample16(row + 2) == m_key[1] && sample16(row + 4) == m_key[2];
        // Each channel keeps its high byte, found at offsets 0, 2 and 4.
        out[x] = withAlpha(row[0], row[2], row[4], clear ? 0 : 255);
      }
      return;
    case 4: {
      // At depth 16 a pixel is 4 bytes and the alpha's high byte sits at offset 2.
      const int step = wide ? 4 : 2;
      const int alphaAt = wide ? 2 : 1;
      for (quint32 x = 0; x < width; ++x, row += step) {
        out[x] = withAlpha(row[0], row[0], row[0], m_keepAlpha ? row[alphaAt] : 255);
      }
      return;
    }
    case 6: {
      if (!wide) {
        for (quint32 x = 0; x < width; ++x, row += 4) {
          out[x] = withAlpha(row[0], row[1], row[2], m_keepAlpha ? row[3] : 255);
        }
        return;
      }
      for (quint32 x = 0; x < width; ++x, row += 8) {
        out[x] = withAlpha(row[0], row[2], row[4], m_keepAlpha ? row[6] : 255);
      }
      return;
    }
    // Colour types outside PNG's set leave out untouched.
    default:
      return;
  }
}

}  // namespace pictoly::png
