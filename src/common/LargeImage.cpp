#include "common/LargeImage.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>

namespace pictoly {

namespace {

constexpr qsizetype kHugePage = qsizetype(2) << 20;
// Below this the C library's heap serves the image from pages it already has.
constexpr qsizetype kLargeBytes = qsizetype(16) << 20;

}  // namespace

QImage newLargeImage(QSize size, QImage::Format format) {
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  if (size.isEmpty() || depth <= 0) return QImage(size, format);
  // Lines 32-bit aligned, as QImage lays them out.
  const qint64 bytesPerLine = ((qint64(size.width()) * depth + 31) / 32) * 4;
  const qint64 bytes = bytesPerLine * size.height();
  if (bytes < kLargeBytes || bytesPerLine > std::numeric_limits<int>::max()) return QImage(size, format);
  const qsizetype rounded = (qsizetype(bytes) + kHugePage - 1) / kHugePage * kHugePage;
  void* data = std::aligned_alloc(kHugePage, size_t(rounded));
  if (!data) return QImage(size, format);
  madvise(data, size_t(rounded), MADV_HUGEPAGE);  // a hint: without huge pages it is an ordinary buffer
  return QImage(
      static_cast<uchar*>(data), size.width(), size.height(), qsizetype(bytesPerLine), format,
      [](void* buffer) { std::free(buffer); }, data);
}

}  // namespace pictoly
