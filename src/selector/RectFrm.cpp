/*
 * Runs the full-screen selector window over a frozen desktop image. Input events go to a
 * SelectorModel in desktop-relative device pixels. After every change, sync() applies the model's
 * pointer warp, redraws the overlay difference, places the magnifier, tip, size label and tooltip
 * windows, drives the timers and stores settings, then finishes once the model has a result.
 * Drawing goes through Qt paint events or, when a DesktopBackdrop attaches, straight onto the
 * backdrop with updates disabled. reopen resets everything for a new session, and finish releases
 * input and the frozen image once per session.
 */
#include "selector/RectFrm.h"

#include "capture/FixedRegionSize.h"
#include "core/TimerSource.h"
#include "selector/MagnifierPanel.h"
#include "selector/SelectorOverlay.h"
#include "selector/SelectorTexts.h"
#include "selector/SizeLabel.h"
#include "selector/SizeLabelPlacement.h"
#include "settings/SettingValues.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWindow>

namespace pictoly {
namespace {

constexpr int kDisplayTickMs = 50;
constexpr int kControlFlashMs = 400;
constexpr int kGrabRetryMs = 20;
// The offset is in logical pixels; placeTooltip converts it to device pixels.
constexpr QPoint kTooltipOffset(12, 22);

// The magnifier and the tips: windows of their own, so that the selector window itself never needs
// a desktop-sized buffer. They take no input; the selector holds pointer and keyboard.
void makePartWindow(QWidget* part) {
  part->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                       Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
  // Showing a part does not activate it, so focus stays with the selector.
  part->setAttribute(Qt::WA_ShowWithoutActivating);
}

// The pointers of the fixed-region and control modes: a small target, drawn so it shows on any
// background (white with a black edge).
QCursor ownCursor(SnapMode mode) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QPoint hot(15, 15);
  // The wide black pen goes down first and the thin white one over it, which leaves the black
  // edge.
  for (const auto& [colour, width] : {std::pair{QColor(Qt::black), 3}, std::pair{QColor(Qt::white), 1}}) {
    p.setPen(QPen(colour, width));
    // Fixed-region mode draws a 12-pixel square around the hot spot with four short ticks toward
    // the edges; otherwise a cross through the hot spot with an 18-pixel square.
    if (mode == SnapMode::FixedRegion) {
      p.drawRect(QRect(hot - QPoint(6, 6), QSize(12, 12)));
      p.drawLine(hot.x(), 1, hot.x(), 6);
      p.drawLine(hot.x(), 24, hot.x(), 30);
      p.drawLine(1, hot.y(), 6, hot.y());
      p.drawLine(24, hot.y(), 30, hot.y());
    } else {
      p.drawLine(hot.x(), 2, hot.x(), 28);
      p.drawLine(2, hot.y(), 28, hot.y());
      p.drawRect(QRect(hot - QPoint(9, 9), QSize(18, 18)));
    }
  }
  return QCursor(pixmap, hot.x(), hot.y());
}

// Keys the model does not use map to nullopt, and keyPressEvent passes nothing for them.
std::optional<SelectorKey> selectorKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return SelectorKey::Enter;
    case Qt::Key_Escape:
      return SelectorKey::Escape;
    case Qt::Key_Left:
      return SelectorKey::Left;
    case Qt::Key_Right:
      return SelectorKey::Right;
    case Qt::Key_Up:
      return SelectorKey::Up;
    case Qt::Key_Down:
      return SelectorKey::Down;
    case Qt::Key_X:
      return SelectorKey::X;
    case Qt::Key_Y:
      return SelectorKey::Y;
    case Qt::Key_F8:
      return SelectorKey::F8;
    default:
      return std::nullopt;
  }
}

bool shiftIn(Qt::KeyboardModifiers modifiers) {
  return modifiers.testFlag(Qt::ShiftModifier);
}

}  // namespace

