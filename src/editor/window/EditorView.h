#pragma once

#include "editor/EditorViewport.h"
#include "editor/tools/EditorTool.h"
#include "editor/tools/ToolCanvas.h"

#include <QWidget>
#include <memory>
#include <optional>

class QScrollBar;
class QTimer;

namespace pictoly {

class EditorCanvas;
class EditorDocument;
class EditorTool;

// The canvas area: the canvas with the current tool's live preview over the image, and the two scroll
// bars. The mouse goes to the current tool in image pixels. It is the tools' way into the document:
// they commit through it, and only the areas that changed are painted again.
class EditorView final : public QWidget {
  Q_OBJECT
 public:
  EditorView(EditorDocument& document, QWidget* parent = nullptr);
  ~EditorView() override;

  void setTool(EditorTool* tool);
  void setGrid(bool on);
  EditorViewport& viewport() { return m_viewport; }
  const EditorViewport& viewport() const { return m_viewport; }

  // The key and wheel scrolling of the window.
  void scrollByKey(ScrollKey key);
  void zoomIn();
  void zoomOut();

  // The pointer over the visible image, in image pixels; nothing when it is elsewhere.
  std::optional<QPoint> pointerOnImage() const { return m_pointer; }

  // What the tools draw through.
  ToolCanvas& toolCanvas();
  // How often a stroke held beyond the visible image scrolls on while the pointer rests.
  static constexpr int kAutoScrollMs = 10;

  // Repaints the canvas pixels that show `imageRect`.
  void repaintImageArea(const QRect& imageRect);
  // Moves the view by `delta` image pixels, within its limits.
  void scrollImageBy(QPoint delta);
  // Both scroll values to 0.
  void scrollToOrigin();

 signals:
  void zoomChanged(int percent);
  void pointerMoved();
  // A mouse button went down or up over the canvas: a drag may have started or ended.
  void strokeChanged();
  // The selection's pop-up menu is wanted at `globalPos`.
  void selectionMenuRequested(QPoint globalPos);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  class Canvas;
  void showViewport();
  QPoint toImage(QPointF canvasPoint) const;
  void trackPointer(QPointF canvasPoint);
  // Scrolls after a stroke's pointer beyond the visible image, and feeds the tool the pointer's new
  // image pixel; the timer repeats it while the pointer rests there.
  void autoScrollStep();
  // The pointer the tool wants now; set only when it changes.
  void showToolCursor();

  EditorDocument& m_document;
  EditorViewport m_viewport;
  EditorCanvas* m_canvasWidget = nullptr;
  EditorTool* m_tool = nullptr;
  QScrollBar* m_hBar = nullptr;
  QScrollBar* m_vBar = nullptr;
  QWidget* m_corner = nullptr;
  bool m_syncingBars = false;
  std::optional<QPoint> m_pointer;
  QPointF m_strokePointer;
  QTimer* m_autoScroll = nullptr;
  std::optional<ToolCursor> m_cursor;
  QRect m_frameArea;
  std::unique_ptr<Canvas> m_canvas;
};

}  // namespace pictoly
