/*
 * Compresses a picture to JPEG in memory with libjpeg. encode() converts it to RGB32, clamps the
 * quality and calls compress(), which hands each scan line straight to libjpeg with a memory
 * destination. libjpeg allocates the output buffer, and encode() copies it into a QByteArray and
 * then frees it.
 */
#include "codecs/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>

namespace pictoly::jpeg {
namespace {

constexpr int kMaxSide = 65500;

// base must stay the first member: info->err points at it and onError casts it back to the whole
// struct to reach jump.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// Replaces libjpeg's default fatal handler, which ends the process, with a jump back to the setjmp
// in compress().
[[noreturn]] void onError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped rather than printed.
void noMessage(j_common_ptr) {}

// Kept free of C++ objects with destructors: libjpeg reports errors by longjmp out of its calls.
bool compress(const QImage& image, int quality, unsigned char** data, unsigned long* size) {
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onError;
  errors.base.output_message = noMessage;
  // setjmp returns nonzero only when onError has jumped here. The compress object is then
  // destroyed, and any buffer that jpeg_mem_dest already allocated is left for encode() to free.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, data, size);
  info.image_width = JDIMENSION(image.width());
  info.image_height = JDIMENSION(image.height());
  info.input_components = 4;
  // JCS_EXT_BGRX is a libjpeg-turbo colour space, so no row has to be repacked.
  info.in_color_space = JCS_EXT_BGRX;  // RGB32 in memory: B, G, R, unused
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

QByteArray encode(const QImage& source, int quality) {
  if (source.isNull() || source.width() > kMaxSide || source.height() > kMaxSide) return {};
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  const bool ok = compress(image, std::clamp(quality, 1, 100), &data, &size);
  QByteArray out;
  if (ok) out = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
  // Runs on failure as well: data may already hold a partial buffer, and free(nullptr) does
  // nothing.
  std::free(data);
  return out;
}

}  // namespace pictoly::jpeg
