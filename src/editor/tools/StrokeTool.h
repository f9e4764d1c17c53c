#pragma once

#include "editor/tools/EditorTool.h"

#include <QColor>

namespace pictoly {

// The bookkeeping every tool shares: a stroke starts with a press, follows the pointer and ends with
// the release of the same button; a second button pressed meanwhile is ignored.
class StrokeTool : public EditorTool {
 public:
  void press(QPoint at, Qt::MouseButton button) final;
  void move(QPoint at) final;
  void release(QPoint at, Qt::MouseButton button) final;
  void paintPreview(QPainter& painter, const QRect& exposed) const override;
  bool strokeActive() const final { return m_active; }

 protected:
  explicit StrokeTool(ToolContext& context) : m_context(context) {}

  // Whether a press of `button` at `at` starts a stroke.
  virtual bool accepts(QPoint at, Qt::MouseButton button) const;
  virtual void begin(QPoint at);
  virtual void extend(QPoint from, QPoint to);
  virtual void finish(QPoint at);
  // The pointer moved with no stroke.
  virtual void hover(QPoint at);

  bool leftButton() const { return m_button == Qt::LeftButton; }
  QPoint pressPoint() const { return m_press; }
  QPoint lastPoint() const { return m_last; }
  // The ink of the stroke's button: the foreground colour for the left button when `foregroundOnLeft`,
  // otherwise the background colour, and the other way round for the right button.
  QColor strokeColor(bool foregroundOnLeft) const;

  ToolContext& m_context;

 private:
  bool m_active = false;
  Qt::MouseButton m_button = Qt::NoButton;
  QPoint m_press;
  QPoint m_last;
};

}  // namespace pictoly
