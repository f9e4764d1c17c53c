/*
 * Splits raw text into paragraphs and wraps each one with the shared wrap option into visual
 * lines. TextBoxLayout then shapes each finished line again on its own, places it by horizontal
 * alignment and stacks it under the previous one, summing their heights. draw replays the kept
 * layouts at one origin, and textTop picks that origin's vertical position from the summed height.
 */
#include "editor/text/TextLayout.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

namespace pictoly {

namespace {

QStringList paragraphsOf(const QString& raw) {
  // The pattern is static, so it is compiled once. CR LF is tried before LF and CR, so a Windows
  // break splits once instead of leaving an empty paragraph between CR and LF. Empty input yields
  // one empty paragraph.
  static const QRegularExpression kBreak(QStringLiteral("\r\n|\n|\r"));
  return raw.split(kBreak);
}

QString withoutTrailingSpaces(QStringView line) {
  // Scans back from the end, so a line of spaces only becomes empty.
  qsizetype end = line.size();
  while (end > 0 && line[end - 1].isSpace()) --end;
  return line.left(end).toString();
}

}  // namespace

QTextOption textWrapOption() {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

QStringList wrappedLines(const QString& raw, const QFont& font, int width) {
  QStringList lines;
  const QTextOption option = textWrapOption();
  for (const QString& paragraph : paragraphsOf(raw)) {
    // Each paragraph gets its own layout. Caching is off because only the line breaks are kept,
    // not the glyphs.
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    // createLine returns an invalid line once the paragraph's text is used up, which ends the
    // loop. Giving each line the full width is what makes the layout break it there.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      // textStart and textLength index into the paragraph, so the view slices it before trimming
      // and copying.
      lines.append(withoutTrailingSpaces(QStringView(paragraph).mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
  }
  return lines;
}

QString joinedLines(const QStringList& lines) {
  return lines.join(QStringLiteral("\r\n"));
}

TextBoxLayout::TextBoxLayout() = default;
TextBoxLayout::TextBoxLayout(TextBoxLayout&&) noexcept = default;
TextBoxLayout& TextBoxLayout::operator=(TextBoxLayout&&) noexcept = default;
TextBoxLayout::~TextBoxLayout() = default;

// The lines are wrapped first and then each is laid out alone with NoWrap, so it cannot be broken
// again. Caching is on because these layouts are kept for drawing. Example: width 100, natural
// width 61 and Centre give x = 19.5, floored to 19.
TextBoxLayout::TextBoxLayout(const QString& raw, const QFont& font, int width, TextAlign align)
    : m_lines(wrappedLines(raw, font, width)) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  m_shaped.reserve(static_cast<size_t>(m_lines.size()));
  for (const QString& text : m_lines) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(width);  // one line whatever its width: it is wrapped already
    const qreal natural = line.naturalTextWidth();
    qreal x = 0;
    // Left keeps x at 0. A line wider than the box gets a negative x for Right or Centre.
    if (align == TextAlign::Right) x = width - natural;
    if (align == TextAlign::Centre) x = (width - natural) / 2;
    // Whole pixels, so a text draws alike wherever the box stands.
    line.setPosition(QPointF(std::floor(x), m_height));
    // Each line's y is the running total of the heights before it, so the lines stack without gaps
    // and the final sum is the text's height.
    m_height += line.height();
    layout->endLayout();
    m_shaped.push_back(std::move(layout));
  }
}

void TextBoxLayout::draw(QPainter& painter, QPointF topLeft) const {
  // Each layout carries its own line position, so one origin places them all.
  for (const auto& layout : m_shaped) layout->draw(&painter, topLeft);
}

qreal textTop(const QRect& box, qreal textHeight, TextVAlign valign) {
  // Text taller than the box keeps its first line at the top, whatever the alignment. Example: box
  // top 10, height 50 and text height 30 give 20 for Middle and 30 for Bottom.
  if (textHeight > box.height()) return box.top();
  switch (valign) {
    case TextVAlign::Top:
      return box.top();
    case TextVAlign::Bottom:
      return box.top() + box.height() - textHeight;
    case TextVAlign::Middle:
      break;
  }
  return box.top() + (box.height() - textHeight) / 2;
}

}  // namespace pictoly
