#pragma once

#include "platform/Clipboard.h"

namespace pictoly {

// The desktop clipboard through Qt; this program stays running, so it keeps serving the picture.
class QtClipboard final : public Clipboard {
 public:
  void setImage(const QImage& image) override;
  void setText(const QString& text) override;
};

}  // namespace pictoly
