#pragma once

#include "platform/Clipboard.h"

#include <QString>

namespace pictoly {

// A clipboard in memory: it takes a picture unless told to refuse, and announces every change as the
// desktop's does.
class FakeClipboard final : public Clipboard {
 public:
  bool setImage(const QImage& image) override {
    if (refuses || image.isNull()) return false;
    ++puts;
    setFromOutside(image);
    return true;
  }
  void setText(const QString& value) override {
    text = value;
    setFromOutside(QImage());
  }
  bool hasImage() const override { return !m_image.isNull(); }
  QImage image() const override { return m_image; }
  void setChangeListener(std::function<void()> listener) override { m_listener = std::move(listener); }

  // Another program put `image` there (a null one: text or nothing).
  void setFromOutside(const QImage& image) {
    m_image = image;
    if (m_listener) m_listener();
  }
  bool listening() const { return static_cast<bool>(m_listener); }

  bool refuses = false;
  int puts = 0;
  QString text;  // the last text put there

 private:
  QImage m_image;
  std::function<void()> m_listener;
};

}  // namespace pictoly
