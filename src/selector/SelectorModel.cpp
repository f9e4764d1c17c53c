/*
 * Turns pointer, button, key and timer input into selection state for the three selector modes,
 * and after each handled input rebuilds the SelectorView the window draws. Handlers do nothing
 * once finished, move the pointer through moveTo so the axis locks confine it, run the mode's
 * press or cancel step, and end with refresh. In Region mode the first press sets the anchor and a
 * later press accepts. With the double-click option, an accepting press waits in m_pending until
 * the timer or a second press decides. accept and abandon store the outcome in m_result.
 */
#include "selector/SelectorModel.h"

#include "selector/SelectorTexts.h"

namespace pictoly {
namespace {

constexpr int kControlFrameWidth = 4;
constexpr QPoint kTipOffset(4, 4);  // from the pointer, or below the frame

}  // namespace

bool isSelectorMode(SnapMode mode) {
  return mode == SnapMode::Region || mode == SnapMode::FixedRegion || mode == SnapMode::Control;
}

SelectorModel::SelectorModel(Options options, const ControlLocator* locator, QPoint desktopOrigin)
    : m_options(std::move(options)),
      m_locator(locator),
      m_desktopOrigin(desktopOrigin),
      m_window(QPoint(0, 0), m_options.window),
      m_shift(m_options.shift) {
  // Fixed-region mode starts already selecting, with its frame around the clamped pointer. The
  // double-click tip shows only while the options say it has not been shown, and the flag is then
  // set in the options.
  m_pointer = clampInto(m_options.pointer, m_window);
  if (m_options.mode == SnapMode::FixedRegion) {
    m_selecting = true;
    m_frame = fixedFrameRect(m_pointer, m_options.fixedFrame, m_options.window);
    if (m_options.dblClickRegion && !m_options.tipAlreadyShown) {
      m_tipVisible = true;
      m_options.tipAlreadyShown = true;
    }
  }
  if (m_options.mode == SnapMode::Control) locateControl();
  refresh();
}

void SelectorModel::pointerMoved(QPoint p) {
  if (finished()) return;
  moveTo(p);
  refresh();
}

void SelectorModel::leftPressed(QPoint p) {
  if (finished()) return;
  moveTo(p);
  press(m_pointer, false);
  refresh();
}

void SelectorModel::doubleClicked(QPoint p) {
  if (finished()) return;
  // The toolkit reports the second press of a quick pair as a double-click instead of a press:
  // without the option it is that press.
  if (!m_options.dblClickRegion) {
    leftPressed(p);
    return;
  }
  moveTo(p);
  // The first press of the pair set the anchor or started the wait; the double-click finishes at the
  // pointer, straight to the output.
  if (m_options.mode == SnapMode::Region && m_selecting) accept(currentRect(), true);
  // A fixed frame accepts on any double-click. In Region mode, a double-click before the anchor
  // only moves the pointer.
  if (m_options.mode == SnapMode::FixedRegion) accept(m_frame, true);
  refresh();
}

void SelectorModel::rightReleased() {
  if (finished()) return;
  // While selecting in Region mode, a right release drops only the selection and the selector
  // stays open. In every other case it abandons the capture.
  if (m_options.mode == SnapMode::Region && m_selecting) {
    cancelSelection();
  } else {
    abandon();
  }
  refresh();
}

void SelectorModel::keyPressed(SelectorKey key) {
  if (finished()) return;
  // Control mode has no axis locks.
  const bool lockable = m_options.mode == SnapMode::Region || m_options.mode == SnapMode::FixedRegion;
  switch (key) {
    case SelectorKey::Enter:
      press(m_pointer, true);
      break;
    case SelectorKey::Escape:
      // The locks go with their confinement, so that the arrow keys and the pointer agree again.
      m_locks = {};
      // rightReleased refreshes by itself, hence the return.
      rightReleased();
      return;
    case SelectorKey::Left:
    case SelectorKey::Right:
      // The pointer cannot leave a locked column, so horizontal steps are skipped; a row lock does
      // the same for vertical ones.
      if (!m_locks.column) nudge(QPoint(key == SelectorKey::Left ? -1 : 1, 0));
      break;
    case SelectorKey::Up:
    case SelectorKey::Down:
      if (!m_locks.row) nudge(QPoint(0, key == SelectorKey::Up ? -1 : 1));
      break;
    case SelectorKey::X:
      if (lockable) {
        m_locks.row = !m_locks.row;
        // The row is taken from the pointer at each toggle, but it only counts while `row` is
        // true.
        m_locks.lockedRow = m_pointer.y();
      }
      break;
    case SelectorKey::Y:
      if (lockable) {
        m_locks.column = !m_locks.column;
        m_locks.lockedColumn = m_pointer.x();
      }
      break;
    case SelectorKey::F8:
      if (m_options.mode == SnapMode::Region) m_options.dispFD = !m_options.dispFD;
      // Matches refresh, which shows the fixed-frame magnifier only for frames within kSmallFrame.
      if (m_options.mode == SnapMode::FixedRegion && smallFrame()) m_options.dispFD1 = !m_options.dispFD1;
      break;
  }
  refresh();
}

void SelectorModel::setShift(bool held) {
  // A repeated report of the same Shift state does nothing.
  if (held == m_shift || finished()) return;
  m_shift = held;
  if (held) m_tooltip.shiftPressed();
  refresh();
}

void SelectorModel::tick() {
  if (finished()) return;
  // In Control mode the frame alternates between shown and hidden, or stays shown when flashing is
  // off.
  if (m_options.mode == SnapMode::Control) m_frameShown = !m_options.flashControlFrame || !m_frameShown;
  if (m_options.mode == SnapMode::FixedRegion && !m_frame.contains(m_pointer))
    m_frame = fixedFrameRect(m_pointer, m_options.fixedFrame, m_options.window);
  refresh();
}

void SelectorModel::tooltipTick() {
  if (finished()) return;
  m_tooltip.tick();
  refresh();
}

// No second press came within the double-click time, so the waiting press accepts, without direct
// output.
void SelectorModel::doubleClickTimedOut() {
  if (finished() || !m_pending) return;
  accept(*m_pending, false);
}

void SelectorModel::moveTo(QPoint p) {
  const QPoint confined = clampInto(p, confinement());
  // m_warp is set only when the lock confinement changed the point.
  if (confined != p) m_warp = confined;
  m_pointer = confined;
  if (m_options.mode == SnapMode::FixedRegion)
    m_frame = fixedFrameRect(m_pointer, m_options.fixedFrame, m_options.window);
  if (m_options.mode == SnapMode::Control) locateControl();
}

void SelectorModel::nudge(QPoint delta) {
  const QPoint target = clampInto(m_pointer + delta, confinement());
  // A step blocked by the edge or a lock does nothing. Every step that moves sets m_warp, not only
  // a confined one.
  if (target == m_pointer) return;
  m_warp = target;
  moveTo(target);
}

void SelectorModel::press(QPoint p, bool fromEnter) {
  switch (m_options.mode) {
    case SnapMode::Region:
      if (!m_selecting) {
        m_anchor = p;
        beginSelection();
      } else {
        acceptOrWait(currentRect(), fromEnter);
      }
      break;
    case SnapMode::FixedRegion:
      acceptOrWait(m_frame, fromEnter);
      break;
    case SnapMode::Control:
      // An empty frame means no control lies under the pointer inside the box, so the press is
      // ignored.
      if (!m_frame.isEmpty()) accept(m_frame, false);
      break;
    default:  // no selector for the other modes
      break;
  }
}

// Example: two quick presses not reported as a double-click leave m_pending set and then cleared,
// so nothing is accepted and the selection stays open.
void SelectorModel::acceptOrWait(const QRect& rect, bool fromEnter) {
  if (!m_options.dblClickRegion) {
    accept(rect, false);
    return;
  }
  if (!m_pending) {
    m_pending = rect;
    return;
  }
  // A second press within the double-click time that is no double-click keeps the selection open;
  // a quick second Enter is the keyboard's double-click.
  m_pending.reset();
  if (fromEnter) accept(rect, true);
}

void SelectorModel::beginSelection() {
  m_selecting = true;
  m_tooltip.selectionStarted(m_shift);
  if (m_options.dblClickRegion && !m_options.tipAlreadyShown) {
    m_tipVisible = true;
    m_options.tipAlreadyShown = true;
  }
}

void SelectorModel::cancelSelection() {
  m_selecting = false;
  m_pending.reset();
  m_tipVisible = false;
  m_tooltip.selectionEnded();
}

void SelectorModel::accept(const QRect& rect, bool direct) {
  m_pending.reset();
  // The handle is only passed on in Control mode; region results carry 0.
  m_result = SelectorResult{true, direct, rect, m_options.mode == SnapMode::Control ? m_handle : 0};
}

void SelectorModel::abandon() {
  m_pending.reset();
  m_result = SelectorResult{};
}

void SelectorModel::locateControl() {
  const QRect before = m_frame;
  // The locator is asked at the screen position, desktopOrigin + pointer. The handle is kept only
  // when the frame cut to the box is not empty, so a control wholly outside it yields handle 0.
  const std::optional<ControlHit> hit = m_locator ? m_locator->hitAt(m_desktopOrigin + m_pointer) : std::nullopt;
  m_frame = hit ? controlFrameRect(hit->rect, QRect(m_desktopOrigin, m_options.window)) : QRect();
  m_handle = hit && !m_frame.isEmpty() ? hit->handle : 0;
  // A new control shows at once, whatever the flashing phase.
  if (m_frame != before) m_frameShown = true;
}

QRect SelectorModel::currentRect() const {
  return selectionRect(m_anchor, m_pointer, m_shift);
}

bool SelectorModel::smallFrame() const {
  return m_options.fixedFrame.width() <= kSmallFrame.width() && m_options.fixedFrame.height() <= kSmallFrame.height();
}

// Builds the whole view from state each time, so the handlers only change state.
void SelectorModel::refresh() {
  SelectorView v;
  v.pointer = m_pointer;
  MagnifierInput placement{
      MagnifierSituation::BeforeFirstClick, m_corner, {}, m_anchor, m_pointer, m_shift, m_options.window};
  switch (m_options.mode) {
    case SnapMode::Region: {
      const QRect rect = m_selecting ? currentRect() : QRect();
      v.guidesVisible = !m_selecting && m_options.showCurLine;
      v.mark = rect;
      v.selectionMark = true;
      v.outline = rect;
      v.crossVisible = true;
      v.readout = selectorReadout(m_pointer, rect.size());
      v.magnifierVisible = m_options.dispFD;
      v.tipPos = m_pointer + kTipOffset;
      v.tooltipVisible = m_selecting && m_tooltip.visible();
      placement.situation = m_selecting ? MagnifierSituation::Selecting : MagnifierSituation::BeforeFirstClick;
      placement.selection = rect;
      break;
    }
    case SnapMode::FixedRegion:
      v.mark = m_frame;
      v.selectionMark = true;
      v.outline = m_frame;
      v.readout = selectorReadout(m_pointer, m_frame.size());
      v.magnifierVisible = m_options.dispFD1 && smallFrame();
      // Places the tip under the frame's bottom edge, aligned with its left side.
      v.tipPos = QPoint(m_frame.left(), m_frame.top() + m_frame.height() + kTipOffset.y());
      placement.situation = MagnifierSituation::FixedFrame;
      placement.selection = m_frame;
      placement.anchor = m_frame.center();
      break;
    case SnapMode::Control:
      v.mark = m_frameShown ? m_frame : QRect();
      v.markWidth = kControlFrameWidth;
      v.readout = selectorReadout(m_pointer, m_frame.size());
      break;
    default:  // no selector for the other modes
      break;
  }
  // Control mode keeps m_corner from before, since the magnifier is not placed there.
  if (m_options.mode != SnapMode::Control) m_corner = placeMagnifier(placement, m_options.panelSize);
  v.magnifierPos = magnifierPanelPosition(m_corner, m_options.window, m_options.panelSize);
  v.tipVisible = m_tipVisible;
  // The tip box is then moved as little as needed to stay inside the window.
  v.tipPos = keepInside(QRect(v.tipPos, m_options.tipSize), m_window).topLeft();
  m_view = v;
}

}  // namespace pictoly
