/*
 * Reverses PNG's per-row byte filters in place. unfilterRow screens the filter type and puts a
 * zero row in place of a missing predecessor. It then dispatches on the pixel size to a template
 * that runs Sub, Up, Average or Paeth with 8-bit wraparound.
 */
#include "png/PngUnfilter.h"

#include <QByteArray>
#include <cstdlib>

namespace pictoly::png {

namespace {

// a is the left byte, b the one above, c the upper left; the result is whichever lies nearest a +
// b - c, with ties going to a, then b. E.g. a=10, b=20, c=15: pa=5, pb=5, pc=0, so 15 is returned.
inline std::uint8_t paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

// The pixel size as a constant lets the compiler keep the left pixel in registers.
template <int Bpp>
void unfilterSized(std::uint8_t* row, const std::uint8_t* prior, qsizetype length, int filterType) {
  switch (filterType) {
    case 1:  // Sub
      for (qsizetype i = Bpp; i < length; ++i) row[i] = std::uint8_t(row[i] + row[i - Bpp]);
      return;
    case 2:  // Up
      for (qsizetype i = 0; i < length; ++i) row[i] = std::uint8_t(row[i] + prior[i]);
      return;
    case 3:  // Average
      for (qsizetype i = 0; i < Bpp && i < length; ++i) row[i] = std::uint8_t(row[i] + (prior[i] >> 1));
      for (qsizetype i = Bpp; i < length; ++i) row[i] = std::uint8_t(row[i] + ((row[i - Bpp] + prior[i]) >> 1));
      return;
    case 4:  // Paeth
      // With no left pixel, a and c are zero and paeth(0, b, 0) is b, so only the byte above is
      // added.
      for (qsizetype i = 0; i < Bpp && i < length; ++i) row[i] = std::uint8_t(row[i] + prior[i]);
      for (qsizetype i = Bpp; i < length; ++i) {
        row[i] = std::uint8_t(row[i] + paeth(row[i - Bpp], prior[i], prior[i - Bpp]));
      }
      return;
    default:
      return;
  }
}

const std::uint8_t* zeroRow(qsizetype length) {
  // Rows without a predecessor: Up, Average and Paeth then read zeros.
  thread_local QByteArray zeros;
  // The buffer only grows, so one allocation per thread serves every shorter row after it.
  if (zeros.size() < length) zeros = QByteArray(length, '\0');
  return reinterpret_cast<const std::uint8_t*>(zeros.constData());
}

}  // namespace

void unfilterRow(std::uint8_t* row, const std::uint8_t* prior, qsizetype length, int bytesPerPixel, int filterType) {
  if (filterType == 0 || filterType > 4 || length <= 0) return;
  if (!prior) {
    // Up over an all-zero row changes nothing.
    if (filterType == 2) return;
    prior = zeroRow(length);
  }
  // Any other pixel size leaves the row unchanged.
  switch (bytesPerPixel) {
    case 1:
      return unfilterSized<1>(row, prior, length, filterType);
    case 2:
      return unfilterSized<2>(row, prior, length, filterType);
    case 3:
      return unfilterSized<3>(row, prior, length, filterType);
    case 4:
      return unfilterSized<4>(row, prior, length, filterType);
    case 6:
      return unfilterSized<6>(row, prior, length, filterType);
    case 8:
      return unfilterSized<8>(row, prior, length, filterType);
    default:
      return;
  }
}

}  // namespace pictoly::png
