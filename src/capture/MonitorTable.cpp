/*
 * Holds the monitors of one moment and answers geometry questions about them. The constructor
 * computes the desktop box and picks the primary entry once, and monitorOf, clipToScreen and the
 * grabbers read those results. clampSnapMonitor keeps a stored monitor choice within the monitors
 * present now.
 */
#include "capture/MonitorTable.h"

#include <algorithm>
#include <limits>

namespace pictoly {
namespace {

qint64 area(const QRect& r) {
  return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// Squared distance between two rectangles (0 when they touch or overlap).
qint64 distanceSquared(const QRect& a, const QRect& b) {
  // Right edges are taken as x + width, one past the last pixel, so side-by-side rectangles
  // measure 0. For example, a = (0, 0, 100, 100) and b = (150, 0, 50, 50) give dx = 150 - 100 =
  // 50.
  const qint64 dx = std::max({0, b.left() - (a.x() + a.width()), a.left() - (b.x() + b.width())});
  const qint64 dy = std::max({0, b.top() - (a.y() + a.height()), a.top() - (b.y() + b.height())});
  return dx * dx + dy * dy;
}

}  // namespace

MonitorTable::MonitorTable(const QList<MonitorInfo>& enumerated) : m_all(enumerated) {
  // Running values start at 0, so the box always holds the origin.
  int left = 0, top = 0, right = 0, bottom = 0;
  for (const MonitorInfo& m : m_all) {
    const QRect& g = m.geometry;
    left = std::min(left, g.x());
    top = std::min(top, g.y());
    right = std::max(right, g.x() + g.width());
    bottom = std::max(bottom, g.y() + g.height());
  }
  // Monitors (-1280, 0, 1280, 1024) and (0, 0, 1920, 1080) give (-1280, 0, 3200, 1080), and an
  // empty list gives an empty box at (0, 0).
  m_desktopBox = QRect(left, top, right - left, bottom - top);

  const auto flagged = std::find_if(m_all.cbegin(), m_all.cend(), [](const MonitorInfo& m) { return m.primary; });
  const auto atOrigin =
      std::find_if(m_all.cbegin(), m_all.cend(), [](const MonitorInfo& m) { return m.geometry.topLeft().isNull(); });
  const auto chosen = flagged != m_all.cend() ? flagged : atOrigin != m_all.cend() ? atOrigin : m_all.cbegin();
  if (chosen != m_all.cend()) m_primaryNumber = static_cast<int>(chosen - m_all.cbegin()) + 1;
}

QRect MonitorTable::primaryRect() const {
  return m_primaryNumber ? m_all.at(m_primaryNumber - 1).geometry : QRect();
}

int MonitorTable::monitorOf(const QRect& window) const {
  int best = 0;
  qint64 bestArea = 0;
  qint64 bestDistance = std::numeric_limits<qint64>::max();
  for (int i = 0; i < count(); ++i) {
    const QRect& g = m_all.at(i).geometry;
    const qint64 shared = area(g.intersected(window));
    const qint64 distance = shared ? 0 : distanceSquared(g, window);
    // Only a strictly larger overlap replaces the best, so ties keep the earlier monitor. Distance
    // counts only while no monitor overlaps at all.
    if (shared > bestArea || (bestArea == 0 && shared == 0 && distance < bestDistance)) {
      best = i + 1;
      bestArea = shared;
      bestDistance = distance;
    }
  }
  // No monitors, or a best monitor beyond the fourth, gives 1.
  return best >= 1 && best <= kCapacity ? best : 1;
}

QRect MonitorTable::clipToScreen(const QRect& rect) const {
  const QRect screen = screenRect();
  const int left = std::max(rect.left(), screen.left());
  const int top = std::max(rect.top(), screen.top());
  const int right = std::min(rect.x() + rect.width(), screen.x() + screen.width());
  const int bottom = std::min(rect.y() + rect.height(), screen.y() + screen.height());
  return QRect(left, top, right - left, bottom - top);
}

int clampSnapMonitor(int snapMonitor, int monitorCount) {
  // Otherwise 99 is kept and larger values step down to the count, so 4 with two monitors becomes
  // 2. Values at or below the count, negatives included, pass through.
  if (monitorCount < 2) return kSnapMonitorOfMainWindow;
  while (snapMonitor > monitorCount && snapMonitor != kSnapMonitorAll) --snapMonitor;
  return snapMonitor;
}

}  // namespace pictoly
