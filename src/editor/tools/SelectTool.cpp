/*
 * Drives rectangle selection and floating pastes, reading and setting the canvas's selection. A
 * left press either grabs the current frame through FrameDrag or starts a band from the press
 * point, capped at the image's size; moves then resize the band or move the frame, and the release
 * cuts the frame to the image. A right press opens the selection menu at release. A pasted picture
 * floats in m_paste inside the selection until it is merged into the image as one commit, and each
 * change repaints the union of the old and new outline areas.
 */
#include "editor/tools/SelectTool.h"

#include "editor/tools/FrameHandles.h"
#include "editor/tools/ToolCanvas.h"
#include "editor/tools/ToolOptions.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace pictoly {

namespace {

// The band's outline reaches one pixel beyond the frame.
QRect paintedArea(const std::optional<SelectionFrame>& frame) {
  // The outline area grows by one pixel on the left and top and two on the right and bottom, so a
  // frame w pixels wide repaints w + 3 columns.
  return frame ? frame->rect.adjusted(-1, -1, 2, 2) : QRect();
}

}  // namespace

std::optional<SelectionFrame> SelectTool::frame() const {
  if (drawingFrame()) {
    // A band drawn from outside the image shows while it overlaps the image; one pixel wide counts.
    if (m_band && m_band->rect.adjusted(0, 0, 1, 1).intersects(m_context.canvas.image().rect())) return m_band;
    return std::nullopt;
  }
  return m_context.canvas.selection();
}

bool SelectTool::pasteFloats() const {
  // A paste floats only while there is a selection to hold it.
  return !m_paste.isNull() && m_context.canvas.selection().has_value();
}

bool SelectTool::handlesShown() const {
  // Handles hide during any drag and around a floating picture.
  return !dragging() && !pasteFloats() && m_context.canvas.selection().has_value();
}

ToolCursor SelectTool::cursor() const {
  // While a drag runs, the pointer depends only on that drag: frame drags show the sizing or move
  // pointer, and bands and menu presses show the cross.
  if (dragging()) return m_drag == Drag::Frame ? m_frameDrag.dragCursor() : ToolCursor::SystemCross;
  const std::optional<SelectionFrame> shown = frame();
  if (!shown) return ToolCursor::SystemCross;
  return FrameDrag::hoverCursor(shown->rect, m_pointer, handlesShown(), ToolCursor::SystemCross);
}

void SelectTool::clearFrame() {
  m_paste = QImage();
  showFrame(std::nullopt);
}

bool SelectTool::accepts(QPoint, Qt::MouseButton button) const {
  return button == Qt::LeftButton || button == Qt::RightButton;
}

QPoint SelectTool::clampedToImage(QPoint at) const {
  const QSize size = m_context.canvas.image().size();
  // Only the upper ends are capped, at the image's width and height, so a band can start one pixel
  // past the last one; negative coordinates stay as they are.
  return QPoint(std::min(at.x(), size.width()), std::min(at.y(), size.height()));
}

void SelectTool::begin(QPoint at) {
  // The other accepted button, the right one, only opens the menu at release.
  if (!leftButton()) {
    m_drag = Drag::Menu;
    return;
  }
  const std::optional<SelectionFrame> shown = frame();
  // A hit on the frame, or on one of its handles when they show, starts a move or a resize and
  // keeps the selection.
  if (shown && m_frameDrag.press(shown->rect, at, handlesShown())) {
    m_drag = Drag::Frame;
    repaintAround(shown, shown);  // the handles go
    return;
  }
  // Starting a new band first merges a floating picture into the image.
  if (pasteFloats()) finishPaste();
  m_drag = Drag::Band;
  m_anchor = clampedToImage(at);
  // The old band and the selection are removed before a new band is drawn.
  m_band.reset();
  showFrame(std::nullopt);
}

void SelectTool::extend(QPoint, QPoint to) {
  m_pointer = to;
  const std::optional<SelectionFrame> shown = frame();
  switch (m_drag) {
    case Drag::Band: {
      const std::optional<SelectionFrame> before = frame();
      // Back at the anchor there is no band, so the selection clears.
      if (to == m_anchor) {
        m_band.reset();
      } else {
        const QRect span(std::min(m_anchor.x(), to.x()), std::min(m_anchor.y(), to.y()),
                         std::abs(to.x() - m_anchor.x()), std::abs(to.y() - m_anchor.y()));
        // The band takes the selection shape chosen in the options.
        m_band = SelectionFrame{span, frameShapeOf(m_context.options.style(StyleChoice::SelectionShape))};
      }
      const std::optional<SelectionFrame> after = frame();
      // The band is written to the canvas selection on every move, and finish reads it back from
      // there.
      if (after) {
        m_context.canvas.setSelection(after);
      } else {
        m_context.canvas.setSelection(std::nullopt);
      }
      repaintAround(before, after);
      return;
    }
    case Drag::Frame:
      // A floating picture goes wherever the pointer takes it; a plain frame keeps its grab point in.
      if (shown)
        moveFrameTo(
            m_frameDrag.follow(to, shown->rect.size(), pasteFloats() ? QSize() : m_context.canvas.image().size()));
      return;
    case Drag::None:
    case Drag::Menu:
      return;
  }
}

