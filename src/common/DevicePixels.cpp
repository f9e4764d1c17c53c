/*
 * Converts between the toolkit's logical pixels and device pixels. The list of screens gives each
 * screen's logical rectangle and ratio. m_ratio is the ratio used inside a window: the first
 * screen's, or, through forWindowAt, that of the screen the toolkit would place the window on.
 * Window-local rectangles are rounded outward by covering, while points and sizes round to
 * nearest. Desktop points are scaled relative to the corner of the screen that holds them, and
 * screenOfWindow searches for a screen that agrees with the toolkit's own choice.
 */
#include "common/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pictoly {
namespace {

// Rounds to nearest: 3 logical pixels at 1.5 give 4.5, which qRound makes 5.
int scaled(qreal v, qreal factor) {
  return qRound(v * factor);
}

}  // namespace

// With an empty list the ratio stays 1, and toDeviceGlobal, toLogicalGlobal and windowGeometry
// return their input unchanged.
DevicePixels::DevicePixels(QList<LogicalScreen> screens) : m_screens(std::move(screens)) {
  if (!m_screens.isEmpty()) m_ratio = m_screens.first().ratio;
}

DevicePixels DevicePixels::ofApplication() {
  QList<LogicalScreen> screens;
  QScreen* primary = QGuiApplication::primaryScreen();
  // The primary screen goes first so that its ratio becomes the default. Without a primary screen,
  // the list keeps the order of QGuiApplication::screens().
  if (primary) screens.append({primary->geometry(), primary->devicePixelRatio()});
  for (QScreen* s : QGuiApplication::screens())
    if (s != primary) screens.append({s->geometry(), s->devicePixelRatio()});
  return DevicePixels(screens);
}

DevicePixels DevicePixels::forWindowAt(const QRect& device) const {
  DevicePixels copy = *this;
  // Only the ratio changes; the screen list, and so the desktop conversions, stay the same.
  if (!m_screens.isEmpty()) copy.m_ratio = m_screens.at(screenOfWindow(device)).ratio;
  return copy;
}

QPoint DevicePixels::toDevice(QPointF logical) const {
  return {scaled(logical.x(), m_ratio), scaled(logical.y(), m_ratio)};
}

QSize DevicePixels::toDevice(QSize logical) const {
  return {scaled(logical.width(), m_ratio), scaled(logical.height(), m_ratio)};
}

namespace {

// The whole pixels of the other kind that `r` covers, at `factor` of them per pixel of its own.
QRect covering(const QRect& r, qreal factor) {
  // Floor of the start and ceiling of the end, so partly covered pixels count. For x 1, width 3 at
  // 1.5: floor(1.5) = 1 and ceil(6) = 6, giving width 5. Back at 1/1.5: floor(0.67) = 0 and
  // ceil(2.67) = 3.
  if (r.isEmpty()) return {};
  const int left = int(std::floor(r.x() * factor));
  const int top = int(std::floor(r.y() * factor));
  const int right = int(std::ceil((r.x() + r.width()) * factor));
  const int bottom = int(std::ceil((r.y() + r.height()) * factor));
  return {left, top, right - left, bottom - top};
}

}  // namespace

QRect DevicePixels::toDevice(const QRect& logical) const {
  return covering(logical, m_ratio);
}

QRect DevicePixels::toLogical(const QRect& device) const {
  return covering(device, 1 / m_ratio);
}

QRegion DevicePixels::toLogical(const QRegion& device) const {
  // Each rectangle is widened separately and then united, so the result can cover more than the
  // region itself.
  if (m_ratio == 1.0) return device;
  QRegion logical;
  for (const QRect& r : device) logical += toLogical(r);
  return logical;
}

QPointF DevicePixels::toLogical(QPoint device) const {
  return {device.x() / m_ratio, device.y() / m_ratio};
}

