#pragma once

#include <QDialog>
#include <QUrl>

namespace pictoly {

// The about window: product name, version and the product's web page.
class FrmAbout final : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAbout(const QUrl& productPage, QWidget* parent = nullptr);

 signals:
  void linkActivated(const QUrl& url);
};

}  // namespace pictoly
