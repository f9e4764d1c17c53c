/*
 * Shows a shrinking number during a capture delay and closes itself half a second after it reaches
 * 0. A repeating timer from the given TimerSource ticks once a second, and the number starts at
 * delaySeconds − 1. The window is placed from the remembered twip position. After each drag it
 * writes the clamped position back through the stored reference, so the referenced point must
 * outlive the window. closed() is sent from closeEvent.
 */
#include "app/FrmCountDown.h"

#include "capture/CountdownPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace pictoly {
namespace {

QSize inTwips(QSize pixels) {
  return pixels * kTwipsPerPixel;
}

}  // namespace

FrmCountDown::FrmCountDown(int delaySeconds, QPoint& positionTwips, TimerSource& timers, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_positionTwips(positionTwips),
      m_label(new QLabel(this)),
      m_timers(timers),
      // Precise: a visible second, not a coarse one.
      m_tick(timers.create(
          TimerSource::Kind::Repeating, [this] { tick(); }, TimerSource::Precision::Precise)),
      m_number(delaySeconds - 1) {
  setObjectName(QStringLiteral("FrmCountDown"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("FrmCountDown"));
  setStyleSheet(QStringLiteral("QWidget{background:#2b1a4a;} QLabel{color:#ffffff;}"));
  QFont font = m_label->font();
  font.setPixelSize(64);
  font.setBold(true);
  m_label->setFont(font);
  m_label->setAlignment(Qt::AlignCenter);
  m_label->setCursor(Qt::SizeAllCursor);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_label);
  setFixedSize(120, 100);

  // Screen and window sizes are turned into twips so countdownPosition works in the same unit as
  // the stored position; its result is divided back into pixels before moving.
  const QSize screen = inTwips(QGuiApplication::primaryScreen()->size());
  const QPoint placed = countdownPosition(m_positionTwips, screen, inTwips(size()));
  move(placed / kTwipsPerPixel);

  showNumber();
  // With delaySeconds of 1 or less the number is already 0 or below, so 0 is shown and the timer
  // never starts. With 3 the window shows 2, then 1, then 0, and then closes.
  if (finished()) {
    closeSoon();
  } else {
    m_tick->start(1000);
  }
}

void FrmCountDown::showNumber() {
  // A negative number, from a delay below 1, is shown as 0.
  m_label->setText(QString::number(std::max(m_number, 0)));
}

void FrmCountDown::tick() {
  --m_number;
  if (m_number >= 0) showNumber();
  if (m_number <= 0) {
    m_tick->stop();
    closeSoon();
  }
}

void FrmCountDown::closeSoon() {
  m_timers.singleShot(500, this, [this] { close(); });
}

void FrmCountDown::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_dragging = true;
  m_dragOffset = event->globalPosition().toPoint() - pos();
}

void FrmCountDown::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) move(event->globalPosition().toPoint() - m_dragOffset);
}

void FrmCountDown::mouseReleaseEvent(QMouseEvent*) {
  if (!m_dragging) return;
  m_dragging = false;
  const QSize screen = inTwips(QGuiApplication::primaryScreen()->size());
  // The drop point is clamped in twips and stored for the caller, and the window is then moved to
  // the clamped place rather than left where the pointer let go.
  m_positionTwips = clampCountdownDrop(pos() * kTwipsPerPixel, screen, inTwips(size()));
  move(m_positionTwips / kTwipsPerPixel);
}

void FrmCountDown::closeEvent(QCloseEvent* event) {
  m_tick->stop();
  emit closed();
  QWidget::closeEvent(event);
}

}  // namespace pictoly
