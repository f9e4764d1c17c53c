/*
 * Reads a stamp or pasted picture, choosing the decoder by the lower-cased extension: PNG through
 * png::decodePng with alpha and transparency kept, the JPEG and TIFF families through
 * loadImageFile, and the other listed formats through Qt's reader with their alpha kept. Every
 * path gives a null image on failure, which the stamp tool takes as nothing to place.
 */
#include "editor/tools/StampPicture.h"

#include "codecs/ImageCodecs.h"
#include "common/RegularFile.h"
#include "png/PngDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace pictoly {

namespace {

QImage readPng(const QString& path) {
  QFile file;
  // An open failure or any decode error gives a null image.
  if (!regularfile::openForReading(file, path)) return {};
  const png::DecodedPng decoded = png::decodePng(file.readAll(), {.alpha = true, .trans = true});
  if (decoded.error != png::PngError::None) return {};
  return decoded.image;
}

// Qt's reader keeps GIF transparency and icon masks as alpha.
QImage readKeepingAlpha(const QString& path) {
  QFile file;
  if (!regularfile::openForReading(file, path)) return {};
  QImageReader reader(&file);
  // Once the file is open, its content rather than its extension picks Qt's decoder.
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  // The header's size is checked before decoding so an oversized picture is refused early; the
  // decoded size is checked again below, since the header may give no size.
  if (size.isValid() && exceedsLoadLimit(size)) return {};
  QImage picture;
  if (!reader.read(&picture) || picture.isNull() || exceedsLoadLimit(picture.size())) return {};
  // Only two 32-bit formats come out, with or without alpha, whatever the file held.
  return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace

QImage readPictureByType(const QString& path) {
  const QString extension = QFileInfo(path).suffix().toLower();
  if (extension == u"png") return readPng(path);
  for (const char* flat : {"jpg", "jpeg", "jpe", "jfif", "tif", "tiff"})
    if (extension == QLatin1String(flat)) return loadImageFile(path, qRgb(255, 255, 255));
  for (const char* kept : {"bmp", "dib", "gif", "ico", "icon", "cur", "wmf", "emf"})
    if (extension == QLatin1String(kept)) return readKeepingAlpha(path);
  return {};
}

}  // namespace pictoly