void SelectTool::finish(QPoint at) {
  // The drag kind is read and cleared in one step, and the frame drag ends with it.
  const Drag drag = std::exchange(m_drag, Drag::None);
  m_frameDrag.end();
  if (drag == Drag::Menu) {
    // Outside the frame the menu opens too, with the frame gone (a floating picture merged).
    const std::optional<SelectionFrame> shown = frame();
    if (shown && !shown->rect.contains(at)) {
      if (pasteFloats()) finishPaste();
      showFrame(std::nullopt);
    }
    m_context.canvas.showSelectionMenu();
    return;
  }
  if (drag == Drag::Band) {
    // The band itself is dropped; its rectangle remains as the canvas selection.
    m_band.reset();
  }
  std::optional<SelectionFrame> shown = m_context.canvas.selection();
  if (!shown) {
    showFrame(std::nullopt);
    return;
  }
  // A floating picture keeps its size; any other frame is cut to the image.
  if (!pasteFloats()) {
    // A band from (-5,-5) spanning 15x15 keeps (0,0) to (9,9); a band wholly outside the image
    // becomes empty, and no selection remains.
    shown->rect &= m_context.canvas.image().rect();
    if (shown->rect.isEmpty()) shown.reset();
  }
  showFrame(shown);
}

void SelectTool::showFrame(const std::optional<SelectionFrame>& shown) {
  const std::optional<SelectionFrame> before = m_context.canvas.selection();
  m_context.canvas.setSelection(shown);
  repaintAround(before, shown);
}

void SelectTool::moveFrameTo(const QRect& rect) {
  std::optional<SelectionFrame> moved = m_context.canvas.selection();
  // With no selection, or with the same rectangle, there is nothing to change or repaint.
  if (!moved || moved->rect == rect) return;
  moved->rect = rect;
  showFrame(moved);
}

void SelectTool::repaintAround(const std::optional<SelectionFrame>& before,
                               const std::optional<SelectionFrame>& after) {
  // The area covers both outlines, so the old one is erased and the new one drawn.
  const QRect area = paintedArea(before) | paintedArea(after);
  if (!area.isEmpty()) m_context.canvas.update(area);
}

void SelectTool::startPaste(const QImage& picture) {
  if (picture.isNull()) return;
  m_paste = picture;
  // The picture floats at the image's top-left corner, inside a plain rectangle of its own size.
  showFrame(SelectionFrame{QRect(QPoint(0, 0), picture.size()), FrameShape::Rect});
}

void SelectTool::finishPaste() {
  const std::optional<SelectionFrame> shown = m_context.canvas.selection();
  // m_paste is emptied first, so pasteFloats() is false from here on, even on an early return.
  const QImage picture = std::exchange(m_paste, QImage());
  if (picture.isNull() || !shown) return;
  const QImage& image = m_context.canvas.image();
  // Only the part over the image is committed; the picture is drawn at its offset inside that
  // patch, so a frame at (-10,0) that is 50 wide commits (0,0) to (39,…) with the picture drawn at
  // x = -10.
  const QRect area = shown->rect & image.rect();
  QImage patch = image.copy(area);
  // A picture wholly outside the image gives a null patch, and nothing is drawn into it.
  if (!patch.isNull()) {
    QPainter painter(&patch);
    painter.drawImage(shown->rect.topLeft() - area.topLeft(), picture);
  }
  showFrame(std::nullopt);
  m_context.canvas.commit(area, patch);
}

void SelectTool::paintPreview(QPainter& painter, const QRect& exposed) const {
  const std::optional<SelectionFrame> shown = frame();
  // There is nothing to draw when no frame shows or the exposed area misses its outline.
  if (!shown || !exposed.intersects(paintedArea(shown))) return;
  painter.save();
  painter.setClipRect(exposed);
  const QRect& r = shown->rect;
  if (pasteFloats()) {
    // A floating picture is drawn at full size at the frame's corner; the clip keeps the drawing
    // to the exposed area.
    painter.drawImage(r.topLeft(), m_paste);
    // The outline hides while the picture moves.
    if (m_frameDrag.kind() != FrameDrag::Kind::Move) {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawRect(r);
    }
    painter.restore();
    return;
  }
  painter.setBrush(Qt::NoBrush);
  if (drawingFrame()) {
    // The band being drawn: solid, inverting what lies under it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
  } else {
    // A settled frame gets a dotted navy outline.
    painter.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
  }
  switch (shown->shape) {
    case FrameShape::Rect:
      painter.drawRect(r);
      break;
    case FrameShape::Ellipse:
      painter.drawEllipse(r);
      break;
    case FrameShape::RoundRect:
      painter.drawRoundedRect(r, kRoundCornerRadius, kRoundCornerRadius);
      break;
  }
  if (handlesShown()) {
    // The composition mode is reset so the handles draw in plain black and white, even if the XOR
    // mode was set above.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintFrameHandles(painter, r);
  }
  painter.restore();
}

}  // namespace pictoly