RectFrm::RectFrm(SettingValues& settings, TimerSource& timers, const QImage& frozenDesktop, QRect desktopBox,
                 SnapMode mode, const ControlLocator* locator, std::unique_ptr<DesktopBackdrop> backdrop,
                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      m_settings(settings),
      m_timers(timers) {
  setObjectName(QStringLiteral("RectFrm"));
  setWindowTitle(QStringLiteral("RectFrm"));
  // Every pixel is painted from the frozen image: nothing to clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  // The panel gets a reference to m_frozen, which is still empty here; reopen fills it, and later
  // assignments show through the reference.
  m_panel = new MagnifierPanel(m_frozen, this);
  m_panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  createTipBox();
  m_sizeLabel = new SizeLabel(this);
  // Each part becomes its own top-level tool window, so movePart positions it in screen
  // coordinates.
  for (QWidget* part : std::initializer_list<QWidget*>{m_panel, m_tipBox, m_tooltip, m_sizeLabel}) makePartWindow(part);

  using enum TimerSource::Kind;
  // Each timer feeds the model and then syncs. The lambdas use m_model, which reopen creates
  // below; the timers only start in showEvent and sync, after it exists.
  m_displayTimer = timers.create(Repeating, [this] {
    m_model->tick();
    sync();
  });
  m_tooltipTimer = timers.create(Repeating, [this] {
    m_model->tooltipTick();
    sync();
  });
  m_doubleClickTimer = timers.create(SingleShot, [this] {
    m_model->doubleClickTimedOut();
    sync();
  });
  // reopen does the per-session setup, so the constructor and a reused window share it.
  reopen(frozenDesktop, desktopBox, mode, locator, std::move(backdrop));
}

void RectFrm::reopen(const QImage& frozenDesktop, QRect desktopBox, SnapMode mode, const ControlLocator* locator,
                     std::unique_ptr<DesktopBackdrop> backdrop) {
  m_frozen = frozenDesktop;
  m_desktopBox = desktopBox;
  // Clearing m_finished lets input, timers and parts work again after a previous session ended.
  m_finished = false;
  // The scale of the screen under the desktop box drives every conversion between device and
  // logical pixels that follows.
  m_scale = DevicePixels::ofApplication().forWindowAt(desktopBox);
  setGeometry(m_scale.windowGeometry(desktopBox));
  useBackdrop(std::move(backdrop));
  setCursor(mode == SnapMode::Region ? QCursor(Qt::CrossCursor) : ownCursor(mode));
  m_tipText->setText(directOutputTip(m_settings.intValue(keys::OutMode)));
  // The tip box is sized to its new text before readOptions reads that size for the model.
  m_tipBox->resize(m_tipBox->sizeHint());
  // The parts stay hidden until sync and placeParts decide to show them.
  for (QWidget* part : std::initializer_list<QWidget*>{m_panel, m_tipBox, m_tooltip, m_sizeLabel}) part->hide();

  // A new model discards all of the previous session's state; it works in device pixels relative
  // to the desktop box.
  m_model = std::make_unique<SelectorModel>(readOptions(mode), locator, desktopBox.topLeft());
  // Resetting m_shown makes the next sync compare against an empty view, not the old session's.
  m_shown = SelectorView{};
  m_displayTickMs = mode == SnapMode::Control ? kControlFlashMs : kDisplayTickMs;
  m_doubleClickMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  sync();
  update();
}

void RectFrm::setPointer(Pointer pointer) {
  m_pointer = std::move(pointer);
  if (m_finished) return;
  // The pointer hooks are stored even after finish; only feeding the model stops.
  m_model->pointerMoved(pointerPosition() - m_desktopBox.topLeft());
  sync();
}

QPoint RectFrm::pointerPosition() const {
  // A supplied position function wins; otherwise the real cursor position is converted from
  // logical to global device coordinates.
  return m_pointer.position ? m_pointer.position() : m_scale.toDeviceGlobal(QCursor::pos());
}

RectFrm::~RectFrm() {
  releaseInput();
}

void RectFrm::useBackdrop(std::unique_ptr<DesktopBackdrop> backdrop) {
  m_backdrop = std::move(backdrop);
  // The native window must exist, at its size, before the picture can become its background.
  if (m_backdrop && !m_backdrop->attachTo(winId())) m_backdrop.reset();
  if (m_backdrop) {
    // What the window system repainted on its own has lost the lines drawn there.
    m_backdrop->onRepainted([this](const QRegion& region) {
      // Lines drawn there since the repaint are wiped first.
      const QRegion lost = region & selectorOverlayRegion(m_shown, m_desktopBox.size());
      // Intersecting with the current overlay region limits the work to where lines should be.
      redraw(lost, lost);
    });
  }
  // With a backdrop the toolkit must never paint: that would need a desktop-sized buffer.
  setUpdatesEnabled(!m_backdrop);
}

SelectorModel::Options RectFrm::readOptions(SnapMode mode) {
  SelectorModel::Options options;
  options.mode = mode;
  options.window = m_desktopBox.size();
  options.pointer = pointerPosition() - m_desktopBox.topLeft();
  // Shift is queried directly, so a key already held at opening counts.
  options.shift = shiftIn(QGuiApplication::queryKeyboardModifiers());
  options.dblClickRegion = m_settings.boolValue(keys::DblClickRegion);
  options.showCurLine = m_settings.intValue(keys::ShowCurLine) == 1;
  options.dispFD = m_settings.intValue(keys::DispFD) == 1;
  options.dispFD1 = m_settings.intValue(keys::DispFD1) == 1;
  options.flashControlFrame = m_settings.intValue(keys::ObjRectSS) == 1;
  // The tip and panel sizes go to the model in device pixels, the unit of all its geometry.
  options.tipSize = m_scale.toDevice(m_tipBox->size());
  options.panelSize = m_scale.toDevice(m_panel->size());
  if (mode == SnapMode::FixedRegion) {
    // The size may have been chosen on another desktop: keep it within this one first.
    const auto checked = [this](TextKey key, int extent) {
      const FixedRegionSide side = checkFixedRegionSide(m_settings.text(key), extent);
      // The corrected value is written back only when it differs, so an unchanged setting is not
      // rewritten.
      if (m_settings.text(key) != QString::number(side.value)) m_settings.setText(key, QString::number(side.value));
      return side.value;
    };
    options.fixedFrame = QSize(checked(keys::gw, m_desktopBox.width()), checked(keys::gh, m_desktopBox.height()));
    // Fixed-region and region modes keep separate flags for whether the tip was shown.
    options.tipAlreadyShown = m_settings.boolValue(keys::Fm1_3);
  } else {
    options.tipAlreadyShown = m_settings.boolValue(keys::Fm1_2);
  }
  return options;
}

void RectFrm::createTipBox() {
  m_tipBox = new QFrame(this);
  m_tipBox->setObjectName(QStringLiteral("Fm1"));
  m_tipBox->setFrameShape(QFrame::Box);
  m_tipBox->setAutoFillBackground(true);
  m_tipBox->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = m_tipBox->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 225));
  palette.setColor(QPalette::WindowText, Qt::black);
  m_tipBox->setPalette(palette);
  auto* layout = new QVBoxLayout(m_tipBox);
  layout->setContentsMargins(6, 4, 6, 4);
  m_tipText = new QLabel(m_tipBox);
  m_tipText->setObjectName(QStringLiteral("Lbl_Tip"));
  layout->addWidget(m_tipText);

  m_tooltip = new QLabel(squareTooltip(), this);
  m_tooltip->setObjectName(QStringLiteral("ShiftTip"));
  m_tooltip->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_tooltip->setAutoFillBackground(true);
  m_tooltip->setFrameShape(QFrame::Box);
  m_tooltip->setMargin(2);
  // Black text on the tip box's pale yellow background.
  m_tooltip->setPalette(QPalette(Qt::black, palette.color(QPalette::Window)));
  m_tooltip->resize(m_tooltip->sizeHint());
}

