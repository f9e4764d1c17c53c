/*
 * Runs the text tool: a left drag draws a band that becomes a text box (a click gives a
 * default-size box), the box is moved or resized through FrameDrag, and commitBox paints the
 * laid-out text into the image as one commit. The box is mirrored in the canvas selection, and
 * hasBox also needs that selection, so a frame the document drops takes the box with it at the
 * next press. Layout is cached by text, width, font and alignment.
 */
#include "editor/tools/TextTool.h"

#include "editor/text/TextBoxPainting.h"
#include "editor/tools/BgrColor.h"
#include "editor/tools/FrameHandles.h"
#include "editor/tools/TextEditing.h"
#include "editor/tools/ToolCanvas.h"
#include "editor/tools/ToolOptions.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace pictoly {

namespace {

// The frame's outline reaches one pixel beyond it.
QRect outlineArea(const QRect& frame) {
  return frame.adjusted(-1, -1, 2, 2);
}

QRect spanOf(QPoint a, QPoint b) {
  // Width and height are the plain differences: from (3, 3) to (3, 9) gives a rectangle 0 wide and
  // 6 tall.
  return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
}

}  // namespace

TextTool::TextTool(ToolContext& context) : StrokeTool(context) {
  // Tied to m_listener, the connections end with the tool; colour and text background changes
  // repaint the box.
  QObject::connect(&context.options, &ToolOptions::colorsChanged, &m_listener, [this] { repaintBox(); });
  QObject::connect(&context.options, &ToolOptions::styleChanged, &m_listener, [this](StyleChoice choice) {
    if (choice == StyleChoice::TextBackground) repaintBox();
  });
}

// A box left behind by a change of tool takes its dialog with it. The box is gone first, so what the
// dialog's closing calls back finds nothing to do.
TextTool::~TextTool() {
  if (std::exchange(m_hasBox, false)) closeDialog();
}

bool TextTool::hasBox() const {
  // The selection can be cleared by the document while m_hasBox is still set, so both must hold.
  return m_hasBox && m_context.canvas.selection().has_value();
}

TextStyle TextTool::style() const {
  const ToolOptions& options = m_context.options;
  TextStyle base;
  base.textColor = bgrToColor(options.foreColor());
  base.backColor = bgrToColor(options.backColor());
  base.opaqueBackground = options.style(StyleChoice::TextBackground) == 1;
  return readTextStyle(options.settings(), base);
}

const TextBoxLayout& TextTool::layout(const TextStyle& style) const {
  const QFont font = textFont(style);
  const int width = m_box.width();
  // Any change of text, width, alignment or font rebuilds the cached layout.
  if (!m_layout || m_layout->width != width || m_layout->align != style.align || m_layout->raw != m_rawText ||
      m_layout->font != font) {
    m_layout.reset();
    m_layout.emplace(
        LayoutCache{m_rawText, width, font, style.align, TextBoxLayout(m_rawText, font, width, style.align)});
  }
  return m_layout->layout;
}

QString TextTool::laidOutText() const {
  return joinedLines(layout(style()).lines());
}

void TextTool::setRawText(const QString& text) {
  if (text == m_rawText) return;
  m_rawText = text;
  repaintBox();
}

void TextTool::textSettingsChanged() {
  repaintBox();
}

void TextTool::dialogClosed() {
  // A box closed with no text is removed without making a history state.
  if (hasBox() && m_rawText.isEmpty()) removeBox();
}

QRect TextTool::paintedArea(const QRect& box) const {
  // An empty box paints nothing; otherwise both the outline and the text's area are repainted.
  if (box.isEmpty()) return {};
  return outlineArea(box) | textBoxArea(box, style());
}

void TextTool::repaintBox() const {
  if (m_hasBox) m_context.canvas.update(paintedArea(m_box));
}

void TextTool::openDialog() {
  if (m_context.textEditing) m_context.textEditing->openTextDialog();
}

void TextTool::closeDialog() {
  if (m_context.textEditing) m_context.textEditing->closeTextDialog();
}

bool TextTool::handlesShown() const {
  return hasBox() && m_drag == Drag::None;
}

ToolCursor TextTool::cursor() const {
  if (m_drag == Drag::Frame) return m_frameDrag.dragCursor();
  if (handlesShown()) return FrameDrag::hoverCursor(m_box, m_pointer, true, ToolCursor::Text);
  return ToolCursor::Text;
}

bool TextTool::accepts(QPoint, Qt::MouseButton button) const {
  return button == Qt::LeftButton || button == Qt::RightButton;
}

void TextTool::begin(QPoint at) {
  m_pointer = at;
  // A box whose frame the document dropped is discarded before the press is handled.
  if (m_hasBox && !hasBox()) removeBox();  // the document dropped the frame (undo, a new image)
  if (!leftButton()) {
    // The right button only marks a menu drag; the menu opens at the release.
    m_drag = Drag::Menu;
    return;
  }
  if (hasBox()) {
    if (m_frameDrag.press(m_box, at)) {
      m_drag = Drag::Frame;
      repaintBox();  // the handles go
      return;
    }
    // A left press outside the box renders its text, then starts a new band.
    commitBox();
  } else {
    closeDialog();
  }
  m_drag = Drag::Band;
  const QSize size = m_context.canvas.image().size();
  // The anchor is clamped only at the right and bottom: a press at (900, 20) on an 800-wide image
  // anchors at (800, 20).
  m_anchor = QPoint(std::min(at.x(), size.width()), std::min(at.y(), size.height()));
  m_band.reset();
}

