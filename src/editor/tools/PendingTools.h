#pragma once

#include "editor/tools/StrokeTool.h"

namespace pictoly {

// The tools whose mouse handling belongs to the text and stamp features: for now they only give their
// pointers.
class TextTool final : public StrokeTool {
 public:
  explicit TextTool(ToolContext& context) : StrokeTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Text; }
};

class StampTool final : public StrokeTool {
 public:
  explicit StampTool(ToolContext& context) : StrokeTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Stamp; }
};

}  // namespace pictoly
