/*
 * Wraps Qt's application clipboard: each write clears it first, reads go straight to it, and every
 * change of its contents, ours included, reaches the one listener.
 */
#include "platform/desktop/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pictoly {

QtClipboard::QtClipboard() {
  // The listener can be set or replaced at any time; with none set, changes are ignored.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    if (m_listener) m_listener();
  });
}

bool QtClipboard::setImage(const QImage& image) {
  // A null image is refused without touching the clipboard.
  if (image.isNull()) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(image);
  // The X selection may be refused; then the clipboard does not hold our picture.
  return hasImage();
}

bool QtClipboard::hasImage() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // No data at all counts as no image.
  return data != nullptr && data->hasImage();
}

QImage QtClipboard::image() const {
  return QGuiApplication::clipboard()->image();
}

void QtClipboard::setChangeListener(std::function<void()> listener) {
  m_listener = std::move(listener);
}

void QtClipboard::setText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

}  // namespace pictoly
