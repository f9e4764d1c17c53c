#pragma once

#include <QImage>
#include <QString>

#include "common/LoadLimit.h"

// Image files: BMP, GIF, JPG, PNG and TIF written with our own encoders, any of them read back.
namespace pictoly {

enum class TiffDepth { Bits24 = 24, Bits32 = 32 };

struct EncodeOptions {
  int jpegQuality = 80;  // 1 to 100; values outside are clamped
  int pngDepth = 1;      // 0: RGB at 5 bits a channel (sBIT 5,5,5), 1: RGB 8 bits, 2: RGBA with opaque alpha
  TiffDepth tiffDepth = TiffDepth::Bits24;
  int tiffCompression = 6;  // 6: none, 2: LZW
};

// Writes `image` in the format chosen by `extension` (lower case with the dot: ".bmp", ".gif", ".jpg", ".jpeg",
// ".png", ".tif", ".tiff" ...). False (and no file left behind, an existing file untouched) on any failure or an
// unknown extension.
bool encodeImageFile(const QImage& image, const QString& path, const QString& extension, const EncodeOptions& options);
// The same, with the reason of a failure: 0, or the errno of the step that failed (ENOTSUP for an unknown
// extension, EFBIG for a picture the format cannot hold, ENOMEM when encoding ran out of memory).
int writeImageFile(const QImage& image, const QString& path, const QString& extension, const EncodeOptions& options);

// Any decodable picture, transparent parts blended onto `background`; a null QImage when nothing could be read.
QImage loadImageFile(const QString& path, QRgb background);

// The same, telling a picture refused for its size (read from the header before decoding) from one that
// could not be read: `tooLarge` is then its size.
struct LoadedPicture {
  QImage image;
  QSize tooLarge;
};
LoadedPicture loadPicture(const QString& path, QRgb background);

// Whether a picture of `size` passes kMaxLoadBytes at 4 bytes a pixel.
bool exceedsLoadLimit(const QSize& size);
// What the user is told about a picture refused for its size, with the limit.
QString tooLargeText(const QString& path, const QSize& size);

// The 8-bit grey-scale BMP; 0 or the errno of the failed open.
int writeGreyBmp(const QImage& image, const QString& path);

// The same 256 grey levels in memory (what writing and reading the grey BMP gives).
QImage toGreyScale(const QImage& image);

}  // namespace pictoly
