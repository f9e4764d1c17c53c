#include "app/FrmCheckScreen.h"

#include "app/ScreenTestColours.h"
#include "picker/PickerRules.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace pictoly {
namespace {

constexpr int kTipTop = 8;

QColor fromBgr(quint32 bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

FrmCheckScreen::FrmCheckScreen(const QList<QRect>& monitors, const QRect& primaryScreen, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_tip(new QLabel(QStringLiteral("紫晶鹿屏幕检测工具 点击屏幕继续（鼠标右键隐藏此提示/ESC键退出）"), this)) {
  setObjectName(QStringLiteral("FrmCheckScreen"));
  setWindowTitle(QStringLiteral("FrmCheckScreen"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted in paintEvent
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);

  m_tip->setObjectName(QStringLiteral("Lbl_tip"));
  // Clicks on the tip count as clicks on the screen.
  m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_tip->adjustSize();

  const ScreenTestStep opening = screenTestOpening();
  setColours(opening.background, opening.tipText);

  const Placement placement = placementFor(monitors, primaryScreen);
  setGeometry(placement.rect);
  if (placement.maximised) setWindowState(Qt::WindowMaximized);
  centreTip();
}

FrmCheckScreen::Placement FrmCheckScreen::placementFor(const QList<QRect>& monitors, const QRect& primaryScreen) {
  // The same screen as the colour picker covers.
  const PickerArea area = pickerArea(monitors, primaryScreen);
  return {area.rect, area.maximised};
}

void FrmCheckScreen::setColours(quint32 backgroundBgr, quint32 tipBgr) {
  m_background = fromBgr(backgroundBgr);
  m_tipColour = fromBgr(tipBgr);
  QPalette palette = m_tip->palette();
  palette.setColor(QPalette::WindowText, m_tipColour);
  m_tip->setPalette(palette);
  update();
}

void FrmCheckScreen::centreTip() {
  m_tip->move((width() - m_tip->width()) / 2, kTipTop);
}

void FrmCheckScreen::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), m_background);
}

void FrmCheckScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  centreTip();  // the window manager may size a maximised window after we asked
}

void FrmCheckScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Borderless windows are not always focused by the window manager, and Esc must reach us.
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

void FrmCheckScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    m_tip->hide();
    update();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const int value = m_step;
  // The counter is 16 bits; it stops mattering after the close step, so hold it there.
  if (m_step < std::numeric_limits<qint16>::max()) ++m_step;
  const ScreenTestStep step = screenTestStep(value);
  switch (step.action) {
    case ScreenTestStep::Action::Recolour:
      setColours(step.background, step.tipText);
      break;
    case ScreenTestStep::Action::Close:
      close();
      break;
    case ScreenTestStep::Action::Nothing:
      break;
  }
}

void FrmCheckScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FrmCheckScreen::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (m_closedSent) return;
  m_closedSent = true;
  emit closed();
}

}  // namespace pictoly
