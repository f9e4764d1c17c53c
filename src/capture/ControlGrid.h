#pragma once

#include "capture/ControlLocator.h"

#include <QSize>
#include <vector>

namespace pictoly {

class WindowSnapshot;

// The probe grid of a control capture: one cell per 4 x 4 pixels of the desktop box, each holding the
// window at its probe point. Cell (column j, row i) probes the screen point
// ((j + rnd(left / 4)) * 4, (i + rnd(top / 4)) * 4), where rnd takes the nearest integer (ties to even)
// and left, top are the desktop box's; there are rnd(width / 4) + 1 columns and rnd(height / 4) + 1
// rows. The pointer's cell is (x / 4, y / 4) with x, y measured from the desktop box's top-left, so
// the highlight switches windows to within 4 pixels while the rectangle itself is exact. Points off
// the desktop box, and probe points where no window is, find nothing.
class ControlGrid final : public ControlLocator {
 public:
  static constexpr int kCell = 4;

  ControlGrid() = default;  // finds nothing
  ControlGrid(const WindowSnapshot& windows, const QRect& desktopBox);

  std::optional<ControlHit> hitAt(QPoint screenPoint) const override;

  QSize cells() const { return {m_columns, m_rows}; }
  // The screen point that cell (column, row) probes.
  QPoint probePoint(int column, int row) const;

 private:
  QRect m_desktop;
  QPoint m_origin;  // rnd(left / 4), rnd(top / 4)
  int m_columns = 0;
  int m_rows = 0;
  std::vector<quint32> m_cells;  // row by row; index into m_hits
  std::vector<ControlHit> m_hits;
};

}  // namespace pictoly
