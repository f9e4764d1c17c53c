/*
 * Paints a preview of the print settings. The sample picture is made once in the constructor.
 * setOptions keeps new options and schedules a repaint, and paintEvent asks pagePreviewLayout for
 * the page and picture rectangles at the widget's present size. The widget asks for a fixed
 * kBoxSide square.
 */
#include "pages/PagePreview.h"

#include <QPainter>

namespace pictoly {
namespace {

constexpr int kSampleWidth = 720;
constexpr int kSampleHeight = 400;
// Room around the longer side of the page (153 pixels).
constexpr int kBoxSide = 171;

}  // namespace

PagePreview::PagePreview(QWidget* parent) : QWidget(parent), m_sample(samplePicture()) {
  setObjectName(QStringLiteral("PagePreview"));
  setMinimumSize(kBoxSide, kBoxSide);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PagePreview::setOptions(const PrintOptions& options) {
  m_options = options;
  update();
}

PagePreviewLayout PagePreview::currentLayout() const {
  return pagePreviewLayout(size(), m_sample.size(), m_options);
}

QSize PagePreview::sizeHint() const {
  return {kBoxSide, kBoxSide};
}

QImage PagePreview::samplePicture() {
  // The sample is 720 x 400 pixels, which is 10800 x 6000 twips at 15 twips per pixel. In the
  // preview that becomes about 2034 twips wide against a 1695-twip portrait page, so fit-to-page
  // visibly changes it.
  QImage image(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
  image.fill(QColor(58, 110, 165));
  QPainter p(&image);
  const QRect window(60, 40, 600, 320);
  p.fillRect(window, Qt::white);
  p.fillRect(QRect(window.topLeft(), QSize(window.width(), 36)), QColor(0, 84, 166));
  p.fillRect(QRect(window.right() - 34, window.top() + 6, 26, 24), QColor(200, 40, 40));
  const QColor blocks[] = {QColor(240, 180, 40), QColor(80, 170, 90), QColor(120, 90, 180)};
  for (int i = 0; i < 3; ++i) p.fillRect(QRect(100 + i * 180, 110, 150, 110), blocks[i]);
  for (int line = 0; line < 4; ++line)
    p.fillRect(QRect(100, 250 + line * 24, 510 - line * 90, 10), QColor(180, 180, 180));
  return image;
}

void PagePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The whole box is filled grey first, then the white page over it.
  p.fillRect(rect(), QColor(128, 128, 128));
  const PagePreviewLayout layout = currentLayout();
  p.fillRect(layout.page, Qt::white);
  // Clipping to the page keeps an unfitted or offset picture from being drawn over the grey
  // border.
  p.setClipRect(layout.page);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(layout.picture, m_sample);
}

}  // namespace pictoly
