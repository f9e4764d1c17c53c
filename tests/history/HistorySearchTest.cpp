/*
 * Tests HistorySearch, which walks the visible row names for a term and keeps its position and
 * match count between calls. Each findNext returns a Step. The Step is Found with a row index, or
 * Finished with a message once the rows run out, or EmptyTerm or Nothing for placeholder or blank
 * input. After Finished, the next call starts again from the top.
 */
#include <gtest/gtest.h>

#include "history/HistorySearch.h"

namespace pictoly {
namespace {

using Outcome = HistorySearch::Outcome;

const QString kDone = QStringLiteral("紫晶鹿截屏 已完成对捕捉历史列表的搜索。");
// The not-found text is the done text plus one more sentence, so a run with no matches reports
// both.
const QString kNotFound = kDone + QStringLiteral("未找到搜索项。");

const QStringList kRows = {QStringLiteral("a.png"), QStringLiteral("b.jpg"), QStringLiteral("C.PNG"),
                           QStringLiteral("未保存截图_1.bmp")};

// The term is trimmed and matched without regard to case, so "  PNG " hits rows 0 (a.png) and 2
// (C.PNG). The third call passes the end and, having found matches, reports only the done text.
TEST(HistorySearchTest, WalksMatchesThenReportsAndStartsOver) {
  HistorySearch search;
  struct Expect {
    Outcome outcome;
    int row;
    QString message;
  };
  const Expect walk[] = {
      {Outcome::Found, 0, {}},
      {Outcome::Found, 2, {}},
      {Outcome::Finished, -1, kDone},
      {Outcome::Found, 0, {}},  // from the top again
  };
  for (const Expect& e : walk) {
    const HistorySearch::Step step = search.findNext(QStringLiteral("  PNG "), kRows);
    EXPECT_EQ(step.outcome, e.outcome);
    EXPECT_EQ(step.row, e.row);
    EXPECT_EQ(step.message, e.message);
  }
}

// With no match anywhere, the first call finishes at once and the position stays at 0.
TEST(HistorySearchTest, NoMatchReportsAtOnce) {
  HistorySearch search;
  const auto step = search.findNext(QStringLiteral("gif"), kRows);
  EXPECT_EQ(step.outcome, Outcome::Finished);
  EXPECT_EQ(step.message, kNotFound);
  EXPECT_EQ(search.position(), 0);
}

// Changing the term resets both position and count. The new term matches only row 3, so the count
// is 1 and the next call ends with the plain done text.
TEST(HistorySearchTest, ChineseTermAndNewTermStartsAtTheTop) {
  HistorySearch search;
  EXPECT_EQ(search.findNext(QStringLiteral("png"), kRows).row, 0);
  EXPECT_EQ(search.findNext(QStringLiteral("png"), kRows).row, 2);
  // A different term forgets position and count.
  EXPECT_EQ(search.findNext(QStringLiteral("未保存"), kRows).row, 3);
  EXPECT_EQ(search.matchCount(), 1);
  EXPECT_EQ(search.findNext(QStringLiteral("未保存"), kRows).message, kDone);
}

// The placeholder text counts as an empty term and returns a message for a box with its own title.
// Whitespace alone gives Nothing and no message.
TEST(HistorySearchTest, PlaceholderAndBlankBox) {
  HistorySearch search;
  const auto placeholder = search.findNext(QStringLiteral("输入搜索词"), kRows);
  EXPECT_EQ(placeholder.outcome, Outcome::EmptyTerm);
  EXPECT_EQ(placeholder.message, QStringLiteral("搜索词不能为空，请先输入搜索词！"));
  EXPECT_EQ(HistorySearch::messageTitle(), QStringLiteral("提示"));
  EXPECT_EQ(search.findNext(QStringLiteral("   "), kRows).outcome, Outcome::Nothing);
}

// After a match at row 2, the next start (3) is beyond a one-row list, so the search restarts at
// row 0. resetPosition restarts it as well.
TEST(HistorySearchTest, ShrunkListAndFilterChange) {
  HistorySearch search;
  EXPECT_EQ(search.findNext(QStringLiteral("png"), kRows).row, 0);
  EXPECT_EQ(search.findNext(QStringLiteral("png"), kRows).row, 2);
  // The list now holds fewer rows than the last match's position: start at the top.
  EXPECT_EQ(search.findNext(QStringLiteral("png"), {QStringLiteral("x.png")}).row, 0);
  search.resetPosition();
  EXPECT_EQ(search.findNext(QStringLiteral("png"), kRows).row, 0);
  // An empty list resets the count too, so it reports "not found".
  EXPECT_EQ(search.findNext(QStringLiteral("png"), {}).message, kNotFound);
}

}  // namespace
}  // namespace pictoly
