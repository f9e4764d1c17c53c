#pragma once

#include "editor/tools/StrokeTool.h"

class QPainter;

namespace pictoly {

// A tool that shows the shape between the press point and the pointer as a live preview and draws it
// into the image only at the release, when it is large enough.
class PreviewTool : public StrokeTool {
 public:
  void paintPreview(QPainter& painter, const QRect& exposed) const override;

 protected:
  using StrokeTool::StrokeTool;

  // The rectangle spanned by the press point and `to`, whichever way the mouse went: width |dx|,
  // height |dy|.
  QRect spanTo(QPoint to) const;
  QPoint current() const { return lastPoint(); }

  // The pixels the shape may touch.
  virtual QRect reach() const = 0;
  // Whether the release draws the shape.
  virtual bool worthDrawing() const = 0;
  // Draws the shape; `committing` is false for the preview.
  virtual void draw(QPainter& painter, bool committing) const = 0;
  // The shape changed: called before the stroke's repaint.
  virtual void shapeChanged() {}

 private:
  void begin(QPoint at) final;
  void extend(QPoint from, QPoint to) final;
  void finish(QPoint at) final;

  QRect m_shown;
};

}  // namespace pictoly
