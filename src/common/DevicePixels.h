#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace pictoly {

// A screen as the toolkit lays it out: its rectangle in logical pixels and the device pixels per
// logical pixel (QScreen::geometry(), QScreen::devicePixelRatio()).
struct LogicalScreen {
  QRect geometry;
  qreal ratio = 1.0;
};

// Between the toolkit's logical pixels and the screen's device pixels. Grabs, the window tree, the
// pointer of the window system and everything the selectors compute are device pixels; widgets are
// laid out, and receive the pointer, in logical ones. At a scale factor (QT_SCALE_FACTOR, a 4K screen
// at 200%) the two differ: inside a window by the ratio, and on the desktop per screen, since each
// screen keeps its top-left corner in both (logical = corner + (device - corner) / ratio).
class DevicePixels {
 public:
  DevicePixels() = default;  // one to one
  // `screens` with the current screen of the window first (the toolkit prefers it for a window).
  explicit DevicePixels(QList<LogicalScreen> screens);
  // The application's screens, the primary one first.
  static DevicePixels ofApplication();

  // The same screens, for a top-level window that covers `device`: inside it, the ratio of the screen
  // the toolkit puts it on.
  DevicePixels forWindowAt(const QRect& device) const;
  qreal ratio() const { return m_ratio; }

  // Inside a window, from its top-left corner.
  QPoint toDevice(QPointF logical) const;
  QSize toDevice(QSize logical) const;
  // The device pixels under `logical` (what to paint).
  QRect toDevice(const QRect& logical) const;
  // The logical pixels that cover `device` (what to repaint).
  QRect toLogical(const QRect& device) const;
  QRegion toLogical(const QRegion& device) const;
  QPointF toLogical(QPoint device) const;

  // On the desktop.
  QPoint toDeviceGlobal(QPoint logical) const;
  QPoint toLogicalGlobal(QPoint device) const;
  // The geometry to give a top-level window so that it lies on `device`: in logical pixels of the
  // screen the toolkit will put it on (the current one while it holds the window's centre, else the
  // first that does).
  QRect windowGeometry(const QRect& device) const;

 private:
  int screenOfWindow(const QRect& device) const;
  QRect logicalOn(int screen, const QRect& device) const;
  int screenOfDevicePoint(QPoint device) const;
  QRect deviceRect(int screen) const;

  QList<LogicalScreen> m_screens;
  qreal m_ratio = 1.0;
};

}  // namespace pictoly
