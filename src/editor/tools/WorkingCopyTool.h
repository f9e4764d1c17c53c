#pragma once

#include "editor/tools/StrokeTool.h"

#include <QImage>

namespace pictoly {

// A tool that paints each step of a stroke at once into a copy of the image taken at the press; the
// view shows the copy, and the release hands the changed area to the document (one undo state even
// for a plain click).
class WorkingCopyTool : public StrokeTool {
 public:
  void paintPreview(QPainter& painter, const QRect& exposed) const override;

 protected:
  using StrokeTool::StrokeTool;

  void begin(QPoint at) final;
  void finish(QPoint at) final;
  virtual void beginOnCopy(QPoint at) = 0;
  virtual void finishOnCopy() {}

  QImage& copy() { return m_copy; }
  // Pixels within `area` changed: they go to the document at the release, and are repainted now.
  void touched(const QRect& area);

 private:
  QImage m_copy;
  QRect m_changed;
};

// The eraser and the round brush: a round pen of the tool's width along the pointer's path.
class RoundPenTool : public WorkingCopyTool {
 protected:
  using WorkingCopyTool::WorkingCopyTool;
  void paintDot(QPoint at, const QColor& ink, int diameter);
  void paintSegment(QPoint from, QPoint to, const QColor& ink, int diameter);
};

}  // namespace pictoly
