#pragma once

#include <QImage>

namespace pictoly {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with the picture (offered as image/png, image/bmp, ...).
  virtual void setImage(const QImage& image) = 0;
};

// The desktop clipboard through Qt; this program stays running, so it keeps serving the picture.
class QtClipboard final : public Clipboard {
 public:
  void setImage(const QImage& image) override;
};

}  // namespace pictoly