void TextTool::extend(QPoint, QPoint to) {
  m_pointer = to;
  switch (m_drag) {
    case Drag::Band: {
      // The old band's outline is kept so the repaint covers both the old and the new band.
      const QRect before = m_band ? outlineArea(*m_band) : QRect();
      m_band.reset();
      const QRect span = spanOf(m_anchor, to);
      // A band drawn from beside the image shows while it overlaps the image; one pixel wide counts.
      if (to != m_anchor && span.adjusted(0, 0, 1, 1).intersects(m_context.canvas.image().rect())) m_band = span;
      m_context.canvas.setSelection(m_band ? std::optional(SelectionFrame{*m_band, FrameShape::Rect}) : std::nullopt);
      m_context.canvas.update(before | (m_band ? outlineArea(*m_band) : QRect()));
      return;
    }
    case Drag::Frame:
      showBox(m_frameDrag.follow(to, m_box.size(), m_context.canvas.image().size()));
      return;
    case Drag::None:
    case Drag::Menu:
      return;
  }
}

void TextTool::finish(QPoint at) {
  // The drag is cleared first, so the commit and menu below run with no drag in progress and the
  // handles show again.
  const Drag drag = std::exchange(m_drag, Drag::None);
  m_frameDrag.end();
  switch (drag) {
    case Drag::Menu:
      // Released beside the box: the box goes (its text rendered) before the menu opens.
      if (hasBox() && !m_box.contains(at)) commitBox();
      if (m_context.textEditing) m_context.textEditing->showTextMenu();
      return;
    case Drag::Band:
      finishBand(at);
      return;
    case Drag::Frame: {
      // A box dragged wholly off the image is committed; otherwise it is clipped to the image.
      const QRect clipped = m_box & m_context.canvas.image().rect();
      if (clipped.isEmpty()) {
        commitBox();
      } else {
        showBox(clipped);  // the handles come back
      }
      return;
    }
    case Drag::None:
      return;
  }
}

void TextTool::finishBand(QPoint at) {
  // A drag that never showed a band and ended away from the press gives no box.
  const std::optional<QRect> band = std::exchange(m_band, std::nullopt);
  QRect box;
  if (band) {
    box = *band;
  } else if (at == pressPoint()) {
    box = QRect(m_anchor, kDefaultBoxSize);
  }
  // A default box at the clamped anchor past the image's edge clips to nothing and makes no box.
  box &= m_context.canvas.image().rect();
  if (box.isEmpty()) {
    m_context.canvas.setSelection(std::nullopt);
    if (band) m_context.canvas.update(outlineArea(*band));
    return;
  }
  m_hasBox = true;
  showBox(box);
  openDialog();
}

void TextTool::showBox(const QRect& box) {
  const QRect before = paintedArea(m_box);
  m_box = box;
  // hasBox relies on this selection.
  m_context.canvas.setSelection(SelectionFrame{m_box, FrameShape::Rect});
  m_context.canvas.update(before | paintedArea(m_box));
}

void TextTool::removeBox() {
  const QRect shown = paintedArea(m_box);
  m_hasBox = false;
  m_rawText.clear();
  m_drag = Drag::None;
  m_context.canvas.setSelection(std::nullopt);
  m_context.canvas.update(shown);
  // The dialog closes last, after m_hasBox is cleared, so dialogClosed finds no box.
  closeDialog();
}

void TextTool::commitBox() {
  if (!m_hasBox) return;
  const QString text = m_rawText;
  const QRect box = m_box;
  // Text, box and style are taken before removeBox clears them.
  const TextStyle shownStyle = style();
  // The text is laid out before the box goes, as it showed.
  QRect area;
  QImage patch;
  if (!text.isEmpty()) {
    const TextBoxLayout& laidOut = layout(shownStyle);
    // Only the part of the text's area on the image is copied and painted; the translation puts
    // image coordinates into the patch.
    area = textBoxArea(box, shownStyle) & m_context.canvas.image().rect();
    patch = m_context.canvas.image().copy(area);
    QPainter painter(&patch);
    painter.translate(-area.topLeft());
    paintTextBox(painter, box, laidOut, shownStyle);
  }
  removeBox();
  // An empty box is removed without a history state.
  if (text.isEmpty()) return;
  m_context.canvas.commit(area, patch);
  // Only a rendered text joins the used texts.
  if (m_context.textEditing) m_context.textEditing->textCommitted(text);
}

void TextTool::paintPreview(QPainter& painter, const QRect& exposed) const {
  if (m_drag == Drag::Band) {
    if (!m_band || !exposed.intersects(outlineArea(*m_band))) return;
    painter.save();
    painter.setClipRect(exposed);
    // The band being drawn: solid, inverting what lies under it, as the selection's.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(*m_band);
    painter.restore();
    return;
  }
  if (!hasBox()) return;
  const TextStyle shownStyle = style();
  // The text's area is tested as well as the outline, since textBoxArea can differ from the box.
  if (!exposed.intersects(outlineArea(m_box) | textBoxArea(m_box, shownStyle))) return;
  painter.save();
  painter.setClipRect(exposed);
  paintTextBox(painter, m_box, layout(shownStyle), shownStyle);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
  painter.drawRect(m_box);
  // The handles hide while the box is dragged.
  if (handlesShown()) paintFrameHandles(painter, m_box);
  painter.restore();
}

}  // namespace pictoly
