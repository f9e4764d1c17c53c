#pragma once

#include <QImage>

namespace pictoly {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with the picture (offered as image/png, image/bmp, ...).
  virtual void setImage(const QImage& image) = 0;
};

}  // namespace pictoly
