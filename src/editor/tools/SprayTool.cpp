/*
 * Sprays random single-pixel dots onto the working copy from a repeating precise timer that runs
 * from the press to the release. extend only records the pointer; each tick reads the size,
 * density and shape options afresh, so a change made during the stroke applies at the next tick,
 * and reports the square around the pointer as touched.
 */
#include "editor/tools/SprayTool.h"

#include "core/TimerSource.h"
#include "editor/tools/ToolOptions.h"

#include <cmath>

namespace pictoly {

int sprayDotsPerTick(int density) {
  // Density 50 gives 100 + 50 + 100 + 1 = 251 dots a tick; density 29 gives 58 + 1 = 59.
  return 2 * density + 50 * (density / 30) + 100 * (density / 50) + 1;
}

int sprayOffset(double r, int size) {
  // Size 10: r = 0 gives -5 and r just under 1 gives 4, so offsets run from -5 to 4.
  return static_cast<int>(std::floor(r * size - size / 2.0));
}

SprayTool::SprayTool(ToolContext& context)
    : WorkingCopyTool(context),
      m_timer(context.timers.create(
          TimerSource::Kind::Repeating, [this] { tick(); }, TimerSource::Precision::Precise)) {}

SprayTool::~SprayTool() = default;

void SprayTool::beginOnCopy(QPoint at) {
  m_ink = strokeColor(true).rgb();
  m_current = m_lastTick = at;
  m_idle = 0;
  m_timer->start(kTickMs);
}

void SprayTool::extend(QPoint, QPoint to) {
  m_current = to;
}

void SprayTool::finishOnCopy() {
  m_timer->stop();
}

void SprayTool::tick() {
  if (!strokeActive()) return;
  // The count grows only over ticks with no pointer movement and resets on any move; past
  // kIdleTicks, ticks paint nothing.
  m_idle = m_current == m_lastTick ? m_idle + 1 : 0;
  m_lastTick = m_current;
  if (m_idle > kIdleTicks) return;

  const ToolOptions& options = m_context.options;
  const int size = options.width(WidthBox::SpraySize);
  const int dots = sprayDotsPerTick(options.width(WidthBox::SprayDensity));
  const bool round = options.style(StyleChoice::SprayShape) == 0;
  const double radiusSquared = (size / 2.0) * (size / 2.0);
  QImage& image = copy();
  for (int i = 0; i < dots; ++i) {
    int a = 0;
    int b = 0;
    do {
      a = sprayOffset(m_context.random(), size);
      b = sprayOffset(m_context.random(), size);
    } while (round && a * a + b * b > radiusSquared);
    const QPoint dot = m_current + QPoint(a, b);
    // Dots off the image are dropped, not clamped to its edge.
    if (image.rect().contains(dot)) image.setPixel(dot, m_ink);
  }
  // The reach covers the furthest offset: size 5 gives offsets -3 to 2 and a reach of 3.
  const int reach = size / 2 + 1;
  touched(QRect(m_current, m_current).adjusted(-reach, -reach, reach, reach));
}

}  // namespace pictoly
