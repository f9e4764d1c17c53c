/*
 * Encodes an image as an in-memory RGB TIFF through libtiff. encode converts the source to RGB32
 * and opens libtiff on a local MemoryStream through client callbacks, with error and warning
 * handlers that swallow every message. It then hands the handle to writeImage, which sets the tags
 * and converts and writes each row in turn. The stream's bytes are returned only when the tags,
 * every row and the final flush succeed; any failure yields an empty array.
 */
#include "codecs/TiffWriter.h"

#include "codecs/SampleRows.h"

#include <tiffio.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace pictoly::tiff {
namespace {

// The caller's compression code that selects LZW; every other value writes uncompressed strips.
constexpr int kLzwCompression = 2;

// libtiff writes through these callbacks into memory; it seeks back to patch the directory offsets.
struct MemoryStream {
  QByteArray data;
  qint64 position = 0;
};

MemoryStream* streamOf(thandle_t handle) {
  return static_cast<MemoryStream*>(handle);
}

// Copies at most the bytes between the position and the end. At or past the end the clamp gives 0,
// so nothing is copied and libtiff sees end of file: with 100 bytes and position 120, 100 - 120 =
// -20 clamps to 0.
tmsize_t readStream(thandle_t handle, void* buffer, tmsize_t size) {
  MemoryStream* s = streamOf(handle);
  const tmsize_t n = std::clamp<tmsize_t>(s->data.size() - s->position, 0, size);
  std::memcpy(buffer, s->data.constData() + s->position, size_t(n));
  s->position += n;
  return n;
}

// A write reaching past the end first grows the buffer to the write's end. A write inside the data
// overwrites it in place, as happens when libtiff seeks back to patch offsets.
tmsize_t writeStream(thandle_t handle, void* buffer, tmsize_t size) {
  MemoryStream* s = streamOf(handle);
  if (s->position + size > s->data.size()) s->data.resize(s->position + size);
  std::memcpy(s->data.data() + s->position, buffer, size_t(size));
  s->position += size;
  return size;
}

// SEEK_SET keeps base 0. A target before the start returns -1 and leaves the position unchanged.
// For example, from position 300, SEEK_CUR with offset 10 moves to 310.
toff_t seekStream(thandle_t handle, toff_t offset, int whence) {
  MemoryStream* s = streamOf(handle);
  qint64 base = 0;
  if (whence == SEEK_CUR) base = s->position;
  if (whence == SEEK_END) base = s->data.size();
  const qint64 target = base + qint64(offset);
  if (target < 0) return toff_t(-1);
  s->position = target;
  return toff_t(target);
}

// Nothing to release: the bytes belong to the caller's MemoryStream.
int closeStream(thandle_t) {
  return 0;
}

toff_t streamSize(thandle_t handle) {
  return toff_t(streamOf(handle)->data.size());
}

int noMap(thandle_t, void**, toff_t*) {
  return 0;
}

void noUnmap(thandle_t, void*, toff_t) {}

int quietly(TIFF*, void*, const char*, const char*, va_list) {
  return 1;  // handled: nothing goes to stderr
}

// Frees the libtiff open options on every return path of encode.
struct OptionsDeleter {
  void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// The tags are chained with &&, so the first TIFFSetField that fails skips the rest and no row is
// written. Rows per strip come last because TIFFDefaultStripSize with 0 lets libtiff size strips
// from the scanline length, which the width and samples tags set.
bool writeImage(TIFF* tif, const QImage& image, int samples, int compression) {
  const bool ok =
      TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width())) &&
      TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height())) && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) &&
      TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
      TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
      TIFFSetField(tif, TIFFTAG_COMPRESSION, compression == kLzwCompression ? COMPRESSION_LZW : COMPRESSION_NONE) &&
      TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
      TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) && TIFFSetField(tif, TIFFTAG_XRESOLUTION, 96.0) &&
      TIFFSetField(tif, TIFFTAG_YRESOLUTION, 96.0) &&
      TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  if (!ok) return false;
  // The fourth sample is declared as unassociated alpha; fromRgb32 always fills it with 255.
  if (samples == 4) {
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    if (!TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra)) return false;
  }
  // One buffer is reused for every row: width times samples bytes, for example 1920 × 3 = 5760.
  std::vector<uchar> row(size_t(image.width()) * size_t(samples));
  for (int y = 0; y < image.height(); ++y) {
    if (samples == 4) {
      samples::fromRgb32<4>(image.constScanLine(y), image.width(), row.data());
    } else {
      samples::fromRgb32<3>(image.constScanLine(y), image.width(), row.data());
    }
    // Rows go out in increasing y, the order libtiff needs when strips are compressed. The sample
    // argument 0 fits contiguous planar data.
    if (TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) < 0) return false;
  }
  return true;
}

}  // namespace

QByteArray encode(const QImage& source, int bitsPerPixel, int compression) {
  if (source.isNull() || (bitsPerPixel != 24 && bitsPerPixel != 32)) return {};
  // RGB32 gives every scanline the B, G, R, unused layout that fromRgb32 reads, whatever the
  // source format.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
  if (!options) return {};
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quietly, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quietly, nullptr);

  MemoryStream stream;
  // The name is only passed to libtiff; all input and output goes through the callbacks into
  // `stream`.
  TIFF* tif = TIFFClientOpenExt("image.tif", "w", &stream, readStream, writeStream, seekStream, closeStream, streamSize,
                                noMap, noUnmap, options.get());
  if (!tif) return {};
  bool ok = writeImage(tif, image, bitsPerPixel / 8, compression);
  // The flush writes the pending strip and the directory. The handle is closed whether or not it
  // succeeded, and a failed flush discards the bytes.
  ok = ok && TIFFFlush(tif) == 1;
  TIFFClose(tif);
  return ok ? stream.data : QByteArray();
}

}  // namespace pictoly::tiff
