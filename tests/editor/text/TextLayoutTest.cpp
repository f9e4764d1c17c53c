/*
 * Tests wrappedLines, joinedLines, TextBoxLayout and textTop, with line breaking checked against a
 * real QPlainTextEdit. editFieldLines sets up an edit with no frame, document margin or scroll
 * bars, so its viewport is exactly the given width, and it reads each visual line from every
 * block's QTextLayout. wrappedLines must give the same strings for several fonts, sizes and
 * widths.
 */
#include "editor/text/TextLayout.h"

#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace pictoly {
namespace {

// Trims only the end, because leading spaces are part of a line, as "  cd" shows below.
QString rightTrimmed(const QString& line) {
  qsizetype end = line.size();
  while (end > 0 && line[end - 1].isSpace()) --end;
  return line.left(end);
}

// The visual lines of a real QPlainTextEdit whose lines are `width` pixels wide, set up as the text
// dialog's field is, each without its trailing spaces.
QStringList editFieldLines(const QString& text, const QFont& font, int width) {
  QPlainTextEdit edit;
  edit.setFrameStyle(QFrame::NoFrame);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.document()->setDocumentMargin(0);
  edit.setFont(font);
  edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Uses the same wrap mode as textWrapOption so both sides may break at the same places.
  edit.setWordWrapMode(textWrapOption().wrapMode());
  edit.resize(width, 300);
  edit.show();
  edit.setPlainText(text);
  // If a frame or scroll bar took space, the edit would wrap at a narrower width than wrappedLines
  // is given.
  EXPECT_EQ(edit.viewport()->width(), width);
  QStringList lines;
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      // Each QTextLine covers a range of its block's text; the spaces a line keeps at its break
      // are trimmed to match wrappedLines.
      lines.append(rightTrimmed(block.text().mid(line.textStart(), line.textLength())));
    }
  }
  return lines;
}

// Mixes Chinese text without spaces, runs of spaces, a word longer than any line, an empty line, a
// line of only spaces and CRLF breaks.
QString longText() {
  QString text;
  for (int i = 0; i < 12; ++i)
    text += QStringLiteral("测试文字工具的自动换行 The quick brown fox jumps over   the lazy dog%1.  ").arg(i);
  text += QStringLiteral("\r\nSupercalifragilisticexpialidocious-and-a-word-longer-than-any-line\r\n\r\n  \r\n末行");
  return text;
}

struct WrapCase {
  const char* family;
  int pixelSize;
  bool bold;
  int width;
};

TEST(TextLayout, WrapsAtTheSamePlacesAsTheEditField) {
  const WrapCase cases[] = {{"宋体", 16, false, 213},
                            {"宋体", 14, true, 97},
                            {"DejaVu Sans", 24, false, 300},
                            {"黑体", 32, false, 1000},
                            {"DejaVu Serif", 13, true, 41}};
  const QString text = longText();
  // The dialog's font at the default settings, in a box of the default size.
  TextStyle dialogStyle;
  // The default dialog font at the default box width of 213, then a 10.5-point italic at 150.
  EXPECT_EQ(wrappedLines(text, textFont(dialogStyle), 213), editFieldLines(text, textFont(dialogStyle), 213));
  dialogStyle.pointSize = 10.5;
  dialogStyle.italic = true;
  EXPECT_EQ(wrappedLines(text, textFont(dialogStyle), 150), editFieldLines(text, textFont(dialogStyle), 150));
  for (const WrapCase& c : cases) {
    QFont font(QString::fromUtf8(c.family));
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    const QStringList lines = wrappedLines(text, font, c.width);
    EXPECT_EQ(lines, editFieldLines(text, font, c.width)) << c.family << " " << c.pixelSize << "px in " << c.width;
    // The text holds 12 sentences, so more than 12 lines shows that wrapping actually happened.
    EXPECT_GT(lines.size(), 12) << "the text wraps";
  }
}

TEST(TextLayout, LinesLoseTrailingSpacesAndBlankLinesAreEmpty) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(16);
  // CRLF, a lone LF and a lone CR each end a line. Trailing spaces go, a line of only spaces
  // becomes empty and leading spaces stay. joinedLines puts the lines back together with CRLF.
  const QStringList lines = wrappedLines(QStringLiteral("ab   \r\n   \r\n\r\n  cd\nef \rgh"), font, 500);
  EXPECT_EQ(lines, (QStringList{"ab", "", "", "  cd", "ef", "gh"}));
  EXPECT_EQ(joinedLines(lines), QStringLiteral("ab\r\n\r\n\r\n  cd\r\nef\r\ngh"));
}

TEST(TextLayout, AWrappedLineEndsWithoutTheSpaceItBrokeAt) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(16);
  const QString word = QStringLiteral("word");
  // The width fits "word word" plus 2 pixels, so the break falls inside the four-space run and the
  // first line drops those spaces.
  const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("word word")) + 2;
  const QStringList lines = wrappedLines(QStringLiteral("word word    word"), font, width);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("word word"));
  EXPECT_EQ(lines[1], word);
}

TEST(TextLayout, HeightCountsEveryLineAndEmptyTextHasOne) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(20);
  const TextBoxLayout one(QStringLiteral("x"), font, 200, TextAlign::Left);
  const TextBoxLayout three(QStringLiteral("x\r\n\r\nx"), font, 200, TextAlign::Left);
  EXPECT_GE(one.height(), QFontMetricsF(font).height());
  // An empty middle line still counts as a full line, so the height is exactly three times one
  // line's; empty text gives one empty line.
  EXPECT_DOUBLE_EQ(three.height(), 3 * one.height());
  EXPECT_EQ(TextBoxLayout(QString(), font, 200, TextAlign::Left).lines(), QStringList{QString()});
}

struct TopCase {
  TextVAlign valign;
  qreal height;
  qreal top;
};

TEST(TextLayout, TopFollowsTheVerticalAlignmentUnlessTheTextIsTaller) {
  // Box top 20, height 50. Top gives 20; Bottom with height 30 gives 20+50-30 = 40; Middle with 30
  // gives 20+(50-30)/2 = 30; Middle with 21 gives 20+14.5 = 34.5, unrounded. Text taller than the
  // box, and Bottom with exactly 50, give 20.
  const QRect box(10, 20, 100, 50);
  const TopCase cases[] = {{TextVAlign::Top, 30, 20},    {TextVAlign::Bottom, 30, 40},  {TextVAlign::Middle, 30, 30},
                           {TextVAlign::Top, 80, 20},    {TextVAlign::Bottom, 80, 20},  {TextVAlign::Middle, 80, 20},
                           {TextVAlign::Bottom, 50, 20}, {TextVAlign::Middle, 21, 34.5}};
  for (const TopCase& c : cases)
    EXPECT_DOUBLE_EQ(textTop(box, c.height, c.valign), c.top) << static_cast<int>(c.valign) << " " << c.height;
}

}  // namespace
}  // namespace pictoly
