#pragma once

#include "editor/tools/PreviewTool.h"

#include <QImage>

namespace pictoly {

// `image` with every pixel within `area` combined with `color` by a bitwise AND of each channel: white
// takes the colour, black stays black.
void highlight(QImage& image, const QRect& area, QRgb color);

// Marks a rectangle like a highlighter pen (AND with the foreground colour for the left button, the
// background colour for the right). The rectangle runs from one pixel above and left of the press point
// to one pixel above and left of the pointer.
class HighlightTool final : public PreviewTool {
 public:
  explicit HighlightTool(ToolContext& context) : PreviewTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Highlight; }

 private:
  QRect area() const;
  QRect reach() const override { return area(); }
  bool worthDrawing() const override;
  void draw(QPainter& painter, bool committing) const override;
  void shapeChanged() override;

  QImage m_preview;
};

}  // namespace pictoly
