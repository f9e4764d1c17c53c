#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>
#include <functional>

class QPainter;

namespace pictoly {

class StampSource;
class TextEditing;
class TimerSource;
class ToolCanvas;
class ToolOptions;

// The pointer over the image: one of the 16 tool cursor icons, or a system pointer (the selection:
// the cross, the four-way sizing pointer over a frame).
enum class ToolCursor {
  // The sizing pointers of the frame handles.
  SystemSizeHorizontal = -6,
  SystemSizeVertical = -5,
  SystemSizeForwardDiagonal = -4,
  SystemSizeBackwardDiagonal = -3,
  SystemSizeAll = -2,
  SystemCross = -1,
  Pan = 0,
  PanDragging = 1,
  Selection = 2,
  Eraser = 3,
  Line = 4,
  Brush = 5,
  RoundRect = 6,
  Eyedropper = 7,
  Rect = 8,
  Oval = 9,
  Highlight = 10,
  Fill = 11,
  Spray = 12,
  Text = 13,
  Arrow = 14,
  Stamp = 15,
};
inline constexpr int kToolCursorCount = 16;

// What every tool works with. `random` gives uniform numbers in [0, 1) (the spray's scatter).
struct ToolContext {
  ToolCanvas& canvas;
  ToolOptions& options;
  TimerSource& timers;
  std::function<double()> random;
  // The stamp tool's pictures; none in a document without a stamp panel.
  StampSource* stamps = nullptr;
  // The text tool's dialog, menu and used texts; none in a document without them.
  TextEditing* textEditing = nullptr;
};

// One drawing tool: turns the mouse on the image (image pixels; the view maps the pointer and its
// scrolling) into a live preview and, at the end of a stroke, a change of the document.
class EditorTool {
 public:
  virtual ~EditorTool() = default;
  virtual void press(QPoint at, Qt::MouseButton button) = 0;
  // The pointer moved, with or without a button down.
  virtual void move(QPoint at) = 0;
  virtual void release(QPoint at, Qt::MouseButton button) = 0;
  // Paints the stroke's live preview within `exposed`; the painter maps image pixels.
  virtual void paintPreview(QPainter& painter, const QRect& exposed) const = 0;
  virtual ToolCursor cursor() const = 0;
  virtual bool strokeActive() const = 0;
  // What the tool keeps floating over the image (a pasted picture, a stamp): the document merges it
  // before any command on the whole image.
  virtual bool hasPendingObject() const { return false; }
  virtual void commitPendingObject() {}
  // What keeps the image's size from changing while it shows: the pending object, or a box that is not
  // pending yet (an empty text box).
  virtual bool hasFloatingObject() const { return hasPendingObject(); }
};

}  // namespace pictoly
