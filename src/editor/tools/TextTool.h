#pragma once

#include "editor/tools/StrokeTool.h"

#include <QRect>
#include <QString>

namespace pictoly {

// Tool 12: a text box dragged or clicked on the image, its text laid out live in the box with the
// text settings, rendered into the image as one history state when committed.
class TextTool final : public StrokeTool {
 public:
  explicit TextTool(ToolContext& context) : StrokeTool(context) {}
  ToolCursor cursor() const override { return ToolCursor::Text; }

  // A box exists (it may hold no text yet).
  bool hasBox() const { return m_hasBox; }
  // The box in image pixels.
  QRect box() const { return m_box; }
  // The text as typed, line breaks "\r\n".
  QString rawText() const { return m_rawText; }
  // The dialog's text field changed: the box shows it at once.
  void setRawText(const QString& text) { m_rawText = text; }
  // A text setting (font, size, styles, alignment, shadow, background) changed: lay out again.
  void textSettingsChanged() {}
  // The dialog closed: an empty box is removed without touching the image or the history.
  void dialogClosed() {}

 private:
  bool m_hasBox = false;
  QRect m_box;
  QString m_rawText;
};

}  // namespace pictoly
