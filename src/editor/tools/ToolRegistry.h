#pragma once

#include "editor/tools/EditorTool.h"

#include <QString>
#include <memory>

namespace pictoly {

// The tools by their index on the drawing bar.
enum class ToolId {
  Pan = 0,
  Select = 1,
  Eraser = 2,
  Line = 3,
  Brush = 4,
  RoundRect = 5,
  Eyedropper = 6,
  Rect = 7,
  Oval = 8,
  Highlight = 9,
  Fill = 10,
  Spray = 11,
  Text = 12,
  Arrow = 13,
  Stamp = 14,
};
inline constexpr int kToolCount = 15;

struct ToolInfo {
  const char* name;    // the class
  QString toolTip;     // of its button
  QString panelTitle;  // of its option panel; empty when it has none
};
const ToolInfo& toolInfo(ToolId tool);

std::unique_ptr<EditorTool> makeTool(ToolId tool, ToolContext& context);

}  // namespace pictoly
