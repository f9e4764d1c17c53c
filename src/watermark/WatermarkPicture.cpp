#include "watermark/WatermarkPicture.h"

#include <QFileInfo>
#include <QImageReader>

namespace pictoly {
namespace {

bool withinLimit(QSize size) {
  return size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() <= kMaxWatermarkPixels;
}

}  // namespace

bool watermarkPictureUsable(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return reader.canRead() && withinLimit(reader.size());
}

QImage loadWatermarkPicture(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  // The header's size decides before any pixel is allocated; a forged header cannot ask for gigabytes.
  if (!withinLimit(reader.size())) return {};
  QImage picture;
  // A file cut short may still give part of a picture; only a complete read counts.
  if (!reader.read(&picture) || picture.isNull() || !withinLimit(picture.size())) return {};
  return picture.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace pictoly