void RectFrm::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Device pixels from here, so that the frozen desktop shows pixel for pixel.
  painter.scale(1 / m_scale.ratio(), 1 / m_scale.ratio());
  for (const QRect& logical : event->region()) {
    const QRect r = m_scale.toDevice(logical);
    // Areas beyond the frozen image are filled black; drawImage then copies whatever part of r the
    // image has.
    if (!m_frozen.rect().contains(r)) painter.fillRect(r, Qt::black);
    painter.drawImage(r.topLeft(), m_frozen, r);
  }
  // The overlay is drawn after the desktop, over the exposed rectangles.
  paintSelectorOverlay(painter, m_shown, m_desktopBox.size());
}

void RectFrm::mouseMoveEvent(QMouseEvent* event) {
  // Shift is refreshed from the event's modifiers before the move is applied, so the model uses
  // the current state.
  m_model->setShift(shiftIn(event->modifiers()));
  // m_events, watching this window with the current scale, gives the position passed to the model.
  m_model->pointerMoved(m_events.position(*event));
  sync();
  reportInput();
}

void RectFrm::mousePressEvent(QMouseEvent* event) {
  // Presses of other buttons are ignored and not reported.
  if (event->button() != Qt::LeftButton) return;
  m_model->setShift(shiftIn(event->modifiers()));
  m_model->leftPressed(m_events.position(*event));
  sync();
  reportInput();
}

