#pragma once

#include "editor/tools/StrokeTool.h"

namespace pictoly {

// Drags the image with the left button: the view scrolls so that the pressed pixel stays under the
// pointer, as far as the view allows.
class PanTool final : public StrokeTool {
 public:
  explicit PanTool(ToolContext& context) : StrokeTool(context) {}
  ToolCursor cursor() const override { return strokeActive() ? ToolCursor::PanDragging : ToolCursor::Pan; }

 private:
  bool accepts(QPoint, Qt::MouseButton button) const override { return button == Qt::LeftButton; }
  void extend(QPoint from, QPoint to) override;
};

}  // namespace pictoly
