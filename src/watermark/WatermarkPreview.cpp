/*
 * Shows the chosen marks on a small painted desktop. The desktop is drawn once in the constructor;
 * each showMarks copies it to m_page and lays the picture, text and stamp sample over it, and
 * paintEvent only copies m_page to the screen. The scaled picture is cached by path between calls.
 */
#include "watermark/WatermarkPreview.h"

#include "watermark/WatermarkLayout.h"
#include "watermark/WatermarkPicture.h"
#include "watermark/WatermarkRenderer.h"
#include "watermark/WatermarkSettings.h"

#include <QLinearGradient>
#include <QPainter>

namespace pictoly {
namespace {

// The samples show a fixed moment, drawn at full size and halved.
const QDateTime kSampleTime(QDate(2024, 3, 7), QTime(9, 5));
// The stamp is drawn at full size and then halved to fit the page.
constexpr double kSampleScale = 0.5;

void drawWindow(QPainter& painter, const QRect& frame, const QColor& title) {
  painter.setPen(QColor(90, 90, 90));
  painter.setBrush(QColor(250, 250, 250));
  painter.drawRect(frame);
  // A 9-pixel title bar across the top inside the frame border.
  painter.fillRect(QRect(frame.left() + 1, frame.top() + 1, frame.width() - 1, 9), title);
  painter.setPen(QColor(200, 200, 200));
  // Line lengths vary with y % 3 so the rows look like text.
  for (int y = frame.top() + 16; y < frame.bottom() - 4; y += 7)
    painter.drawLine(frame.left() + 6, y, frame.right() - 6 - (y % 3) * 8, y);
}

}  // namespace

WatermarkPreview::WatermarkPreview(QWidget* parent) : QWidget(parent), m_desktop(miniatureDesktop()) {
  setObjectName(QStringLiteral("xPage"));
  setFixedSize(kPageSize);
  // Until showMarks runs, the page is the bare desktop.
  m_page = m_desktop;
}

QImage WatermarkPreview::miniatureDesktop() {
  QImage desktop(kPageSize, QImage::Format_RGB32);
  QPainter painter(&desktop);
  QLinearGradient sky(0, 0, 0, kPageSize.height());
  sky.setColorAt(0, QColor(40, 110, 190));
  sky.setColorAt(1, QColor(150, 200, 235));
  painter.fillRect(desktop.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(70, 150, 80));
  painter.drawEllipse(QRect(-60, 140, 260, 140));
  painter.setBrush(QColor(95, 170, 90));
  painter.drawEllipse(QRect(120, 150, 240, 120));
  painter.setRenderHint(QPainter::Antialiasing, false);
  drawWindow(painter, QRect(24, 22, 150, 100), QColor(60, 90, 160));
  drawWindow(painter, QRect(120, 60, 130, 90), QColor(40, 120, 120));
  // Icons down the left and the task bar along the bottom.
  for (int i = 0; i < 3; ++i) painter.fillRect(QRect(6, 30 + i * 22, 12, 12), QColor(240, 220, 120));
  painter.fillRect(QRect(0, kPageSize.height() - 12, kPageSize.width(), 12), QColor(30, 40, 60));
  painter.fillRect(QRect(2, kPageSize.height() - 10, 24, 8), QColor(70, 150, 80));
  return desktop;
}

QImage WatermarkPreview::stampSample(int type, int style) {
  // A default renderer, at its default twips a pixel.
  const WatermarkRenderer renderer;
  QImage canvas(320, 48, QImage::Format_ARGB32);
  // A transparent canvas, so every pixel the stamp touched can be found by its alpha.
  canvas.fill(Qt::transparent);
  renderer.drawDateStamp(canvas, type, style, kSampleTime);
  // Keep only what was drawn.
  QRect ink;
  // Grows ink to the bounding box of all pixels that are not fully transparent.
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x)
      if (qAlpha(row[x]) != 0) ink |= QRect(x, y, 1, 1);
  }
  // Nothing drawn means no sample is shown.
  if (ink.isEmpty()) return {};
  const QImage drawn = canvas.copy(ink);
  // A 200 x 30 drawing becomes 100 x 15.
  return drawn.scaled(drawn.size() * kSampleScale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

const QImage& WatermarkPreview::scaledPicture(const QString& path) {
  // The cache is keyed on the path alone; the same path is not read again.
  if (path != m_picturePath) {
    m_picturePath = path;
    const QImage picture = loadWatermarkPicture(path);
    // A failed load is cached as a null image too, and nothing is drawn for it.
    m_picture = picture.isNull() ? QImage()
                                 : picture.scaled(watermark::previewPictureSize(picture.size(), kPageSize),
                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return m_picture;
}

void WatermarkPreview::showMarks(const WatermarkSettings& settings, MarkFlags marks) {
  // Each call starts from the bare desktop, so marks switched off disappear.
  m_page = m_desktop;
  if (marks.testFlag(Mark::Picture)) {
    if (const QImage& picture = scaledPicture(settings.picturePath()); !picture.isNull()) {
      // Placed with the 3-pixel preview margin instead of the 12-pixel one captures use.
      const QPoint at =
          watermark::picturePosition(settings.picturePosition, kPageSize, picture.size(), watermark::kPreviewMargin);
      WatermarkRenderer::drawPicture(m_page, picture, at, settings.pictureOpacity);
    }
  }
  // The text is drawn at the same 20/81 scale as the picture.
  if (marks.testFlag(Mark::Text)) WatermarkRenderer().drawText(m_page, settings, watermark::kPreviewScale);
  if (marks.testFlag(Mark::DateStamp)) {
    const QImage sample = stampSample(settings.dateType, settings.dateStyle);
    if (!sample.isNull()) {
      QPainter painter(&m_page);
      // The sample sits 2 pixels in from the page's bottom-right corner.
      painter.drawImage(QPoint(kPageSize.width() - sample.width() - 2, kPageSize.height() - sample.height() - 2),
                        sample);
    }
  }
  // Only schedules a repaint; paintEvent draws the page.
  update();
}

void WatermarkPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, m_page);
}

}  // namespace pictoly
