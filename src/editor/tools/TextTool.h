#pragma once

#include "editor/text/TextLayout.h"
#include "editor/text/TextStyle.h"
#include "editor/tools/FrameDrag.h"
#include "editor/tools/SelectionFrame.h"
#include "editor/tools/StrokeTool.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>

namespace pictoly {

// Tool 12: a text box dragged or clicked on the image, its text laid out live in the box with the
// text settings, rendered into the image as one history state when committed. While the box shows it
// is the document's selection frame; it moves and resizes with the frame's rules and is clipped to the
// image after every drag.
class TextTool final : public StrokeTool {
 public:
  // A click without a drag makes a box of 3200 x 1600 twips.
  static constexpr QSize kDefaultBoxSize{213, 107};

  explicit TextTool(ToolContext& context);
  ~TextTool() override;
  ToolCursor cursor() const override;
  void paintPreview(QPainter& painter, const QRect& exposed) const override;
  // A box holding text waits to be rendered; an empty one changes nothing when it goes.
  bool hasPendingObject() const override { return hasBox() && !m_rawText.isEmpty(); }
  void commitPendingObject() override { commitBox(); }
  // Any box, empty or not, keeps the image's size from changing.
  bool hasFloatingObject() const override { return hasBox(); }

  // A box exists (it may hold no text yet). It goes with the document's frame (undo, a new image).
  bool hasBox() const;
  // The box in image pixels.
  QRect box() const { return m_box; }
  // The text as typed, line breaks "\r\n".
  QString rawText() const { return m_rawText; }
  // The dialog's text field changed: the box shows it at once.
  void setRawText(const QString& text);
  // A text setting (font, size, styles, alignment, shadow, background) changed: lay out again.
  void textSettingsChanged();
  // The dialog closed: an empty box is removed without touching the image or the history.
  void dialogClosed();

  // The laid-out text as the box shows it: the wrapped lines joined with CR LF.
  QString laidOutText() const;
  // Removes the box; its text, when there is any, is rendered into the image (one history state) and
  // handed to the used texts. The dialog closes.
  void commitBox();
  // The style the box is shown with: the text settings, the drawing colours and the background choice.
  TextStyle style() const;

 private:
  enum class Drag { None, Band, Frame, Menu };

  bool accepts(QPoint at, Qt::MouseButton button) const override;
  void begin(QPoint at) override;
  void extend(QPoint from, QPoint to) override;
  void finish(QPoint at) override;
  void hover(QPoint at) override { m_pointer = at; }
  void finishBand(QPoint at);
  void showBox(const QRect& box);
  void removeBox();
  void repaintBox() const;
  void openDialog();
  void closeDialog();
  bool handlesShown() const;
  QRect paintedArea(const QRect& box) const;
  const TextBoxLayout& layout(const TextStyle& style) const;

  bool m_hasBox = false;
  QRect m_box;
  QString m_rawText;
  Drag m_drag = Drag::None;
  std::optional<QRect> m_band;
  QPoint m_anchor;
  FrameDrag m_frameDrag;
  QPoint m_pointer{-1, -1};
  // Repaints the box when the colours or the background choice change.
  QObject m_listener;

  // The layout of the last paint, kept while the text, the box's width and the font stay.
  struct LayoutCache {
    QString raw;
    int width = -1;
    QFont font;
    TextAlign align = TextAlign::Centre;
    TextBoxLayout layout;
  };
  mutable std::optional<LayoutCache> m_layout;
};

}  // namespace pictoly
