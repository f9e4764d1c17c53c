/*
 * A frameless on-top dialog over a frozen desktop picture in which one rectangle is drawn, moved
 * and resized, confirmed by OK or Enter and cancelled by Cancel, Esc or a right click with no
 * rectangle. Mouse positions come through m_events and go to the AdjustableFrame, whose pixels the
 * painting uses as device pixels. After each mouse step changed() repaints the old and new
 * rectangle and places the bar with the read-out and buttons. A confirmed rectangle is kept as
 * region text in m_result.
 */
#include "frame/FrmACRS.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace pictoly {
namespace {

const QColor kBorder(0xff, 0x80, 0x00);  // orange
const QColor kShade(0, 0, 0, 0x80);

// Diagonal cursors for the corners, vertical for Top and Bottom, horizontal for Left and Right.
Qt::CursorShape handleCursor(FrameHandle h) {
  switch (h) {
    case FrameHandle::TopLeft:
    case FrameHandle::BottomRight:
      return Qt::SizeFDiagCursor;
    case FrameHandle::TopRight:
    case FrameHandle::BottomLeft:
      return Qt::SizeBDiagCursor;
    case FrameHandle::Top:
    case FrameHandle::Bottom:
      return Qt::SizeVerCursor;
    default:
      return Qt::SizeHorCursor;
  }
}

QPushButton* barButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setFocusPolicy(Qt::NoFocus);  // Enter and Esc stay with the window
  return button;
}

}  // namespace

