#include "picker/FrmGetColor.h"

#include "editor/tools/ToolPictures.h"
#include "picker/PickerPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace pictoly {
namespace {

constexpr int kZoomPixels = 9;

QPoint arrowStep(int key) {
  switch (key) {
    case Qt::Key_Left:
      return {-1, 0};
    case Qt::Key_Right:
      return {1, 0};
    case Qt::Key_Up:
      return {0, -1};
    case Qt::Key_Down:
      return {0, 1};
    default:
      return {};
  }
}

}  // namespace

FrmGetColor::FrmGetColor(Setup setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_snapshot(std::move(setup.snapshot)),
      m_area(setup.area.rect),
      m_scale(DevicePixels::ofApplication().forWindowAt(setup.area.rect)),
      m_movePointer(std::move(setup.movePointer)),
      m_panel(new PickerPanel(setup.palette, this)) {
  setObjectName(QStringLiteral("FrmGetColor"));
  setWindowTitle(QStringLiteral("FrmGetColor"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setCursor(toolCursor(ToolCursor::Eyedropper));
  m_panel->paletteView()->setCursor(toolCursor(ToolCursor::Eyedropper));
  // Its own window, kept above the picker: it takes no focus (Esc, Z and the arrows stay here), and
  // the clicks it does not use are the picker's.
  m_panel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
  m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
  m_panel->installEventFilter(this);

  // A failed grab leaves a blank snapshot; the picker still works on what it shows.
  if (m_snapshot.size() != m_area.size()) {
    QImage blank(m_area.size(), QImage::Format_RGB32);
    blank.fill(Qt::black);
    m_snapshot = blank;
    setup.backdrop.reset();
  }
  m_snapshot.setDevicePixelRatio(m_scale.ratio());

  m_panel->onPalettePicked([this](QRgb colour, const QImage&) { setColour(colour); });
  m_panel->onPaletteChosen([this](PaletteKind kind) { emit paletteChosen(static_cast<int>(kind)); });

  setGeometry(m_scale.windowGeometry(m_area));
  if (setup.area.maximised) setWindowState(Qt::WindowMaximized);
  useBackdrop(std::move(setup.backdrop));
  pickAt(setup.pointer - m_area.topLeft());
}

void FrmGetColor::useBackdrop(std::unique_ptr<DesktopBackdrop> backdrop) {
  // The native window must exist, at its size, before the snapshot can become its background.
  if (backdrop && backdrop->attachTo(winId())) m_backdrop = std::move(backdrop);
  // On a backdrop the toolkit must never paint: that would need a desktop-sized buffer.
  setUpdatesEnabled(!m_backdrop);
}

void FrmGetColor::pickAt(QPoint device) {
  if (m_snapshot.isNull()) return;
  m_device =
      QPoint(std::clamp(device.x(), 0, m_snapshot.width() - 1), std::clamp(device.y(), 0, m_snapshot.height() - 1));
  const int half = kZoomPixels / 2;
  m_panel->showColour(m_snapshot.pixel(m_device),
                      m_snapshot.copy(m_device.x() - half, m_device.y() - half, kZoomPixels, kZoomPixels));
  setColour(m_snapshot.pixel(m_device));
  placePanel();
}

void FrmGetColor::setColour(QRgb colour) {
  m_colour = colour;
  if (!m_panelOn) {
    setToolTip(colourTooltipText(colour));
    if (QToolTip::isVisible()) QToolTip::showText(QCursor::pos(), toolTip(), this);
  }
}

void FrmGetColor::placePanel() {
  if (m_locked || !m_panelOn) return;
  const QPoint pointer = m_scale.toLogical(m_device).toPoint();
  m_panel->move(mapToGlobal(floatingPanelPosition(pointer, size(), m_panel->size())));
}

void FrmGetColor::togglePanel() {
  m_panelOn = !m_panelOn;
  if (!m_panelOn) {
    m_panel->hide();
    setColour(m_colour);
  } else {
    setToolTip(QString());
    QToolTip::hideText();
    placePanel();
    showPanelAbove();
  }
}

void FrmGetColor::showPanelAbove() {
  if (!m_panelOn || !isVisible()) return;
  m_panel->show();
  m_panel->raise();
}

void FrmGetColor::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect logical = event->rect();
  painter.drawImage(QRectF(logical), m_snapshot, QRectF(m_scale.toDevice(logical)));
}

void FrmGetColor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Borderless windows are not always focused by the window manager, and Esc must reach us.
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
  placePanel();
  // From the event loop: the window is mapped after this event, and the panel must come after it.
  QMetaObject::invokeMethod(this, &FrmGetColor::showPanelAbove, Qt::QueuedConnection);
}

void FrmGetColor::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_panel->hide();
}

bool FrmGetColor::event(QEvent* event) {
  // A window manager raises the picker as it activates it: the panel goes back above.
  if (event->type() == QEvent::WindowActivate && m_panel->isVisible()) m_panel->raise();
  return QWidget::event(event);
}

bool FrmGetColor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_panel && event->type() == QEvent::MouseButtonRelease) {
    released(static_cast<QMouseEvent*>(event)->button());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FrmGetColor::mouseMoveEvent(QMouseEvent* event) {
  pickAt(m_scale.toDevice(event->position()));
}

void FrmGetColor::mouseReleaseEvent(QMouseEvent* event) {
  released(event->button());
}

void FrmGetColor::released(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      emit copyRequested(colourHexText(m_colour));
      break;
    case Qt::MiddleButton:
      if (m_panelOn) m_locked = !m_locked;
      placePanel();
      break;
    case Qt::RightButton:
      close();
      break;
    default:
      break;
  }
}

void FrmGetColor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (event->key() == Qt::Key_Z) {
    togglePanel();
    return;
  }
  if (const QPoint step = arrowStep(event->key()); !step.isNull()) {
    pickAt(m_device + step);
    if (m_movePointer) m_movePointer(m_area.topLeft() + m_device);
    return;
  }
  QWidget::keyPressEvent(event);
}

void FrmGetColor::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (m_closedSent) return;
  m_closedSent = true;
  emit closed();
}

}  // namespace pictoly
