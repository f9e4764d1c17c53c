#pragma once

#include "watermark/MarkFlags.h"

#include <QImage>
#include <QWidget>

namespace pictoly {

struct WatermarkSettings;

// The settings window's preview page `xPage`: a miniature desktop with the ticked marks as they would
// fall on a capture, at 20/81 of their size; the date stamp is shown by a sample picture.
class WatermarkPreview final : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kPageSize{284, 213};

  explicit WatermarkPreview(QWidget* parent = nullptr);

  void showMarks(const WatermarkSettings& settings, MarkFlags marks);
  const QImage& page() const { return m_page; }

  // The miniature desktop under the marks, and the sample of a stamp type and style (null for values
  // out of range).
  static QImage miniatureDesktop();
  static QImage stampSample(int type, int style);

  QSize sizeHint() const override { return kPageSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& scaledPicture(const QString& path);

  QImage m_desktop;
  QImage m_page;
  QString m_picturePath;  // the file behind m_picture
  QImage m_picture;       // already scaled for the page; null when the file does not load
};

}  // namespace pictoly
