#pragma once

#include <QImage>
#include <QString>

namespace pictoly {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with the picture (offered as image/png, image/bmp, ...).
  virtual void setImage(const QImage& image) = 0;
  // Replaces the clipboard's contents with plain text.
  virtual void setText(const QString& text) = 0;
};

}  // namespace pictoly
