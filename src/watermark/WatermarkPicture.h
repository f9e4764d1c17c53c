#pragma once

#include <QImage>
#include <QString>

namespace pictoly {

// Largest watermark picture taken, in pixels: the file is read again for every capture, and the decoded
// picture stays within Qt's default allocation limit.
inline constexpr qint64 kMaxWatermarkPixels = qint64(4096) * 4096;

// True when `path` names a file whose header reads as a picture within the size limit. Cheap: the
// pixels are not decoded, so a file cut short still passes and fails only when loaded.
bool watermarkPictureUsable(const QString& path);

// The picture with its own alpha (opaque where the file has none), as Format_ARGB32; a null image when
// the file is missing, is not a complete picture of a known format, or is over the size limit.
QImage loadWatermarkPicture(const QString& path);

}  // namespace pictoly
