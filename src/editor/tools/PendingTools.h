#pragma once

#include "editor/tools/StrokeTool.h"

namespace pictoly {

// The tool whose mouse handling belongs to the text feature: for now it only gives its pointer.
class TextTool final : public StrokeTool {
 public:
  explicit TextTool(ToolContext& context) : StrokeTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Text; }
};

}  // namespace pictoly