void RectFrm::mouseReleaseEvent(QMouseEvent* event) {
  // Only a right release reaches the model; every release is still reported.
  if (event->button() == Qt::RightButton) {
    m_model->rightReleased();
    sync();
  }
  reportInput();
}

void RectFrm::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_model->setShift(shiftIn(event->modifiers()));
  m_model->doubleClicked(m_events.position(*event));
  sync();
  reportInput();
}

void RectFrm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift) {
    m_model->setShift(true);
  } else if (const std::optional<SelectorKey> key = selectorKey(event->key())) {
    m_model->keyPressed(*key);
  }
  sync();
  reportInput();
}

void RectFrm::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeated releases are skipped, so a held Shift does not turn off.
  if (event->key() == Qt::Key_Shift && !event->isAutoRepeat()) {
    m_model->setShift(false);
    sync();
  }
  reportInput();
}

void RectFrm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Event watching starts on the window's native handle, which exists once the window is shown.
  m_events.watch(windowHandle(), m_scale);
  // After finish, showing the window again starts no display ticks.
  if (!m_finished) m_displayTimer->start(m_displayTickMs);
  activateWindow();
  setFocus();
  // The grab needs the window on the screen; it follows as soon as the window is mapped.
  m_timers.singleShot(0, this, [this] { grabInput(); });
}

void RectFrm::hideEvent(QHideEvent* event) {
  releaseInput();
  QWidget::hideEvent(event);
}

void RectFrm::grabInput() {
  if (!isVisible() || m_finished) return;
  // Test platforms have no grabs; asking them only fills the log.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  grabMouse();
  grabKeyboard();
  QWindow* window = windowHandle();
  // Both the widget grabs and the window's own grabs must hold; the mouse grab is tried only once
  // the keyboard grab succeeded.
  const bool held = window && window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true);
  if (held) {
    emit inputHeld();
  } else {
    // Retries every 20 ms until the grab holds, the window hides or the session finishes.
    m_timers.singleShot(kGrabRetryMs, this, [this] { grabInput(); });
  }
}

void RectFrm::reportInput() {
  // The reported point is the model's pointer in global device pixels.
  if (!m_finished) emit inputHandled(m_desktopBox.topLeft() + m_model->view().pointer);
}

void RectFrm::releaseInput() {
  m_displayTimer->stop();
  m_tooltipTimer->stop();
  m_doubleClickTimer->stop();
  // Any axis-lock confinement ends with the window: the pointer is free again.
  releaseKeyboard();
  releaseMouse();
}

