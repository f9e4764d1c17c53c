#pragma once

#include "editor/tools/WorkingCopyTool.h"

#include <memory>

namespace pictoly {

class Timer;

// Dots a spray tick paints at density d: 2d + 50 floor(d/30) + 100 floor(d/50) + 1.
int sprayDotsPerTick(int density);
// The offset of one dot for a uniform number r in [0, 1): floor(r s - s/2).
int sprayOffset(double r, int size);

// While the button is down, a 5 ms timer sprays single-pixel dots around the pointer in the
// foreground colour (left button) or background colour (right), in a circle or a square of the spray
// size. Held still for more than 50 ticks it stops until the pointer moves.
class SprayTool final : public WorkingCopyTool {
 public:
  static constexpr int kTickMs = 5;
  static constexpr int kIdleTicks = 50;

  explicit SprayTool(ToolContext& context);
  ~SprayTool() override;
  ToolCursor cursor() const override { return ToolCursor::Spray; }

 private:
  void beginOnCopy(QPoint at) override;
  void extend(QPoint from, QPoint to) override;
  void finishOnCopy() override;
  void tick();

  std::unique_ptr<Timer> m_timer;
  QPoint m_current;
  QPoint m_lastTick;
  int m_idle = 0;
  QRgb m_ink = 0;
};

}  // namespace pictoly
