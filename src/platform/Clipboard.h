#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace pictoly {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with the picture (offered as image/png, image/bmp, ...). False
  // when the clipboard did not take it.
  virtual bool setImage(const QImage& image) = 0;
  // Replaces the clipboard's contents with plain text.
  virtual void setText(const QString& text) = 0;
  // Whether the clipboard holds a picture, and the picture (null when none).
  virtual bool hasImage() const = 0;
  virtual QImage image() const = 0;
  // `listener` runs whenever the contents change, whoever changed them; an empty one stops it.
  virtual void setChangeListener(std::function<void()> listener) = 0;
};

}  // namespace pictoly
