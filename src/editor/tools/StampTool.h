#pragma once

#include "editor/tools/FrameDrag.h"
#include "editor/tools/StrokeTool.h"

#include <QImage>

namespace pictoly {

// The stamp tool: a left press on the image places the chosen stamp at its natural size centred on the
// press point and goes on as a move; the floating stamp is moved from inside its frame and stretched
// with the eight handles (it always fills its frame, which is never clipped to the image). A press
// outside it, the right button released outside it, or a change of tool merges it: one history state,
// drawn scaled to its frame, transparent where the picture is; what lies beyond the image is lost.
class StampTool final : public StrokeTool {
 public:
  explicit StampTool(ToolContext& context) : StrokeTool(context) {}

  ToolCursor cursor() const override;
  void paintPreview(QPainter& painter, const QRect& exposed) const override;

  bool hasFloatingStamp() const { return m_floating; }
  // The floating stamp is the document's pending object while this tool is current.
  bool hasPendingObject() const override { return m_floating; }
  void commitPendingObject() override { finishStamp(); }
  // The floating stamp's frame in image pixels (it may reach beyond the image).
  QRect stampFrame() const { return m_frame; }
  // Merges the floating stamp into the image (nothing while none floats). With an empty stamp list
  // the stamp is dropped instead.
  void finishStamp();

 private:
  bool accepts(QPoint at, Qt::MouseButton button) const override;
  void begin(QPoint at) override;
  void extend(QPoint from, QPoint to) override;
  void finish(QPoint at) override;
  void hover(QPoint at) override { m_pointer = at; }
  void place(QPoint at);
  void setFrame(const QRect& frame);

  QImage m_picture;
  QRect m_frame;
  bool m_floating = false;
  FrameDrag m_drag;
  QPoint m_pointer{-1, -1};
};

}  // namespace pictoly
