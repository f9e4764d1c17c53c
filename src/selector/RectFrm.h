#pragma once

#include "common/DevicePixels.h"
#include "common/DevicePointer.h"
#include "platform/DesktopBackdrop.h"
#include "selector/SelectorModel.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QLabel;

namespace pictoly {

class ControlLocator;
class MagnifierPanel;
class SettingValues;
class SizeLabel;
class Timer;
class TimerSource;

// The region selector: one topmost window over the whole desktop box showing the frozen desktop, for
// selected regions (mode 2), fixed regions (mode 3) and controls (mode 4). It holds the keyboard and
// the pointer while it is shown and ends with exactly one of its two signals. With a backdrop the
// window system shows the frozen desktop and draws the lines; without one the window paints them.
// The magnifier, the tips and the size label are small windows of their own above it.
class RectFrm final : public QWidget {
  Q_OBJECT
 public:
  // `desktopBox` is in screen pixels; `frozenDesktop` has its origin at the box's top-left corner.
  // `locator` finds the control under the pointer in mode 4 (none: nothing is highlighted).
  // `backdrop` holds `frozenDesktop` in the window system (none: the window paints it). Its timers
  // come from `timers`.
  RectFrm(SettingValues& settings, TimerSource& timers, const QImage& frozenDesktop, QRect desktopBox, SnapMode mode,
          const ControlLocator* locator, std::unique_ptr<DesktopBackdrop> backdrop = nullptr,
          QWidget* parent = nullptr);
  ~RectFrm() override;

  // Makes a hidden selector ready for another capture, everything as if new.
  void reopen(const QImage& frozenDesktop, QRect desktopBox, SnapMode mode, const ControlLocator* locator,
              std::unique_ptr<DesktopBackdrop> backdrop = nullptr);

  const SelectorModel& model() const { return *m_model; }
  // In screen pixels, as given.
  QRect desktopBox() const { return m_desktopBox; }
  // Whether the window system shows the frozen desktop (else the window paints it).
  bool onBackdrop() const { return m_backdrop != nullptr; }
  // The pointer in screen pixels, read when the selector opens and moved by the arrow keys and the
  // axis locks. Without it the toolkit's logical positions are used, which at a fractional scale
  // factor cannot name every pixel.
  struct Pointer {
    std::function<QPoint()> position;
    std::function<void(QPoint screenPoint)> moveTo;
  };
  void setPointer(Pointer pointer);

  void setVisible(bool visible) override;

 signals:
  // `rect` is in image pixels (origin at the desktop box) for modes 2 and 3 and in screen pixels for
  // mode 4. `directOutput`: ended by a double-click, the capture skips the preview.
  void accepted(pictoly::SnapMode mode, quintptr handle, QRect rect, bool directOutput);
  void abandoned();
  // The window holds keyboard and pointer.
  void inputHeld();
  // An input event has been handled; the model's pointer is at `pointer` (screen pixels).
  void inputHandled(QPoint pointer);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  SelectorModel::Options readOptions(SnapMode mode);
  QPoint pointerPosition() const;
  void createTipBox();
  void useBackdrop(std::unique_ptr<DesktopBackdrop> backdrop);
  void grabInput();
  void releaseInput();
  // Brings the window in line with the model after every input: repaints what changed, moves the
  // panels, runs the timers, stores changed settings and reports the end.
  void sync();
  // Shows the frozen desktop again over `region` with the overlay on top; the desktop is put back
  // over `wipe` first (where something was drawn).
  void redraw(const QRegion& region, const QRegion& wipe);
  // The magnifier and the tips follow `view` while the selector is on the screen.
  void placeParts(const SelectorView& view);
  void placeTooltip(const SelectorView& view);
  void placeSizeLabel(const SelectorView& view);
  void movePart(QWidget* part, QPoint windowPos);
  void storeSettings();
  void finish();
  void reportInput();

  SettingValues& m_settings;
  QImage m_frozen;
  QRect m_desktopBox;
  DevicePixels m_scale;  // the model, the overlay and the backdrop count device pixels
  Pointer m_pointer;
  DevicePointer m_events;  // where the mouse events were, in device pixels
  std::unique_ptr<DesktopBackdrop> m_backdrop;
  std::unique_ptr<SelectorModel> m_model;
  SelectorView m_shown;
  MagnifierPanel* m_panel = nullptr;
  QFrame* m_tipBox = nullptr;
  QLabel* m_tipText = nullptr;
  QLabel* m_tooltip = nullptr;
  SizeLabel* m_sizeLabel = nullptr;
  QRect m_sizeLabelAt;  // window pixels, while shown
  TimerSource& m_timers;
  std::unique_ptr<Timer> m_displayTimer;      // re-places the magnifier, flashes the control frame
  std::unique_ptr<Timer> m_tooltipTimer;      // counts the Shift tooltip's time
  std::unique_ptr<Timer> m_doubleClickTimer;  // the wait of an accepting click for a double-click
  int m_displayTickMs = 0;
  int m_doubleClickMs = 0;
  bool m_finished = false;
};

}  // namespace pictoly
