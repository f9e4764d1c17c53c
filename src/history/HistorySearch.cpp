/*
 * Steps a find-next search through the shown file names. Each call resumes one row below the last
 * match and counts the matches for the current term. After the last row it reports that the end
 * was reached and wraps to the top. The fixed captions of the search box and its messages are kept
 * here too.
 */
#include "history/HistorySearch.h"

#include <algorithm>

#include "history/HistoryFile.h"

namespace pictoly {

HistorySearch::Step HistorySearch::findNext(const QString& boxText, const QStringList& fileNames) {
  const QString term = historyfile::trimBlanks(boxText);
  if (term == placeholder()) return {Outcome::EmptyTerm, -1, emptyTermMessage()};
  if (term.isEmpty()) return {};
  // A changed term restarts at the top with a zero count, so matches of an earlier term do not
  // hide the "not found" text.
  if (term != m_lastTerm) {
    m_lastTerm = term;
    m_position = 0;
    m_count = 0;
  }
  const int rows = static_cast<int>(fileNames.size());
  // The list can shrink between calls; a position past its end restarts at the top.
  if (m_position > rows) m_position = 0;
  if (rows == 0) m_count = 0;
  // position is 1-based, so starting at position + 1 and reading row - 1 begins just below the
  // last match: position 3 reads index 3 first.
  for (int row = m_position + 1; row <= rows; ++row) {
    if (fileNames[row - 1].contains(term, Qt::CaseInsensitive)) {
      m_position = row;
      ++m_count;
      return {Outcome::Found, row - 1, {}};
    }
  }
  m_position = 0;
  return {Outcome::Finished, -1, finishedMessage(m_count > 0)};
}

QString HistorySearch::placeholder() {
  return QStringLiteral("输入搜索词");
}

QString HistorySearch::messageTitle() {
  return QStringLiteral("提示");
}

QString HistorySearch::emptyTermMessage() {
  return QStringLiteral("搜索词不能为空，请先输入搜索词！");
}

QString HistorySearch::finishedMessage(bool anyFound) {
  const QString done = QStringLiteral("紫晶鹿截屏 已完成对捕捉历史列表的搜索。");
  return anyFound ? done : done + QStringLiteral("未找到搜索项。");
}

QString HistorySearch::buttonToolTip() {
  return QStringLiteral("搜索当前捕捉历史列表");
}

}  // namespace pictoly