void RectFrm::sync() {
  // The model's pointer warp goes first, through the moveTo hook when one is given, otherwise by
  // moving the real cursor in logical coordinates.
  if (const std::optional<QPoint> warp = m_model->takeWarp()) {
    const QPoint to = m_desktopBox.topLeft() + *warp;
    if (m_pointer.moveTo) {
      m_pointer.moveTo(to);
    } else {
      QCursor::setPos(m_scale.toLogicalGlobal(to));
    }
  }
  const SelectorView& view = m_model->view();
  // Only the difference between the previously shown view and the new one is redrawn.
  const QRegion changed = selectorOverlayChange(m_shown, view, m_desktopBox.size());
  // Where nothing was drawn the window system still shows the desktop: a selection's first shade
  // needs no desktop-sized wipe.
  const QRegion drawnOver = changed & selectorOverlayRegion(m_shown, m_desktopBox.size());
  // m_shown must change after drawnOver, which needs the old view, and before redraw, which draws
  // m_shown.
  m_shown = view;
  if (!changed.isEmpty()) redraw(changed, drawnOver);
  placeParts(view);

  // The timer is started or stopped only when the model's pending state and the timer disagree, so
  // each sync does not restart a running wait.
  if (m_model->doubleClickPending() != m_doubleClickTimer->isActive()) {
    if (m_model->doubleClickPending()) {
      m_doubleClickTimer->start(m_doubleClickMs);
    } else {
      m_doubleClickTimer->stop();
    }
  }
  // Likewise, the tooltip timer runs exactly while the tooltip is visible.
  if (view.tooltipVisible != m_tooltipTimer->isActive()) {
    if (view.tooltipVisible) {
      m_tooltipTimer->start(ShiftTooltip::kTickMs);
    } else {
      m_tooltipTimer->stop();
    }
  }
  storeSettings();
  // finish comes last, after the parts and settings reflect the final view.
  if (m_model->result()) finish();
}

void RectFrm::redraw(const QRegion& region, const QRegion& wipe) {
  if (region.isEmpty()) return;
  if (!m_backdrop) {
    // Without a backdrop, paintEvent repaints the region, given here in logical pixels.
    update(m_scale.toLogical(region));
    return;
  }
  // With a backdrop, wiping restores the desktop under old lines before the current overlay is
  // drawn within region; flush makes it visible.
  if (!wipe.isEmpty()) m_backdrop->restore(wipe);
  drawSelectorOverlay(*m_backdrop, m_shown, m_desktopBox.size(), region);
  m_backdrop->flush();
}

void RectFrm::setVisible(bool visible) {
  QWidget::setVisible(visible);
  // After the selector's own window, so that the parts are shown above it.
  placeParts(m_shown);
}

void RectFrm::placeParts(const SelectorView& view) {
  const bool onScreen = isVisible() && !m_finished;
  if (onScreen && view.magnifierVisible) {
    movePart(m_panel, view.magnifierPos);
    m_panel->showView(view);
  }
  // Visibility is set on every call, so parts also hide when the window hides or the session
  // finishes.
  m_panel->setVisible(onScreen && view.magnifierVisible);
  if (onScreen && view.tipVisible) movePart(m_tipBox, view.tipPos);
  m_tipBox->setVisible(onScreen && view.tipVisible);
  // The size of a region being selected, beside the pointer.
  const bool sized = onScreen && m_model->mode() == SnapMode::Region && !view.mark.isEmpty();
  if (sized) placeSizeLabel(view);
  m_sizeLabel->setVisible(sized);
  // A null m_sizeLabelAt tells placeTooltip there is no size label to sit beside.
  if (!sized) m_sizeLabelAt = QRect();
  // The tooltip is placed after the size label because it reads m_sizeLabelAt.
  if (onScreen && view.tooltipVisible) placeTooltip(view);
  m_tooltip->setVisible(onScreen && view.tooltipVisible);
}

