#include "platform/desktop/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pictoly {

void QtClipboard::setImage(const QImage& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(image);
}

void QtClipboard::setText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

}  // namespace pictoly