// The desktop is converted once; the shaded copy made below lets paintEvent copy either picture
// without blending on every paint.
FrmACRS::FrmACRS(const QImage& desktop, const QRect& geometry, const QString& smRectXY, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      m_scale(DevicePixels::ofApplication().forWindowAt(geometry)),
      m_desktop(desktop.convertToFormat(QImage::Format_RGB32)),
      m_frame(geometry.size()) {
  setObjectName(QStringLiteral("FrmACRS"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setGeometry(m_scale.windowGeometry(geometry));
  setCursor(Qt::CrossCursor);

  m_shaded = m_desktop.copy();
  QPainter shade(&m_shaded);
  // Half-transparent black over the whole copy darkens everything outside the rectangle.
  shade.fillRect(m_shaded.rect(), kShade);
  shade.end();

  m_bar = new QFrame(this);
  m_bar->setObjectName(QStringLiteral("Frame1"));
  m_bar->setFrameShape(QFrame::StyledPanel);
  m_bar->setAutoFillBackground(true);
  m_bar->setCursor(Qt::ArrowCursor);
  m_position = new QLabel(m_bar);
  m_position->setObjectName(QStringLiteral("Txt_XYWH"));
  m_ok = barButton(QStringLiteral("Cmd_OK"), QStringLiteral("确定"), QStringLiteral("确定选择区域"), m_bar);
  m_cancel = barButton(QStringLiteral("Cmd_Cancel"), QStringLiteral("取消"), QStringLiteral("取消"), m_bar);
  auto* row = new QHBoxLayout(m_bar);
  row->setContentsMargins(4, 2, 2, 2);
  row->addWidget(m_position);
  row->addWidget(m_ok);
  row->addWidget(m_cancel);
  connect(m_ok, &QPushButton::clicked, this, &FrmACRS::confirm);
  connect(m_cancel, &QPushButton::clicked, this, &FrmACRS::reject);
  // Hidden until a rectangle exists; changed() shows it.
  m_bar->hide();

  // Unreadable text, or a rectangle with nothing inside the area, leaves no rectangle.
  m_frame.setRect(parseRegionText(smRectXY));
  // Nothing before, so only the starting rectangle is painted and the bar placed.
  changed(std::nullopt);
}

void FrmACRS::confirm() {
  // Without a rectangle OK and Enter do nothing and the window stays open.
  if (!m_frame.rect()) return;
  m_result = m_frame.resultText();
  accept();
}

void FrmACRS::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Device pixels from here, so that the frozen desktop shows pixel for pixel.
  painter.scale(1 / m_scale.ratio(), 1 / m_scale.ratio());
  const QRect dirty = m_scale.toDevice(event->rect());
  // Shaded desktop everywhere first, then the plain desktop inside the rectangle, its border and
  // its handles.
  painter.drawImage(dirty, m_shaded, dirty);
  const std::optional<QRect>& rect = m_frame.rect();
  if (!rect || rect->isEmpty()) return;
  painter.drawImage(*rect, m_desktop, *rect);
  painter.setPen(kBorder);
  // drawRect with a one-pixel pen covers width + 1 pixels, so shrinking by one puts the border on
  // the rectangle's outer pixels.
  painter.drawRect(rect->adjusted(0, 0, -1, -1));
  if (!m_frame.handlesShown()) return;
  for (int i = 0; i < kFrameHandleCount; ++i) {
    const QRect handle = handleRect(*rect, static_cast<FrameHandle>(i));
    painter.fillRect(handle, Qt::white);
    painter.drawRect(handle.adjusted(0, 0, -1, -1));
  }
}

void FrmACRS::changed(const std::optional<QRect>& before) {
  QRegion dirty;
  // Each rectangle is grown by a pixel so the border's edge is repainted as well.
  if (before) dirty += before->adjusted(-1, -1, 1, 1);
  if (m_frame.rect()) dirty += m_frame.rect()->adjusted(-1, -1, 1, 1);
  update(m_scale.toLogical(dirty));

  const std::optional<QRect>& rect = m_frame.rect();
  m_bar->setVisible(rect.has_value());
  if (!rect) return;
  m_position->setText(positionText(*rect));
  // The bar is sized to its new text before its place is worked out; barPosition works in device
  // pixels, so the size goes in and the point comes back converted.
  m_bar->adjustSize();
  const QPoint bar = barPosition(*rect, m_scale.toDevice(m_bar->size()), m_frame.area());
  m_bar->move(m_scale.toLogical(bar).toPoint());
  m_bar->raise();
}

void FrmACRS::updateCursor(QPoint p) {
  const std::optional<QRect>& rect = m_frame.rect();
  Qt::CursorShape shape = Qt::CrossCursor;
  switch (m_frame.drag()) {
    case AdjustableFrame::Drag::Moving:
      shape = Qt::SizeAllCursor;
      break;
    case AdjustableFrame::Drag::Resizing:
      shape = handleCursor(m_frame.dragHandle());
      break;
    case AdjustableFrame::Drag::Drawing:
      break;
    case AdjustableFrame::Drag::None:
      if (const std::optional<FrameHandle> h = m_frame.handleAt(p)) {
        shape = handleCursor(*h);
      } else if (rect) {
        shape = rect->contains(p) ? Qt::SizeAllCursor : Qt::ArrowCursor;
      }
      break;
  }
  // The cursor is set only when its shape changes.
  if (cursor().shape() != shape) setCursor(shape);
}

void FrmACRS::mousePressEvent(QMouseEvent* event) {
  // Only the left button starts a drag; the right one acts on release.
  if (event->button() != Qt::LeftButton) return;
  const std::optional<QRect> before = m_frame.rect();
  const QPoint p = m_events.position(*event);
  m_frame.press(p);
  changed(before);
  updateCursor(p);
}

void FrmACRS::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = m_events.position(*event);
  // Without a drag a move only updates the cursor.
  if (m_frame.drag() != AdjustableFrame::Drag::None) {
    const std::optional<QRect> before = m_frame.rect();
    m_frame.move(p);
    changed(before);
  }
  updateCursor(p);
}

void FrmACRS::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = m_events.position(*event);
  const std::optional<QRect> before = m_frame.rect();
  if (event->button() == Qt::LeftButton) {
    m_frame.release();
  } else if (event->button() == Qt::RightButton && m_frame.rightClick(p)) {
    reject();
    return;
  }
  changed(before);
  updateCursor(p);
}

void FrmACRS::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter during a drag is ignored, so a half-drawn rectangle can't be confirmed.
      if (m_frame.drag() == AdjustableFrame::Drag::None) confirm();
      break;
    case Qt::Key_Escape:
      reject();
      break;
    default:
      QDialog::keyPressEvent(event);
  }
}

void FrmACRS::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // m_events can watch the window only once it has a native handle, which showing creates.
  m_events.watch(windowHandle(), m_scale);
  // A window the window manager does not manage gets no focus of its own: Enter and Esc come
  // through a keyboard grab.
  grabKeyboard();
}

void FrmACRS::hideEvent(QHideEvent* event) {
  // The grab is released before hiding so the keyboard doesn't stay with a hidden window.
  releaseKeyboard();
  QDialog::hideEvent(event);
}

}  // namespace pictoly
