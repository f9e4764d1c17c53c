#include "codecs/PngWriter.h"

#include "codecs/SampleRows.h"

#include <libdeflate.h>
#include <sys/mman.h>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// On x86 the row loops get an AVX2 version picked at load time, and RGB unpacking uses SSSE3 where present.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PICTOLY_X86 1
#define PICTOLY_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PICTOLY_X86 0
#define PICTOLY_VECTOR_CLONES
#endif

namespace pictoly::png {
namespace {

constexpr uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uchar kFilterSub = 1;
constexpr uchar kFilterUp = 2;
constexpr qsizetype kChunkOverhead = 12;  // length, type, CRC
constexpr size_t kMaxChunkLength = 0x7FFFFFFF;

// Writes a chunk whose data already sits at `at + 8` in `out`: length and type before it, CRC after it.
void sealChunk(QByteArray& out, qsizetype at, const char type[4], size_t length) {
  auto* p = reinterpret_cast<uchar*>(out.data() + at);
  qToBigEndian(quint32(length), p);
  std::memcpy(p + 4, type, 4);
  qToBigEndian(quint32(libdeflate_crc32(0, p + 4, 4 + length)), p + 8 + length);
}

qsizetype appendChunk(QByteArray& out, qsizetype at, const char type[4], const uchar* data, size_t length) {
  if (length > 0) std::memcpy(out.data() + at + 8, data, length);
  sealChunk(out, at, type, length);
  return at + kChunkOverhead + qsizetype(length);
}

// PNG sample rows are this much longer than needed: the vector unpacking stores 16 bytes for every 12.
constexpr qsizetype kRowSlack = 16;

#if PICTOLY_X86
// RGB32 to R, G, B samples four pixels at a time. Needs kRowSlack bytes behind the row.
__attribute__((target("ssse3"))) void unpackRgbSsse3(const uchar* src, int width, uchar* dst) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x), _mm_shuffle_epi8(pixels, order));
  }
  samples::fromRgb32<3>(src + 4 * x, width - x, dst + 3 * x);
}
#endif

// One image row as PNG samples.
void unpackRow(const uchar* src, int width, Depth depth, bool ssse3, uchar* dst) {
  if (depth == Depth::Rgba) {
    samples::fromRgb32<4>(src, width, dst);
    return;
  }
#if PICTOLY_X86
  if (ssse3) {
    unpackRgbSsse3(src, width, dst);
  } else {
    samples::fromRgb32<3>(src, width, dst);
  }
#else
  (void)ssse3;
  samples::fromRgb32<3>(src, width, dst);
#endif
  if (depth == Depth::Rgb555) {
    for (qsizetype i = 0; i < qsizetype(width) * 3; ++i) dst[i] = uchar(to555Sample(dst[i]));
  }
}

inline unsigned magnitude(uchar residue) {
  return unsigned(std::abs(int(static_cast<signed char>(residue))));
}

// Sum of the residues' magnitudes as signed bytes: a row whose residues are small deflates best. Written so
// that the compiler turns each loop into a few vector instructions.
PICTOLY_VECTOR_CLONES unsigned subResidues(const uchar* cur, qsizetype length, int bpp, uchar* out) {
  unsigned cost = 0;
  for (qsizetype i = 0; i < bpp; ++i) {
    out[i] = cur[i];
    cost += magnitude(out[i]);
  }
  for (qsizetype i = bpp; i < length; ++i) {
    out[i] = uchar(cur[i] - cur[i - bpp]);
    cost += magnitude(out[i]);
  }
  return cost;
}

PICTOLY_VECTOR_CLONES unsigned upResidues(const uchar* cur, const uchar* prev, qsizetype length, uchar* out) {
  unsigned cost = 0;
  for (qsizetype i = 0; i < length; ++i) {
    out[i] = uchar(cur[i] - prev[i]);
    cost += magnitude(out[i]);
  }
  return cost;
}

