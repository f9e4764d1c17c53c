#pragma once

#include "common/DevicePixels.h"
#include "common/DevicePointer.h"
#include "frame/AdjustableFrame.h"

#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;

namespace pictoly {

// The adjustable frame: a full-desktop window over the frozen, shaded desktop in which the user
// draws, moves and resizes one rectangle and confirms it. Run it modally; afterwards FrmACRSRtnval
// holds "left,top-right,bottom" in pixels from the desktop's top-left corner, or is empty when the
// user cancelled.
class FrmACRS final : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString FrmACRSRtnval READ frmACRSRtnval)

 public:
  // `desktop` is the frozen screen of `geometry` (screen pixels); `smRectXY` the region to start with.
  FrmACRS(const QImage& desktop, const QRect& geometry, const QString& smRectXY, QWidget* parent = nullptr);

  QString frmACRSRtnval() const { return m_result; }
  const AdjustableFrame& frame() const { return m_frame; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void confirm();
  // Repaints what changed and brings the bar and the pointer up to date.
  void changed(const std::optional<QRect>& before);
  void updateCursor(QPoint p);

  DevicePixels m_scale;    // the frame and the pictures count device pixels
  DevicePointer m_events;  // where the mouse events were, in device pixels
  QImage m_desktop;
  QImage m_shaded;
  AdjustableFrame m_frame;
  QString m_result;
  QFrame* m_bar = nullptr;
  QLabel* m_position = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace pictoly