void RectFrm::placeTooltip(const SelectorView& view) {
  QPoint at = view.pointer + m_scale.toDevice(QPointF(kTooltipOffset));
  // Under the tip box when both follow the pointer.
  const QSize tipBoxSize = m_scale.toDevice(m_tipBox->size());
  const QSize tooltipSize = m_scale.toDevice(m_tooltip->size());
  if (view.tipVisible) at.setY(std::max(at.y(), view.tipPos.y() + tipBoxSize.height() + 2));
  // Next to the size label, on its side away from the pointer.
  if (!m_sizeLabelAt.isNull()) {
    // A label below the pointer puts the tooltip under it, otherwise above it, 3 device pixels
    // apart.
    const bool below = m_sizeLabelAt.top() > view.pointer.y();
    at = QPoint(m_sizeLabelAt.left(),
                below ? m_sizeLabelAt.bottom() + 3 : m_sizeLabelAt.top() - 3 - tooltipSize.height());
  }
  movePart(m_tooltip, keepInside(QRect(at, tooltipSize), QRect(QPoint(0, 0), m_desktopBox.size())).topLeft());
}

void RectFrm::placeSizeLabel(const SelectorView& view) {
  m_sizeLabel->showSize(view.mark.size());
  const QRect desktop(QPoint(0, 0), m_desktopBox.size());
  m_sizeLabelAt = sizeLabelRect(view.pointer, view.mark, m_scale.toDevice(m_sizeLabel->size()), desktop.size());
  // Under the tip box when both follow the pointer.
  const QRect tip(view.tipPos, m_scale.toDevice(m_tipBox->size()));
  if (view.tipVisible && m_sizeLabelAt.intersects(tip)) {
    // Moved to 3 pixels below the tip box, then pulled back inside the desktop if that pushed it
    // out.
    m_sizeLabelAt.moveTop(tip.bottom() + 3);
    m_sizeLabelAt = keepInside(m_sizeLabelAt, desktop);
  }
  movePart(m_sizeLabel, m_sizeLabelAt.topLeft());
}

void RectFrm::movePart(QWidget* part, QPoint windowPos) {
  // The desktop-relative device rectangle goes through the window geometry mapping to screen
  // coordinates; only its top left is used.
  const QRect device(m_desktopBox.topLeft() + windowPos, m_scale.toDevice(part->size()));
  const QPoint screenPos = m_scale.windowGeometry(device).topLeft();
  // Moving only on change avoids a window move on every sync.
  if (part->pos() != screenPos) part->move(screenPos);
}

void RectFrm::storeSettings() {
  // Display flags changed in the model are written back, the bool stored as int 1 or 0.
  if (m_model->dispFD() != (m_settings.intValue(keys::DispFD) == 1)) m_settings.setInt(keys::DispFD, m_model->dispFD());
  if (m_model->dispFD1() != (m_settings.intValue(keys::DispFD1) == 1))
    m_settings.setInt(keys::DispFD1, m_model->dispFD1());
  const BoolKey tipKey = m_model->mode() == SnapMode::FixedRegion ? keys::Fm1_3 : keys::Fm1_2;
  // The tip flag is only ever set here, never cleared.
  if (m_model->tipShown() && !m_settings.boolValue(tipKey)) m_settings.setBool(tipKey, true);
}

void RectFrm::finish() {
  // The guard makes finish run once, even though every sync after a result calls it.
  if (m_finished) return;
  m_finished = true;
  releaseInput();
  // The capture owns the frozen desktop from here; holding on to it would keep its buffer from reuse.
  m_frozen = QImage();
  m_backdrop.reset();
  // With m_finished set, placeParts hides every part.
  placeParts(m_shown);
  const SelectorResult result = *m_model->result();
  if (!result.accepted) {
    emit abandoned();
    return;
  }
  // Control-mode rectangles become desktop-absolute by adding the box's top left; other modes pass
  // the model's rect as given.
  const QRect rect =
      m_model->mode() == SnapMode::Control ? result.rect.translated(m_desktopBox.topLeft()) : result.rect;
  emit accepted(m_model->mode(), result.handle, rect, result.directOutput);
}

}  // namespace pictoly
