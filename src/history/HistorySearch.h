#pragma once

#include <QString>
#include <QStringList>

namespace pictoly {

// Find-next over the file-name column. Lives as long as the page; a filter change calls
// resetPosition(), a new term resets position and count by itself.
class HistorySearch {
 public:
  enum class Outcome {
    Nothing,    // the box held only blanks
    EmptyTerm,  // the box held the placeholder: show message(), focus the box
    Found,      // select and scroll to row(), focus the list
    Finished,   // walked past the last row: show message(); the next search starts at the top
  };

  struct Step {
    Outcome outcome = Outcome::Nothing;
    int row = -1;     // 0-based row of the match (Found)
    QString message;  // information text, title messageTitle() (EmptyTerm, Finished)
  };

  // `boxText` is the search box's text as typed (blanks are trimmed here); `fileNames` the shown rows
  // top to bottom.
  Step findNext(const QString& boxText, const QStringList& fileNames);

  void resetPosition() { m_position = 0; }

  int position() const { return m_position; }  // 1-based row of the last match, 0 = none
  int matchCount() const { return m_count; }

  static QString placeholder();   // "输入搜索词"
  static QString messageTitle();  // "提示"
  static QString emptyTermMessage();
  static QString finishedMessage(bool anyFound);
  static QString buttonToolTip();  // "搜索当前捕捉历史列表"

 private:
  QString m_lastTerm;
  int m_position = 0;
  int m_count = 0;
};

}  // namespace pictoly
