/*
 * Builds a coarse grid recording which window shows at each probe point of the desktop, then
 * answers pointer hit tests from it. The constructor copies each window's id and rectangle into
 * m_hits. It then paints windows bottom to top, so a higher window overwrites lower ones in the
 * cells its visible rectangle covers. Each cell holds an index into m_hits or kNoWindow. hitAt
 * maps a screen point to its cell and returns that cell's hit.
 */
#include "capture/ControlGrid.h"

#include "platform/WindowTree.h"

#include <algorithm>
#include <limits>

namespace pictoly {
namespace {

constexpr quint32 kNoWindow = std::numeric_limits<quint32>::max();

// Rounds toward negative infinity, where C++ division truncates toward zero: floorDiv(-7, 2) is -3
// - 1 = -4.
int floorDiv(int value, int by) {
  return value / by - (value % by != 0 && (value < 0) != (by < 0));
}

// Uses ceil(a / b) = -floor(-a / b), so ceilDiv(7, 2) = -floorDiv(-7, 2) = 4.
int ceilDiv(int value, int by) {
  return -floorDiv(-value, by);
}

// The nearest integer to value / by, ties to the even one.
int nearest(int value, int by) {
  const int q = floorDiv(value, by);
  // Twice the remainder is compared with the divisor to pick the rounding: nearest(15, 10) has q 1
  // and 10 equal to 10, a tie, so it returns the even 2.
  const int twiceRest = 2 * (value - q * by);
  if (twiceRest < by) return q;
  if (twiceRest > by) return q + 1;
  return q % 2 == 0 ? q : q + 1;
}

}  // namespace

ControlGrid::ControlGrid(const WindowSnapshot& windows, const QRect& desktopBox)
    : m_desktop(desktopBox),
      m_origin(nearest(desktopBox.x(), kCell), nearest(desktopBox.y(), kCell)),
      m_columns(nearest(desktopBox.width(), kCell) + 1),
      m_rows(nearest(desktopBox.height(), kCell) + 1),
      m_cells(size_t(m_columns) * size_t(m_rows), kNoWindow) {
  m_hits.reserve(size_t(windows.size()));
  for (int i = 0; i < windows.size(); ++i) m_hits.push_back({windows.at(i).id, windows.at(i).rect});

  // Painted bottom to top, each window over the cells whose probe points it shows at.
  for (const WindowSnapshot::Painted& p : windows.paintOrder()) {
    // The covered columns are those whose probe x = (column + origin) * kCell lies in the visible
    // rectangle's [left, right): the first is the ceiling of left and the end is the ceiling of
    // the exclusive right edge, both clipped to the grid.
    const int firstColumn = std::max(0, ceilDiv(p.visible.left(), kCell) - m_origin.x());
    const int endColumn = std::min(m_columns, ceilDiv(p.visible.x() + p.visible.width(), kCell) - m_origin.x());
    const int firstRow = std::max(0, ceilDiv(p.visible.top(), kCell) - m_origin.y());
    const int endRow = std::min(m_rows, ceilDiv(p.visible.y() + p.visible.height(), kCell) - m_origin.y());
    // An empty or off-grid column range skips the window; an empty row range simply fills no row.
    if (firstColumn >= endColumn) continue;
    for (int row = firstRow; row < endRow; ++row) {
      auto line = m_cells.begin() + ptrdiff_t(row) * m_columns;
      std::fill(line + firstColumn, line + endColumn, quint32(p.target));
    }
  }
}

QPoint ControlGrid::probePoint(int column, int row) const {
  return (QPoint(column, row) + m_origin) * kCell;
}

std::optional<ControlHit> ControlGrid::hitAt(QPoint screenPoint) const {
  if (!m_desktop.contains(screenPoint)) return std::nullopt;
  const QPoint inDesktop = screenPoint - m_desktop.topLeft();
  const int column = floorDiv(inDesktop.x(), kCell);
  const int row = floorDiv(inDesktop.y(), kCell);
  // The point lies inside the desktop box, so column and row are never negative; only the far edge
  // needs checking against the grid size.
  if (column >= m_columns || row >= m_rows) return std::nullopt;
  const quint32 hit = m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
  if (hit == kNoWindow) return std::nullopt;
  return m_hits[hit];
}

}  // namespace pictoly
