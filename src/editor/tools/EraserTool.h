#pragma once

#include "editor/tools/WorkingCopyTool.h"

namespace pictoly {

// Paints the background colour (left button) or the foreground colour (right) with a round pen.
class EraserTool final : public RoundPenTool {
 public:
  explicit EraserTool(ToolContext& context) : RoundPenTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Eraser; }

 private:
  void beginOnCopy(QPoint at) override;
  void extend(QPoint from, QPoint to) override;
  QColor ink() const { return strokeColor(false); }
};

}  // namespace pictoly