// Writes the filter byte and the filtered row to `dst`: Sub or Up, whichever leaves the smaller residues.
void filterRow(const uchar* cur, const uchar* prev, qsizetype length, int bpp, uchar* sub, uchar* dst) {
  const unsigned upCost = upResidues(cur, prev, length, dst + 1);
  if (upCost == 0) {
    dst[0] = kFilterUp;
    return;
  }
  const unsigned subCost = subResidues(cur, length, bpp, sub);
  if (subCost < upCost) {
    dst[0] = kFilterSub;
    std::memcpy(dst + 1, sub, size_t(length));
  } else {
    dst[0] = kFilterUp;
  }
}

// The deflate input of a 4K capture is tens of megabytes, touched once. On huge pages it costs a few dozen
// page faults instead of thousands, which is a sizeable share of the encoding time.
class ScratchBuffer {
 public:
  explicit ScratchBuffer(size_t size) : m_size((size + kHugePage - 1) / kHugePage * kHugePage) {
    void* p = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    ::madvise(p, m_size, MADV_HUGEPAGE);
    m_data = static_cast<uchar*>(p);
  }
  ~ScratchBuffer() {
    if (m_data) ::munmap(m_data, m_size);
  }
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  uchar* data() const { return m_data; }

 private:
  static constexpr size_t kHugePage = size_t(2) << 20;
  size_t m_size;
  uchar* m_data = nullptr;
};

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

QByteArray encode(const QImage& source, Depth depth, int level) {
  if (source.isNull()) return {};
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  const int bpp = depth == Depth::Rgba ? 4 : 3;
  const qsizetype rowLength = qsizetype(width) * bpp;

#if PICTOLY_X86
  const bool ssse3 = __builtin_cpu_supports("ssse3");
#else
  const bool ssse3 = false;
#endif
  // Filtered rows, each behind its filter byte: the deflate input. The row above the first one is all zero.
  const size_t filteredSize = size_t(rowLength + 1) * size_t(height);
  ScratchBuffer filtered(filteredSize);
  if (!filtered.data()) return {};
  std::vector<uchar> rowA(size_t(rowLength + kRowSlack), 0);
  std::vector<uchar> rowB(size_t(rowLength + kRowSlack), 0);
  std::vector<uchar> sub(static_cast<size_t>(rowLength));
  uchar* prev = rowA.data();
  uchar* cur = rowB.data();
  for (int y = 0; y < height; ++y) {
    unpackRow(image.constScanLine(y), width, depth, ssse3, cur);
    filterRow(cur, prev, rowLength, bpp, sub.data(), filtered.data() + (rowLength + 1) * y);
    std::swap(prev, cur);
  }

  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
  if (!compressor) return {};
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredSize);

  // Signature, IHDR, sBIT when needed, then one IDAT that the compressor fills in place, then IEND. Only the
  // pages the compressed data reaches are ever touched.
  const bool sbit = depth == Depth::Rgb555;
  const qsizetype idatAt = qsizetype(sizeof kSignature) + kChunkOverhead + 13 + (sbit ? kChunkOverhead + 3 : 0);
  QByteArray out(idatAt + kChunkOverhead + qsizetype(bound) + kChunkOverhead, Qt::Uninitialized);
  const size_t compressedSize =
      libdeflate_zlib_compress(compressor.get(), filtered.data(), filteredSize, out.data() + idatAt + 8, bound);
  if (compressedSize == 0 || compressedSize > kMaxChunkLength) return {};

  std::memcpy(out.data(), kSignature, sizeof kSignature);
  uchar ihdr[13];
  qToBigEndian(quint32(width), ihdr);
  qToBigEndian(quint32(height), ihdr + 4);
  ihdr[8] = 8;                             // bits per sample
  ihdr[9] = depth == Depth::Rgba ? 6 : 2;  // colour type: RGBA or RGB
  ihdr[10] = ihdr[11] = ihdr[12] = 0;      // deflate, adaptive filtering, no interlace
  qsizetype at = appendChunk(out, sizeof kSignature, "IHDR", ihdr, sizeof ihdr);
  if (sbit) {
    const uchar fiveBits[3] = {5, 5, 5};
    at = appendChunk(out, at, "sBIT", fiveBits, sizeof fiveBits);
  }
  sealChunk(out, at, "IDAT", compressedSize);
  at += kChunkOverhead + qsizetype(compressedSize);
  at = appendChunk(out, at, "IEND", nullptr, 0);
  out.truncate(at);
  return out;
}

}  // namespace pictoly::png
