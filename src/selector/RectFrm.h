#pragma once

#include "selector/SelectorModel.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;

namespace pictoly {

class ControlLocator;
class MagnifierPanel;
class Settings;

// The region selector: one topmost window over the whole desktop box showing the frozen desktop, for
// selected regions (mode 2), fixed regions (mode 3) and controls (mode 4). It holds the keyboard and
// the pointer while it is shown and ends with exactly one of its two signals.
class RectFrm final : public QWidget {
  Q_OBJECT
 public:
  // `desktopBox` is in screen pixels; `frozenDesktop` has its origin at the box's top-left corner.
  // `locator` finds the control under the pointer in mode 4 (none: nothing is highlighted).
  RectFrm(Settings& settings, const QImage& frozenDesktop, QRect desktopBox, int mode, const ControlLocator* locator,
          QWidget* parent = nullptr);
  ~RectFrm() override;

  // Makes a hidden selector ready for another capture, everything as if new. A kept window opens far
  // faster than a new one: its buffers in this process and in the window system are already mapped.
  void reopen(const QImage& frozenDesktop, QRect desktopBox, int mode, const ControlLocator* locator);

  const SelectorModel& model() const { return *m_model; }

 signals:
  // `rect` is in image pixels (origin at the desktop box) for modes 2 and 3 and in screen pixels for
  // mode 4. `directOutput`: ended by a double-click, the capture skips the preview.
  void accepted(int mode, quintptr handle, QRect rect, bool directOutput);
  void abandoned();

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
  SelectorModel::Options readOptions(int mode);
  void createTipBox();
  void grabInput();
  void releaseInput();
  // Brings the window in line with the model after every input: repaints what changed, moves the
  // panels, runs the timers, stores changed settings and reports the end.
  void sync();
  void placeTooltip(const SelectorView& view);
  void storeSettings();
  void finish();

  Settings& m_settings;
  QImage m_frozen;
  QRect m_desktopBox;
  std::unique_ptr<SelectorModel> m_model;
  SelectorView m_shown;
  MagnifierPanel* m_panel = nullptr;
  QFrame* m_tipBox = nullptr;
  QLabel* m_tipText = nullptr;
  QLabel* m_tooltip = nullptr;
  QTimer m_displayTimer;      // re-places the magnifier, flashes the control frame
  QTimer m_tooltipTimer;      // counts the Shift tooltip's time
  QTimer m_doubleClickTimer;  // the wait of an accepting click for a double-click
  bool m_finished = false;
};

}  // namespace pictoly
