#pragma once

#include "platform/ScreenSource.h"

#include <QList>
#include <QRect>
#include <algorithm>

namespace pictoly {

// `SnapMonitor` values besides the monitor numbers 1 to 4.
inline constexpr int kSnapMonitorOfMainWindow = 0;
inline constexpr int kSnapMonitorAll = 99;

// The monitors of one moment: up to four numbered entries (1 to 4, enumeration order) and the
// desktop box around all of them. Rebuilt from the screen before every capture.
class MonitorTable {
 public:
  static constexpr int kCapacity = 4;

  MonitorTable() = default;
  explicit MonitorTable(const QList<MonitorInfo>& enumerated);

  // The number of monitors enumerated (it may exceed the four entries).
  int count() const { return static_cast<int>(m_all.size()); }
  // The entries that exist, at most kCapacity.
  int listed() const { return static_cast<int>(std::min<qsizetype>(m_all.size(), kCapacity)); }
  // Entry `number` (1 to listed()).
  const MonitorInfo& entry(int number) const { return m_all.at(number - 1); }

  // The bounding box of all monitors grown to hold (0, 0): its left and top are never above 0.
  QRect desktopBox() const { return m_desktopBox; }
  // The primary monitor; with none flagged, the one at (0, 0), else the first.
  QRect primaryRect() const;
  bool isPrimary(int number) const { return number == m_primaryNumber; }
  // The screen of the size rules and of clipping: the primary screen with fewer than two monitors,
  // the desktop box with two or more.
  QRect screenRect() const { return count() < 2 ? primaryRect() : m_desktopBox; }

  // The entry showing the larger part of `window`, else the nearest one; entry 1 when that monitor
  // has no entry of its own.
  int monitorOf(const QRect& window) const;

  // `rect` cut to screenRect(); width or height below 1 when nothing of it is on the screen.
  QRect clipToScreen(const QRect& rect) const;

 private:
  QList<MonitorInfo> m_all;
  QRect m_desktopBox;
  int m_primaryNumber = 0;
};

// The monitor choice kept valid for `monitorCount` monitors.
int clampSnapMonitor(int snapMonitor, int monitorCount);

}  // namespace pictoly
