#pragma once

#include "editor/tools/PreviewTool.h"
#include "editor/tools/ToolOptions.h"

namespace pictoly {

// The pen style of a line style choice: 1 solid, 2 dashed, 3 dotted, 4 dash-dot.
Qt::PenStyle linePenStyle(int lineStyle);

// Drags a straight line from the press point to the pointer in the foreground colour (left button) or
// the background colour (right); the release draws it when it is at least 1 pixel long.
class StraightLineTool : public PreviewTool {
 protected:
  StraightLineTool(ToolContext& context, WidthBox width, StyleChoice style)
      : PreviewTool(context), m_width(width), m_style(style) {}

  int lineWidth() const { return m_context.options.width(m_width); }
  void draw(QPainter& painter, bool committing) const override;
  QRect reach() const override;
  // What the tool adds at the line's end, and how far it reaches beyond the line.
  virtual void drawEnd(QPainter& painter, bool committing) const;
  virtual int endReach() const { return 0; }

 private:
  bool worthDrawing() const override { return current() != pressPoint(); }

  WidthBox m_width;
  StyleChoice m_style;
};

class LineTool final : public StraightLineTool {
 public:
  explicit LineTool(ToolContext& context) : StraightLineTool(context, WidthBox::Line, StyleChoice::LineStyle) {}
  ToolCursor cursor() const override { return ToolCursor::Line; }
};

// A line with an ordinary or triangular head at the pointer's end. The head drawn into the image is
// computed from the start point moved one pixel up and left.
class ArrowTool final : public StraightLineTool {
 public:
  explicit ArrowTool(ToolContext& context) : StraightLineTool(context, WidthBox::Arrow, StyleChoice::ArrowLineStyle) {}
  ToolCursor cursor() const override { return ToolCursor::Arrow; }

 private:
  void drawEnd(QPainter& painter, bool committing) const override;
  int endReach() const override;
};

}  // namespace pictoly
