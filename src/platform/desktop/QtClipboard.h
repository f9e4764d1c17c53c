#pragma once

#include "platform/Clipboard.h"

#include <QObject>

namespace pictoly {

// The desktop clipboard through Qt; this program stays running, so it keeps serving the picture.
class QtClipboard final : public QObject, public Clipboard {
  Q_OBJECT
 public:
  QtClipboard();

  bool setImage(const QImage& image) override;
  void setText(const QString& text) override;
  bool hasImage() const override;
  QImage image() const override;
  void setChangeListener(std::function<void()> listener) override;

 private:
  std::function<void()> m_listener;
};

}  // namespace pictoly
