#pragma once

#include <QImage>
#include <QString>

namespace pictoly {

// A stamp or pasted picture read by its extension (lower case): PNG through our PNG reader with its
// alpha and transparent colour kept; the JPEG and TIFF families over white; bitmaps, GIF, icons and
// cursors with their transparency kept. A null image when the file cannot be read, is too large or
// has another extension.
QImage readPictureByType(const QString& path);

}  // namespace pictoly
