#pragma once

#include "common/DevicePixels.h"
#include "picker/PalettePictures.h"
#include "picker/PickerRules.h"
#include "platform/DesktopBackdrop.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace pictoly {

class PickerPanel;

// The screen colour picker: a borderless topmost window over a frozen snapshot; the colour under the
// pointer (or under it on the panel's palette) is shown on a panel that floats beside the pointer or
// stays where the middle button locked it. With a backdrop the window system shows the snapshot and
// the window never paints; the panel is a small window of its own above it, so that neither its
// first paint nor a move needs a desktop-sized buffer. Deletes itself on close.
class FrmGetColor final : public QWidget {
  Q_OBJECT
 public:
  struct Setup {
    QImage snapshot;  // the pixels of area.rect, device pixels
    PickerArea area;
    PaletteKind palette = PaletteKind::Cube;
    QPoint pointer;                             // where the pointer is on the screen, device pixels
    std::function<void(QPoint)> movePointer;    // puts the pointer on a screen pixel
    std::unique_ptr<DesktopBackdrop> backdrop;  // the snapshot held by the window system; none: painted
  };

  explicit FrmGetColor(Setup setup, QWidget* parent = nullptr);

  QRgb colour() const { return m_colour; }
  bool panelLocked() const { return m_locked; }
  PickerPanel* panel() const { return m_panel; }
  bool onBackdrop() const { return m_backdrop != nullptr; }

 signals:
  void copyRequested(const QString& hexText);
  void paletteChosen(int paletteType);
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The snapshot's pixel at `device` (clamped into it) becomes the colour.
  void pickAt(QPoint device);
  void useBackdrop(std::unique_ptr<DesktopBackdrop> backdrop);
  void released(Qt::MouseButton button);
  // Shows the panel above the window, as the window system stacks windows mapped later.
  void showPanelAbove();
  void setColour(QRgb colour);
  void placePanel();
  void togglePanel();

  QImage m_snapshot;
  QRect m_area;
  DevicePixels m_scale;
  std::function<void(QPoint)> m_movePointer;
  std::unique_ptr<DesktopBackdrop> m_backdrop;
  PickerPanel* m_panel;
  bool m_panelOn = true;  // Z hides it
  QPoint m_device;        // the snapshot pixel under the pointer
  QRgb m_colour = qRgb(0, 0, 0);
  bool m_locked = false;
  bool m_closedSent = false;
};

}  // namespace pictoly
