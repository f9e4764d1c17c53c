#pragma once

#include "editor/tools/StrokeTool.h"

namespace pictoly {

// Shows the colour under the pointer as the image's tooltip; a press makes it the foreground colour
// (left button) or the background colour (right). The image stays as it is.
class EyedropperTool final : public StrokeTool {
 public:
  explicit EyedropperTool(ToolContext& context) : StrokeTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Eyedropper; }

 private:
  void hover(QPoint at) override;
  void extend(QPoint, QPoint to) override { hover(to); }
  void begin(QPoint at) override;

  int m_color = 0;
};

}  // namespace pictoly
