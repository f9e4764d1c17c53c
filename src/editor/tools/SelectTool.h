#pragma once

#include "editor/tools/SelectionFrame.h"
#include "editor/tools/StrokeTool.h"

#include <optional>

namespace pictoly {

// The selection rubber band: a left press outside a shown frame starts a new frame of the chosen
// shape, the drag spans it between the press point and the pointer, and the release clips it to the
// image. A click leaves no selection. The frame lives while the tool is current.
class SelectTool final : public StrokeTool {
 public:
  explicit SelectTool(ToolContext& context) : StrokeTool(context) {}

  ToolCursor cursor() const override;
  void paintPreview(QPainter& painter, const QRect& exposed) const override;

  // The frame shown (IsSel): while a band is drawn, as soon as it has a size; after the release, the
  // clipped frame.
  std::optional<SelectionFrame> frame() const;
  bool drawingFrame() const { return strokeActive() && m_drawing; }
  void clearFrame();

 private:
  bool accepts(QPoint at, Qt::MouseButton button) const override;
  void begin(QPoint at) override;
  void extend(QPoint from, QPoint to) override;
  void finish(QPoint at) override;
  void hover(QPoint at) override { m_pointer = at; }
  void setFrame(const std::optional<SelectionFrame>& frame);
  QPoint clampedToImage(QPoint at) const;

  std::optional<SelectionFrame> m_frame;
  QPoint m_anchor;
  QPoint m_pointer{-1, -1};
  bool m_drawing = false;
};

}  // namespace pictoly
