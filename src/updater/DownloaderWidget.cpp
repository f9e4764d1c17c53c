/*
 * Shows a DownloadTransfer's progress in one row: a standard QProgressBar or, when unskinned, a
 * sunken QFrame whose inner block is sized to the received fraction, followed by a turning
 * five-dot picture and a percentage label. The transfer's progress signal drives onProgress, which
 * stores the fraction and percent and updates both bar styles. Its finished signal stops the timer
 * that cycles the picture. Resize events on the box reach eventFilter, so the block keeps the same
 * fraction of the new width. beginDownload resets the display before the transfer starts, and
 * cancelAsyncRead cancels the transfer and stops the animation together.
 */
#include "updater/DownloaderWidget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace pictoly {

namespace {
// Side length in pixels of each frame and of the label that shows it; the dots sit on a radius of
// 5 around the centre (8, 8).
constexpr int kPictureSize = 16;

// Five dots on a circle, the current one dark: the turning picture.
QPixmap animationFrame(int frame) {
  QPixmap pixmap(kPictureSize, kPictureSize);
  // The transparent fill lets only the dots cover the label's background.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < DownloaderWidget::kAnimationFrames; ++i) {
    // Dot i sits at i fifths of a turn, shifted back a quarter turn so dot 0 is at the top: for i
    // = 0 the angle is -π/2, which gives the centre (8, 3).
    const double angle = 2.0 * M_PI * i / DownloaderWidget::kAnimationFrames - M_PI / 2.0;
    const QPointF centre(kPictureSize / 2.0 + 5.0 * std::cos(angle), kPictureSize / 2.0 + 5.0 * std::sin(angle));
    // Only the dot whose index equals frame is dark, so the dark dot steps round as the timer
    // advances frame.
    painter.setBrush(i == frame ? QColor(40, 90, 200) : QColor(190, 200, 220));
    painter.drawEllipse(centre, 2.0, 2.0);
  }
  return pixmap;
}
}  // namespace

DownloaderWidget::DownloaderWidget(QNetworkAccessManager& network, QWidget* parent)
    : QWidget(parent),
      m_transfer(network, this),
      m_bar(new QProgressBar(this)),
      m_box(new QFrame(this)),
      m_block(new QWidget(m_box)),
      m_percentLabel(new QLabel(this)),
      m_picture(new QLabel(this)) {
  setObjectName(QStringLiteral("Downloader1"));
  m_bar->setObjectName(QStringLiteral("PBar_download"));
  m_bar->setRange(0, 100);
  m_bar->setTextVisible(false);
  m_box->setObjectName(QStringLiteral("PBarBox"));
  // Its face is the window's colour: the sunken edge shows where the bar ends.
  m_box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The box takes the standard bar's height, so switching styles through setSkinned does not
  // change the row's height.
  m_box->setFixedHeight(m_bar->sizeHint().height());
  m_box->setAutoFillBackground(true);
  m_block->setObjectName(QStringLiteral("PBarBlock"));
  m_block->setAutoFillBackground(true);
  // Hidden until setSkinned(false) shows it; until then only the standard bar is visible.
  m_box->hide();
  // Watched so that a resize of the box recomputes the block width in placeBlock.
  m_box->installEventFilter(this);
  m_percentLabel->setObjectName(QStringLiteral("Lbl_pbartxt"));
  m_percentLabel->setAlignment(Qt::AlignCenter);
  // Wide enough for the longest text, 100%, plus 4 pixels, so the row does not shift as the number
  // grows.
  m_percentLabel->setMinimumWidth(m_percentLabel->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
  m_picture->setObjectName(QStringLiteral("Img_load"));
  m_picture->setFixedSize(kPictureSize, kPictureSize);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->addWidget(m_bar, 1);
  layout->addWidget(m_box, 1);
  layout->addSpacing(10);
  layout->addWidget(m_picture);
  layout->addWidget(m_percentLabel);

  m_animation.setInterval(kAnimationStepMs);
  // Each tick advances the frame modulo 5, so at 100 ms per step the picture makes one turn every
  // 500 ms.
  connect(&m_animation, &QTimer::timeout, this, [this] { showFrame((m_frame + 1) % kAnimationFrames); });
  connect(&m_transfer, &DownloadTransfer::progress, this, &DownloaderWidget::onProgress);
  // A finished transfer only stops the picture; the bar and label keep the last percent shown.
  connect(&m_transfer, &DownloadTransfer::finished, this, &DownloaderWidget::stopAnimation);
}

void DownloaderWidget::setSkinned(bool skinned, const QColor& box, const QColor& face) {
  m_bar->setVisible(skinned);
  m_box->setVisible(!skinned);
  QPalette boxColours = m_box->palette();
  // An invalid colour leaves the existing palette entry in place, so a caller can pass a default
  // QColor to keep either colour unchanged.
  if (box.isValid()) boxColours.setColor(QPalette::Window, box);
  m_box->setPalette(boxColours);
  QPalette blockColours = m_block->palette();
  if (face.isValid()) blockColours.setColor(QPalette::Window, face);
  m_block->setPalette(blockColours);
}

bool DownloaderWidget::eventFilter(QObject* watched, QEvent* event) {
  // The base result is still returned, so the resize continues on to the box.
  if (watched == m_box && event->type() == QEvent::Resize) placeBlock();
  return QWidget::eventFilter(watched, event);
}

void DownloaderWidget::placeBlock() {
  const QRect inside = m_box->contentsRect();
  // The block width is the fraction of the inner width, rounded: 0.375 of 200 px gives 75 px. The
  // block keeps the inner rectangle's left edge and full height.
  m_block->setGeometry(inside.x(), inside.y(), static_cast<int>(std::lround(m_fraction * inside.width())),
                       inside.height());
}

bool DownloaderWidget::beginDownload(const DownloadTransfer::Job& job) {
  m_percent = 0;
  m_fraction = 0.0;
  // The display is reset before start is tried, so a new download never shows the previous
  // transfer's progress, even when start fails.
  placeBlock();
  m_bar->setValue(0);
  m_percentLabel->setText(QStringLiteral("0%"));
  // When the transfer cannot start the animation is never started, so isAnimating stays false.
  if (!m_transfer.start(job)) return false;
  showFrame(0);
  m_animation.start();
  return true;
}

void DownloaderWidget::cancelAsyncRead() {
  m_transfer.cancel();
  // The picture is stopped here directly, so it ends at the moment of cancelling.
  stopAnimation();
}

void DownloaderWidget::onProgress(qint64 received, qint64 total) {
  // A total of zero or less gives no fraction, so the display keeps its last value instead of
  // dividing by zero.
  if (total <= 0) return;
  // The clamp stops a received count above the total from pushing the block past the box: 3000 of
  // 2000 bytes shows 100%.
  m_fraction = std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0);
  placeBlock();
  // The percent is rounded from the clamped fraction: 0.994 gives 99 and 0.995 gives 100.
  m_percent = static_cast<int>(std::lround(100.0 * m_fraction));
  m_bar->setValue(m_percent);
  m_percentLabel->setText(QString::number(m_percent) + u'%');
}

void DownloaderWidget::stopAnimation() {
  m_animation.stop();
  // While idle the label stays as an empty 16 by 16 space.
  m_picture->clear();
}

void DownloaderWidget::showFrame(int frame) {
  // Stored so the timer's next tick continues from this frame.
  m_frame = frame;
  m_picture->setPixmap(animationFrame(frame));
}

}  // namespace pictoly
