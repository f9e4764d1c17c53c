#pragma once

#include "capture/CapturePorts.h"
#include "capture/ControlLocator.h"
#include "selector/MagnifierPlacement.h"
#include "selector/SelectionGeometry.h"
#include "selector/ShiftTooltip.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <utility>

namespace pictoly {

// The modes the region selector serves: region, fixed region and control.
bool isSelectorMode(SnapMode mode);

enum class SelectorKey { Enter, Escape, Left, Right, Up, Down, X, Y, F8 };

// What the selector shows; the window repaints what differs from the last view.
struct SelectorView {
  QPoint pointer;
  bool guidesVisible = false;  // the pointer guide lines
  QRect mark;                  // the selection rectangle or the frame; empty when hidden
  int markWidth = 1;
  bool selectionMark = false;  // the mark is a selection (framed in two tones, the rest shaded), not a control
  bool magnifierVisible = false;
  QPoint magnifierPos;
  bool crossVisible = false;  // the magnifier's centre cross
  QRect outline;              // the selection the magnifier outlines; empty when none
  QString readout;
  bool tipVisible = false;
  QPoint tipPos;
  bool tooltipVisible = false;

  bool operator==(const SelectorView&) const = default;
};

// How the selection ended.
struct SelectorResult {
  bool accepted = false;
  bool directOutput = false;  // ended by a double-click (or a quick second Enter)
  QRect rect;                 // selector pixels
  quintptr handle = 0;        // the control's window (control mode)
};

// The region selector without its window: selected region (mode 2), fixed region (mode 3) and
// selected control (mode 4). Positions are selector pixels.
//
// Region mode is press-press: the first left press sets the anchor, releasing it changes nothing,
// the next press accepts. With the double-click option on, an accepting press waits for the
// double-click time first; a double-click finishes with direct output.
class SelectorModel {
 public:
  struct Options {
    SnapMode mode = SnapMode::Region;
    QSize window;
    QPoint pointer;                 // where the pointer is when the selector opens
    QSize fixedFrame{25, 25};       // gw x gh
    bool dblClickRegion = false;    // a double-click ends with direct output
    bool showCurLine = true;        // guide lines in region mode
    bool dispFD = true;             // magnifier in region mode
    bool dispFD1 = true;            // magnifier in fixed-region mode (small frames only)
    bool tipAlreadyShown = false;   // Fm1_2 (region) or Fm1_3 (fixed region)
    bool flashControlFrame = true;  // ObjRectSS
    QSize tipSize{0, 0};            // the tip box, for keeping it on the window
    // The magnifier panel as it is shown, for keeping it in a corner.
    QSize panelSize{kMagnifierPanelSize};
    bool shift = false;
  };

  // The largest fixed frame that still shows the magnifier.
  static constexpr QSize kSmallFrame{25, 25};

  // `locator` and `desktopOrigin` (screen position of the selector's top-left) serve control mode.
  explicit SelectorModel(Options options, const ControlLocator* locator = nullptr, QPoint desktopOrigin = {});

  void pointerMoved(QPoint p);
  void leftPressed(QPoint p);
  // The second press of a double-click: the toolkit sends press, release, double-click, release.
  void doubleClicked(QPoint p);
  void rightReleased();
  void keyPressed(SelectorKey key);
  void setShift(bool held);
  void tick();         // the 50 ms display timer (400 ms in control mode)
  void tooltipTick();  // the tooltip's 100 ms timer
  void doubleClickTimedOut();

  const SelectorView& view() const { return m_view; }
  SnapMode mode() const { return m_options.mode; }
  bool selecting() const { return m_selecting; }
  bool doubleClickPending() const { return m_pending.has_value(); }
  const std::optional<SelectorResult>& result() const { return m_result; }
  // Where the pointer must be moved (arrow keys, confinement); taken once.
  std::optional<QPoint> takeWarp() { return std::exchange(m_warp, std::nullopt); }
  QRect confinement() const { return confinementRect(m_locks, m_options.window); }
  const AxisLocks& locks() const { return m_locks; }
  // The settings the selector changes: magnifier choices (F8) and the once-shown tip.
  bool dispFD() const { return m_options.dispFD; }
  bool dispFD1() const { return m_options.dispFD1; }
  bool tipShown() const { return m_options.tipAlreadyShown; }
  int tooltipTicksShown() const { return m_tooltip.ticksShown(); }

 private:
  void moveTo(QPoint p);
  void press(QPoint p, bool fromEnter);
  void beginSelection();
  void accept(const QRect& rect, bool direct);
  void abandon();
  void cancelSelection();
  void acceptOrWait(const QRect& rect, bool fromEnter);
  void nudge(QPoint delta);
  void locateControl();
  QRect currentRect() const;
  bool smallFrame() const;
  bool finished() const { return m_result.has_value(); }
  void refresh();

  Options m_options;
  const ControlLocator* m_locator;
  QPoint m_desktopOrigin;
  QRect m_window;

  QPoint m_pointer;
  QPoint m_anchor;
  bool m_selecting = false;
  bool m_shift = false;
  QRect m_frame;          // fixed-region frame, or the control under the pointer
  quintptr m_handle = 0;  // that control's window
  bool m_frameShown = true;
  AxisLocks m_locks;
  MagnifierCorner m_corner = MagnifierCorner::TopLeft;
  bool m_tipVisible = false;
  ShiftTooltip m_tooltip;
  std::optional<QRect> m_pending;  // an accepting press waiting for the double-click time
  std::optional<QPoint> m_warp;
  std::optional<SelectorResult> m_result;
  SelectorView m_view;
};

}  // namespace pictoly
