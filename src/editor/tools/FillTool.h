#pragma once

#include "editor/tools/StrokeTool.h"

namespace pictoly {

// Fills the connected area of the pressed pixel's colour with the foreground colour (left button) or
// the background colour (right), at the press.
class FillTool final : public StrokeTool {
 public:
  explicit FillTool(ToolContext& context) : StrokeTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Fill; }

 private:
  void begin(QPoint at) override;
};

}  // namespace pictoly
