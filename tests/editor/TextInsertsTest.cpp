/*
 * Checks the pure helpers behind the text tool's insert menu. It covers the four symbol groups
 * with their titles, sizes and grid widths, the nine date and time strings built from one moment,
 * and the leading space a date gets when the field already holds text. Only returned values are
 * compared, so no widgets or clocks are needed.
 */
#include "editor/TextInserts.h"

#include <gtest/gtest.h>

using namespace pictoly;
using namespace pictoly::textinserts;

namespace {

// Each group's character count is a whole multiple of its column count (100 = 10 × 10, 42 = 6 × 7,
// 36 = 6 × 6), so every grid row is full. The loop reads expected by the index of groups, so it
// assumes symbolGroups() returns no more groups than the table's four rows.
TEST(TextInserts, SymbolGroupsFillWholeColumns) {
  struct Expected {
    const char* title;
    qsizetype characters;
    int columns;
  } const expected[] = {
      {"数字编号(&S)", 100, 10}, {"常用符号(&F)", 42, 7}, {"数学运算符(&O)", 42, 7}, {"图形符号(&G)", 36, 6}};
  const auto& groups = symbolGroups();
  for (size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].title, QString::fromUtf8(expected[i].title));
    EXPECT_EQ(groups[i].characters.size(), expected[i].characters) << expected[i].title;
    EXPECT_EQ(groups[i].columns, expected[i].columns);
  }
  // Spot checks at the ends and at the disabled places.
  EXPECT_EQ(groups[0].characters.left(3), QStringLiteral("①㈠⒈"));
  // Index 69 of the first group and index 34 of the third hold a plain space; these are the places
  // the menu shows disabled.
  EXPECT_EQ(groups[0].characters.at(69), QLatin1Char(' '));
  EXPECT_EQ(groups[2].characters.at(34), QLatin1Char(' '));
  EXPECT_EQ(groups[3].characters.right(2), QStringLiteral("◥↙"));
}

TEST(TextInserts, DateAndTimeItemsByTheHour) {
  // 2026-03-01 is a Sunday.
  const QDate date(2026, 3, 1);
  // The time 9:05:07 shows that minutes and seconds are zero-padded while the hour is not.
  const QStringList items = dateTimeItems(QDateTime(date, QTime(9, 5, 7)));
  EXPECT_EQ(items, (QStringList{
                       QStringLiteral("2026-3-1"),
                       QStringLiteral("2026年3月1日"),
                       QStringLiteral("2026.3.1"),
                       QStringLiteral("2026 3 1"),
                       QStringLiteral("星期日 2026.3.1"),
                       QStringLiteral("星期日 2026 3 1"),
                       QStringLiteral("星期日 2026年3月1日"),
                       QStringLiteral("9:05:07"),
                       QStringLiteral("AM 9:05:07"),
                   }));
  struct Case {
    QTime time;
    const char* twelve;
  } const cases[] = {
      {QTime(0, 0, 0), "AM 12:00:00"},    {QTime(0, 59, 1), "AM 12:59:01"},  {QTime(11, 59, 59), "AM 11:59:59"},
      {QTime(12, 0, 0), "PM 12:00:00"},   {QTime(12, 30, 5), "PM 12:30:05"}, {QTime(13, 0, 0), "PM 1:00:00"},
      {QTime(23, 59, 59), "PM 11:59:59"},
  };
  // Item 8 is the twelve-hour form. Hour 0 shows as 12 with AM, hour 12 as 12 with PM, and hour 13
  // as 1 with PM.
  for (const Case& c : cases)
    EXPECT_EQ(dateTimeItems(QDateTime(date, c.time)).at(8), QLatin1String(c.twelve)) << c.twelve;
  // Weekdays from Monday.
  const char* const weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
  // March 2 to 8 2026 run from Monday to Sunday, so day 0 pairs with the first character of the
  // weekday table.
  for (int day = 0; day < 7; ++day)
    EXPECT_TRUE(dateTimeItems(QDateTime(QDate(2026, 3, 2 + day), QTime(8, 0)))
                    .at(4)
                    .startsWith(QStringLiteral("星期") + QString::fromUtf8(weekdays[day])));
}

// With true the date comes back unchanged. With false it gets one space in front, as for a field
// that already holds text.
TEST(TextInserts, DateGetsALeadingSpaceInANonEmptyField) {
  EXPECT_EQ(dateTimeInsertion(QStringLiteral("2026-3-1"), true), QStringLiteral("2026-3-1"));
  EXPECT_EQ(dateTimeInsertion(QStringLiteral("2026-3-1"), false), QStringLiteral(" 2026-3-1"));
}

}  // namespace
