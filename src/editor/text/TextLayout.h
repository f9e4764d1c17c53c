#pragma once

#include "editor/text/TextStyle.h"

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QTextOption>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace pictoly {

// The wrapping shared by the text box and the dialog's text field, so the box shows the lines the
// field shows: QTextOption::WrapAtWordBoundaryOrAnywhere (at a word boundary, inside a word only when
// the word alone is wider than the line). A QPlainTextEdit wraps the same with LineWrapMode
// WidgetWidth, wordWrapMode WrapAtWordBoundaryOrAnywhere and the font textFont(); its lines are its
// viewport's width less twice the document margin wide.
QTextOption textWrapOption();

// The raw text wrapped to `width` pixels, paragraph by paragraph (a paragraph ends at CR LF, LF or CR):
// its visual lines, each without its trailing spaces, a blank line empty.
QStringList wrappedLines(const QString& raw, const QFont& font, int width);

// The lines joined with CR LF: the text the box shows and the commit draws.
QString joinedLines(const QStringList& lines);

// The laid-out text of a box: its lines shaped in the font, each aligned within the box's width, one
// under the other from the top.
class TextBoxLayout {
 public:
  TextBoxLayout();
  TextBoxLayout(const QString& raw, const QFont& font, int width, TextAlign align);
  TextBoxLayout(TextBoxLayout&&) noexcept;
  TextBoxLayout& operator=(TextBoxLayout&&) noexcept;
  ~TextBoxLayout();

  const QStringList& lines() const { return m_lines; }
  // The height of all lines (h).
  qreal height() const { return m_height; }
  // Draws the lines, the first line's top at `topLeft` (the box's left edge); the painter's pen colours them.
  void draw(QPainter& painter, QPointF topLeft) const;

 private:
  QStringList m_lines;
  std::vector<std::unique_ptr<QTextLayout>> m_shaped;
  qreal m_height = 0;
};

// Where the text's first line starts in `box`: by the vertical alignment, or at the top when the text
// is taller than the box (it is cut at the box's bottom).
qreal textTop(const QRect& box, qreal textHeight, TextVAlign valign);

}  // namespace pictoly
