#pragma once

#include "editor/tools/FrameDrag.h"
#include "editor/tools/SelectionFrame.h"
#include "editor/tools/StrokeTool.h"

#include <QImage>
#include <optional>

namespace pictoly {

// The selection tool: a left press outside a shown frame starts a new frame of the chosen shape, the
// drag spans it between the press point and the pointer, and the release clips it to the image (a
// click leaves no selection). A press inside the frame moves it, one on a handle resizes it. A pasted
// picture floats in the frame until it is merged. The frame itself is the document's.
class SelectTool final : public StrokeTool {
 public:
  explicit SelectTool(ToolContext& context) : StrokeTool(context) {}

  ToolCursor cursor() const override;
  void paintPreview(QPainter& painter, const QRect& exposed) const override;
  bool hasPendingObject() const override { return pasteFloats(); }
  void commitPendingObject() override { finishPaste(); }

  // The frame shown (IsSel): while a band is drawn, as soon as it has a size and overlaps the image;
  // otherwise the document's.
  std::optional<SelectionFrame> frame() const;
  bool drawingFrame() const { return strokeActive() && m_drag == Drag::Band; }
  // A frame is drawn, moved or resized.
  bool dragging() const { return strokeActive() && m_drag != Drag::None; }
  void clearFrame();

  // `picture` floats at the image's top-left corner in a frame of its size; a transparent paste gives
  // it transparent pixels. It is merged by finishPaste, a press outside it or the next command.
  void startPaste(const QImage& picture);
  bool pasteFloats() const;
  // Merges the floating picture where it stands (one undo state) and removes the frame.
  void finishPaste();

 private:
  enum class Drag { None, Band, Frame, Menu };

  bool accepts(QPoint at, Qt::MouseButton button) const override;
  void begin(QPoint at) override;
  void extend(QPoint from, QPoint to) override;
  void finish(QPoint at) override;
  void hover(QPoint at) override { m_pointer = at; }
  void showFrame(const std::optional<SelectionFrame>& frame);
  void moveFrameTo(const QRect& rect);
  void repaintAround(const std::optional<SelectionFrame>& before, const std::optional<SelectionFrame>& after);
  bool handlesShown() const;
  QPoint clampedToImage(QPoint at) const;

  Drag m_drag = Drag::None;
  // The band being drawn (it may lie off the image, when it is not shown).
  std::optional<SelectionFrame> m_band;
  QPoint m_anchor;
  FrameDrag m_frameDrag;
  QPoint m_pointer{-1, -1};
  QImage m_paste;
};

}  // namespace pictoly
