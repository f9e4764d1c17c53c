#pragma once

#include "pages/PrintLayout.h"

#include <QImage>
#include <QWidget>

namespace pictoly {

// The page preview of the print page: a white page in a grey box with the program's sample picture
// placed on it as the print settings say.
class PagePreview final : public QWidget {
  Q_OBJECT
 public:
  explicit PagePreview(QWidget* parent = nullptr);

  void setOptions(const PrintOptions& options);
  const PrintOptions& options() const { return m_options; }
  // Where the page and the picture are drawn at the present size.
  PagePreviewLayout currentLayout() const;

  QSize sizeHint() const override;

  // The sample picture: a small window on a desktop, wider than a portrait page.
  static QImage samplePicture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PrintOptions m_options;
  QImage m_sample;
};

}  // namespace pictoly
