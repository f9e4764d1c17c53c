#pragma once

#include "editor/tools/PreviewTool.h"
#include "editor/tools/SelectionFrame.h"
#include "editor/tools/ToolOptions.h"

#include <QBrush>
#include <QPen>

namespace pictoly {

// How a rectangle, ellipse or rounded rectangle is drawn for style 0 (outline), 1 (outline and fill)
// or 2 (fill) with border width `width`: an outline of width max(width, 1); with width 0 style 0 draws
// nothing and style 1 outlines in the fill colour; style 2 outlines in the fill colour.
struct ShapeLook {
  bool drawn = true;
  QPen pen;
  QBrush brush;
};
ShapeLook shapeLook(int style, int width, const QColor& outline, const QColor& fill);

// Drags a closed shape from the press point to the pointer; outline in the foreground and fill in the
// background colour with the left button, the other way round with the right. The release draws it
// when it is wider or taller than 1 pixel.
class ShapeTool : public PreviewTool {
 protected:
  enum class Shape { Rect, Oval, RoundRect };
  ShapeTool(ToolContext& context, Shape shape, WidthBox width, StyleChoice style, ToolCursor cursor)
      : PreviewTool(context), m_shape(shape), m_width(width), m_style(style), m_cursor(cursor) {}

 public:
  ToolCursor cursor() const override { return m_cursor; }

 private:
  QRect reach() const override;
  bool worthDrawing() const override;
  void draw(QPainter& painter, bool committing) const override;
  ShapeLook look() const;

  Shape m_shape;
  WidthBox m_width;
  StyleChoice m_style;
  ToolCursor m_cursor;
};

class RectTool final : public ShapeTool {
 public:
  explicit RectTool(ToolContext& context)
      : ShapeTool(context, Shape::Rect, WidthBox::Rect, StyleChoice::RectStyle, ToolCursor::Rect) {}
};

class OvalTool final : public ShapeTool {
 public:
  explicit OvalTool(ToolContext& context)
      : ShapeTool(context, Shape::Oval, WidthBox::Oval, StyleChoice::OvalStyle, ToolCursor::Oval) {}
};

class RoundRectTool final : public ShapeTool {
 public:
  explicit RoundRectTool(ToolContext& context)
      : ShapeTool(context, Shape::RoundRect, WidthBox::RoundRect, StyleChoice::RoundRectStyle, ToolCursor::RoundRect) {}
};

}  // namespace pictoly