QRect DevicePixels::deviceRect(int screen) const {
  const LogicalScreen& s = m_screens.at(screen);
  // A screen's top-left corner is the same in both kinds of pixel; only its size scales, so
  // 1920×1080 at ratio 2 spans 3840×2160 device pixels from that corner.
  return {s.geometry.topLeft(), QSize(scaled(s.geometry.width(), s.ratio), scaled(s.geometry.height(), s.ratio))};
}

int DevicePixels::screenOfDevicePoint(QPoint device) const {
  for (int i = 0; i < m_screens.size(); ++i)
    if (deviceRect(i).contains(device)) return i;
  // A point that lies on no screen counts as screen 0.
  return 0;
}

QPoint DevicePixels::toDeviceGlobal(QPoint logical) const {
  if (m_screens.isEmpty()) return logical;
  // A logical point on no screen uses screen 0. With a screen at (1920,0) and ratio 2, the point
  // (2000,100) has offset (80,100) and becomes (2080,200).
  int screen = 0;
  for (int i = 0; i < m_screens.size(); ++i) {
    if (m_screens.at(i).geometry.contains(logical)) {
      screen = i;
      break;
    }
  }
  const QPoint corner = m_screens.at(screen).geometry.topLeft();
  const qreal f = m_screens.at(screen).ratio;
  const QPoint d = logical - corner;
  return corner + QPoint(scaled(d.x(), f), scaled(d.y(), f));
}

QPoint DevicePixels::toLogicalGlobal(QPoint device) const {
  if (m_screens.isEmpty()) return device;
  const int screen = screenOfDevicePoint(device);
  const QPoint corner = m_screens.at(screen).geometry.topLeft();
  const qreal f = m_screens.at(screen).ratio;
  const QPoint d = device - corner;
  return corner + QPoint(scaled(d.x(), 1 / f), scaled(d.y(), 1 / f));
}

QRect DevicePixels::logicalOn(int screen, const QRect& device) const {
  const QPoint corner = m_screens.at(screen).geometry.topLeft();
  const qreal f = m_screens.at(screen).ratio;
  const QPoint d = device.topLeft() - corner;
  // The offset from the corner and the size are each rounded separately, so at ratio 2 a width of
  // 5 becomes 3 (2.5 rounds up).
  return {corner + QPoint(scaled(d.x(), 1 / f), scaled(d.y(), 1 / f)),
          QSize(scaled(device.width(), 1 / f), scaled(device.height(), 1 / f))};
}

int DevicePixels::screenOfWindow(const QRect& device) const {
  // The toolkit picks the screen from the logical geometry, and that geometry depends on the screen:
  // take the first screen that the toolkit would pick again, starting with the one that holds the
  // window's centre.
  const auto picked = [this](const QRect& logical) {
    const QPoint centre = logical.center();
    // Mirrors the toolkit's choice: the first screen wins when it holds the centre. Otherwise the
    // lowest index holding the centre wins; failing that, the last screen the rectangle
    // intersects, else 0. It needs a non-empty list; both callers check that first.
    if (m_screens.first().geometry.contains(centre)) return 0;
    int fallback = 0;
    for (int i = 0; i < m_screens.size(); ++i) {
      if (m_screens.at(i).geometry.contains(centre)) return i;
      if (m_screens.at(i).geometry.intersects(logical)) fallback = i;
    }
    return fallback;
  };
  // Trying the screen under the device centre first keeps a window on its current screen when that
  // screen agrees; if no screen agrees, that screen is returned anyway.
  const int first = screenOfDevicePoint(device.center());
  if (picked(logicalOn(first, device)) == first) return first;
  for (int i = 0; i < m_screens.size(); ++i)
    if (picked(logicalOn(i, device)) == i) return i;
  return first;
}

QRect DevicePixels::windowGeometry(const QRect& device) const {
  if (m_screens.isEmpty()) return device;
  return logicalOn(screenOfWindow(device), device);
}

}  // namespace pictoly
