/*
 * Checks the helpers that turn task records into text: the task kinds with their stored names and
 * icon numbers, the wording of schedules, capture targets and whole summary lines, the parsing of
 * capture parameters, the disabled mark and run stamp, the three default tasks, and how names with
 * line breaks are written to file. Every case compares exact strings or numbers, so any change of
 * wording in the helpers fails here. The tests take no widgets; clock readings are passed in
 * explicitly.
 */
#include <gtest/gtest.h>

#include "tasks/TaskRecord.h"

namespace pictoly::test {
namespace {

using namespace pictoly::tasks;

// Entry 0 of kindEntries is a prompt and the other ten are numbered kinds; storedKind drops the
// "N." prefix, and iconIndex maps the stored kind to an icon number.
TEST(TaskKindsTest, EntriesStoredKindsAndIcons) {
  struct Case {
    QString entry;
    QString kind;
    int icon;
  };
  const Case cases[] = {
      {QStringLiteral("1.自动截图"), QStringLiteral("自动截图"), 13},
      {QStringLiteral("2.程序/命令行"), QStringLiteral("程序/命令行"), 7},
      {QStringLiteral("3.播放WAV音频"), QStringLiteral("播放WAV音频"), 8},
      {QStringLiteral("4.访问网址"), QStringLiteral("访问网址"), 15},
      {QStringLiteral("5.运行屏保"), QStringLiteral("运行屏保"), 10},
      {QStringLiteral("6.关闭监视器"), QStringLiteral("关闭监视器"), 9},
      {QStringLiteral("7.系统待机"), QStringLiteral("系统待机"), 11},
      {QStringLiteral("8.关机"), QStringLiteral("关机"), 12},
      {QStringLiteral("9.重启计算机"), QStringLiteral("重启计算机"), 14},
      {QStringLiteral("10.计算机休眠"), QStringLiteral("计算机休眠"), 16},
  };
  // Eleven entries with the prompt first, so case i is checked against index i + 1.
  ASSERT_EQ(kindEntries().size(), 11);
  EXPECT_EQ(kindEntries()[0], QStringLiteral("<请选择一项任务>"));
  for (int i = 0; i < 10; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(kindEntries()[i + 1], c.entry);
    EXPECT_EQ(storedKind(c.entry), c.kind);
    EXPECT_EQ(iconIndex(c.kind), c.icon) << c.kind.toStdString();
  }
}

// iconIndex searches for words in a fixed order and the first hit wins, whatever their position in
// the text: "访问网址截图" gets 15, so the URL word is searched before the capture word, and "待机音频" gets
// 11, so the standby word is searched before the sound word. A kind with no known word, or an
// empty one, gets 0.
TEST(TaskKindsTest, IconByFirstMatchingWord) {
  const std::pair<QString, int> cases[] = {
      {QStringLiteral("重新启动"), 14},    // the legacy restart
      {QStringLiteral("截图后关机"), 13},  // "截图" is looked for before "关机"
      {QStringLiteral("访问网址截图"), 15}, {QStringLiteral("待机音频"), 11},
      {QStringLiteral("其他"), 0},          {QString(), 0},
  };
  for (const auto& [kind, icon] : cases) EXPECT_EQ(iconIndex(kind), icon) << kind.toStdString();
}

// describeSchedule(code, params, time, flag) covers code "0" daily, "1" weekly, "2" monthly on the
// params day, "3" once (the bare time), and "10" repeating, whose params are "count|unit" and
// whose time is "start|end|days". Any other code, including an empty one, gives an empty text.
TEST(DescribeScheduleTest, EveryScheduleType) {
  struct Case {
    const char* code;
    QString params;
    QString time;
    QString silent;
  };
  // Weekly params count 0 as 周一 up to 6 as 周日, while the day list of code "10" counts 1 to 7;
  // "1,3,5" is folded into "周一,三,五". With no third part, as in "8:00:00|21:59:59", all seven days
  // are listed.
  const Case cases[] = {
      {"0", {}, QStringLiteral("8:00:00"), QStringLiteral("每天 8:00:00")},
      {"1", QStringLiteral("0"), QStringLiteral("9:30:00"), QStringLiteral("每个 周一 的 9:30:00")},
      {"1", QStringLiteral("6"), QStringLiteral("23:59:59"), QStringLiteral("每个 周日 的 23:59:59")},
      {"2", QStringLiteral("28"), QStringLiteral("7:05:09"), QStringLiteral("每月 第28天 的 7:05:09")},
      {"3", {}, QStringLiteral("12:00:00"), QStringLiteral("12:00:00")},
      {"10", QStringLiteral("2|0"), QStringLiteral("9:00:00|18:00:00|1,3,5"),
       QStringLiteral("每隔 2分钟(周一,三,五 的 9:00:00-18:00:00)")},
      {"10", QStringLiteral("1|1"), QStringLiteral("8:00:00|21:59:59"),
       QStringLiteral("每隔 1小时(周一,二,三,四,五,六,日 的 8:00:00-21:59:59)")},
      {"10", QStringLiteral("3|1"), QStringLiteral("8:00:00|9:00:00|7"),
       QStringLiteral("每隔 3小时(周日 的 8:00:00-9:00:00)")},
      // A list that already names the weekdays is shown as it is; an empty one shows no days.
      {"10", QStringLiteral("5|0"), QStringLiteral("8:00:00|9:00:00|周一,二"),
       QStringLiteral("每隔 5分钟(周一,二 的 8:00:00-9:00:00)")},
      {"10", QStringLiteral("5|0"), QStringLiteral("8:00:00|9:00:00|"), QStringLiteral("每隔 5分钟(8:00:00-9:00:00)")},
      // An unknown unit is shown as stored.
      {"10", QStringLiteral("5|x"), QStringLiteral("8:00:00|9:00:00|2"),
       QStringLiteral("每隔 5x(周二 的 8:00:00-9:00:00)")},
      {"7", {}, QStringLiteral("8:00:00"), {}},
      {"", {}, QStringLiteral("8:00:00"), {}},
  };
  for (const Case& c : cases) {
    const QString code = QString::fromLatin1(c.code);
    EXPECT_EQ(describeSchedule(code, c.params, c.time, true), c.silent) << c.code << " " << c.time.toStdString();
    // With the flag false the text gains " 执行任务", but a case that describes nothing stays empty in
    // both forms; code "7", for example, gives an empty string both times.
    const QString loud = c.silent.isEmpty() && code != u"3" ? QString() : c.silent + QStringLiteral(" 执行任务");
    EXPECT_EQ(describeSchedule(code, c.params, c.time, false), loud) << c.code;
  }
}

// describeCaptureTarget(mode, where, monitors): in mode 0, "0" names the main window's screen and
// "99" names all screens joined. A number names a monitor: "2" with three monitors is shown, but
// "3" with one monitor gives nothing. Mode 2 shows a "x,y-x,y" region in brackets. Mode 1, an
// empty where, and "-5" (a dash only in front) give nothing.
TEST(DescribeCaptureTargetTest, ScreensAndRegions) {
  struct Case {
    int mode;
    QString where;
    int monitors;
    QString text;
  };
  const Case cases[] = {
      {0, QStringLiteral("0"), 2, QStringLiteral("(主窗口所在的显示器屏幕)")},
      {0, QStringLiteral("99"), 2, QStringLiteral("(全部显示器组成的一个屏幕)")},
      {0, QStringLiteral("2"), 3, QStringLiteral("(显示器2屏幕)")},
      {0, QStringLiteral("3"), 1, {}},
      {1, QStringLiteral("0"), 2, {}},
      {2, QStringLiteral("10,20-300,400"), 1, QStringLiteral("(10,20-300,400)")},
      {2, QStringLiteral("-5"), 1, {}},  // a "-" only in front is no region
      {2, {}, 2, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describeCaptureTarget(c.mode, c.where, c.monitors), c.text) << c.mode << c.where.toStdString();
  }
}

// parseCaptureParams reads seven "|" fields: mode, where, format, the cursor, sound and history
// flags as 0 or 1, and marks. A field that is not a number reads as 0, and a where that is neither
// a number nor a region ("y", "abc") comes back as "0".
TEST(CaptureParamsTest, ParsedWithNumbersDefaultingToZero) {
  struct Case {
    QString params;
    int mode;
    QString where;
    int format;
    bool cursor, sound, history;
    int marks;
  };
  const Case cases[] = {
      {QStringLiteral("0|0|3|0|1|1|0"), 0, QStringLiteral("0"), 3, false, true, true, 0},
      {QStringLiteral("2|10,20-300,400|4|1|0|1|7"), 2, QStringLiteral("10,20-300,400"), 4, true, false, true, 7},
      {QStringLiteral("0|99|1|1|1|0|5"), 0, QStringLiteral("99"), 1, true, true, false, 5},
      {QStringLiteral("x|y|z"), 0, QStringLiteral("0"), 0, false, false, false, 0},
      {QStringLiteral("1|abc|2|1|1|1|2"), 1, QStringLiteral("0"), 2, true, true, true, 2},
  };
  for (const Case& c : cases) {
    const CaptureParams p = parseCaptureParams(c.params);
    EXPECT_EQ(p.mode, c.mode);
    EXPECT_EQ(p.where, c.where);
    EXPECT_EQ(p.format, c.format);
    EXPECT_EQ(p.cursor, c.cursor);
    EXPECT_EQ(p.sound, c.sound);
    EXPECT_EQ(p.history, c.history);
    EXPECT_EQ(p.marks, c.marks) << c.params.toStdString();
  }
  // join() rebuilds the same seven-field string, so a record saved after parsing keeps its params
  // text.
  EXPECT_EQ(parseCaptureParams(QStringLiteral("2|1,2-3,4|3|0|1|1|0")).join(), QStringLiteral("2|1,2-3,4|3|0|1|1|0"));
  // With one monitor a task set to monitor 3 captures the main one.
  EXPECT_EQ(parseCaptureParams(QStringLiteral("0|3|3|0|1|1|0")).screen(1), 0);
  // With two monitors, screen() returns the stored 3 unchanged.
  EXPECT_EQ(parseCaptureParams(QStringLiteral("0|3|3|0|1|1|0")).screen(2), 3);
}

// summaryLine(record, description, monitors) joins the name, " - ", the given description as it is
// (even "D"), " 执行" and the kind. For the capture kind it appends the target in brackets: a mode 2
// region gives "指定区域(1,2-30,40)", and mode 0 with two monitors names the main window's screen. A
// disabled record is prefixed with 【未启用】.
TEST(SummaryLineTest, NameDescriptionKindAndTarget) {
  const TaskRecord capture{kCaptureKind,
                           QStringLiteral("2|1,2-30,40|3|0|1|1|0"),
                           QStringLiteral("0"),
                           {},
                           QStringLiteral("8:00:00"),
                           QStringLiteral("区域"),
                           true};
  EXPECT_EQ(summaryLine(capture, QStringLiteral("每天 8:00:00"), 1),
            QStringLiteral("区域 - 每天 8:00:00 执行自动截图[指定区域(1,2-30,40)]"));
  TaskRecord off = capture;
  off.enabled = false;
  off.params = QStringLiteral("0|0|3|0|1|1|0");
  EXPECT_EQ(summaryLine(off, QStringLiteral("D"), 2),
            QStringLiteral("【未启用】区域 - D 执行自动截图[整个屏幕(主窗口所在的显示器屏幕)]"));
  const TaskRecord shutdown{QStringLiteral("关机"), {},  QStringLiteral("3"), {}, QStringLiteral("23:00:00"),
                            QStringLiteral("关"),   true};
  EXPECT_EQ(summaryLine(shutdown, QStringLiteral("23:00:00"), 2), QStringLiteral("关 - 23:00:00 执行关机"));
}

// markEnabled removes every 【未启用】 anywhere in the text; when disabling, it then puts exactly one
// in front, so "x" becomes "【未启用】x".
TEST(SummaryLineTest, EnablingRemovesEveryMarkAndDisablingPutsOne) {
  const QString marked = QStringLiteral("【未启用】a - b【未启用】 执行关机");
  EXPECT_EQ(markEnabled(marked, true), QStringLiteral("a - b 执行关机"));
  EXPECT_EQ(markEnabled(marked, false), QStringLiteral("【未启用】a - b 执行关机"));
  EXPECT_EQ(markEnabled(QStringLiteral("x"), false), QStringLiteral("【未启用】x"));
  // withRunStamp appends CRLF and the run time as year/month/day h:mm:ss, with no leading zero on
  // the month, day or hour. A stamp already present after the CRLF is replaced rather than added
  // to.
  const QDateTime run(QDate(2026, 3, 7), QTime(9, 5, 0));
  EXPECT_EQ(withRunStamp(QStringLiteral("x"), run), QStringLiteral("x\r\n2026/3/7 9:05:00"));
  // A new stamp replaces the old one.
  EXPECT_EQ(withRunStamp(QStringLiteral("x\r\n2026/3/7 9:04:00"), run), QStringLiteral("x\r\n2026/3/7 9:05:00"));
}

// defaultTasks(count, monitors, now) returns the first count of three defaults: a disabled capture
// every minute, an hourly chime of chime.wav from 8:00:00 to 21:59:59, and a weekly update check.
// The default descriptions leave out the weekday list that entryFor writes for the same record.
TEST(DefaultTasksTest, TheThreeDefaults) {
  const QDateTime now(QDate(2026, 12, 14), QTime(5, 0, 0));
  const QList<TaskEntry> one = defaultTasks(1, 1, now);
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one[0].record, defaultCaptureTask());
  EXPECT_EQ(one[0].description, QStringLiteral("每隔 1分钟(0:00:00-23:59:59)"));
  EXPECT_EQ(one[0].summary, QStringLiteral("【未启用】定时自动截图 - ") + one[0].description +
                                QStringLiteral(" 执行自动截图[整个屏幕]"));
  // With one monitor the capture target has no bracket text; with two it names the main window's
  // screen, as describeCaptureTarget does.
  EXPECT_TRUE(defaultTasks(1, 2, now)[0].summary.endsWith(QStringLiteral("[整个屏幕(主窗口所在的显示器屏幕)]")));

  const QList<TaskEntry> all = defaultTasks(3, 1, now);
  ASSERT_EQ(all.size(), 3);
  const TaskRecord chime{kSoundKind,
                         QStringLiteral("chime.wav"),
                         QStringLiteral("10"),
                         QStringLiteral("1|1"),
                         QStringLiteral("8:00:00|21:59:59"),
                         QStringLiteral("整点报时"),
                         true};
  EXPECT_EQ(all[1].record, chime);
  EXPECT_EQ(all[1].description, QStringLiteral("每隔 1小时(8:00:00-21:59:59)"));
  EXPECT_EQ(all[1].summary, QStringLiteral("整点报时 - 每隔 1小时(8:00:00-21:59:59) 执行播放WAV音频"));
  // Once loaded again, the general wording applies.
  EXPECT_EQ(entryFor(chime, 1).description, QStringLiteral("每隔 1小时(周一,二,三,四,五,六,日 的 8:00:00-21:59:59)"));
  const TaskRecord& update = all[2].record;
  EXPECT_EQ(update.kind, kProgramKind);
  EXPECT_EQ(update.params, QStringLiteral("PictolyUpdate.exe"));
  EXPECT_EQ(update.freqCode, QStringLiteral("1"));
  EXPECT_EQ(update.name, QStringLiteral("检查新版本"));
  EXPECT_TRUE(update.enabled);
  EXPECT_TRUE(all[2].description.startsWith(QStringLiteral("每个 星期")));
  EXPECT_TRUE(all[2].description.endsWith(QStringLiteral(" 的 ") + update.time));
}

// The update check's weekday and time are drawn from now, and the same now gives the same task.
// The weekly params fall in 0..4, the hour in 09..16, every part has two digits, and the seconds
// are a multiple of ten. Across 300 readings, all five weekdays and over 100 distinct times must
// appear.
TEST(DefaultTasksTest, UpdateCheckDrawnFromTheClockOnWeekdaysInWorkingHours) {
  QSet<QString> weekdays;
  QSet<QString> times;
  for (int minute = 0; minute < 300; ++minute) {
    // Steps of 61 seconds rather than 60 make both the minute and the second of the reading change
    // each time.
    const QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(5, 0, 0)).addSecs(minute * 61);
    const TaskRecord update = defaultTasks(3, 1, now)[2].record;
    EXPECT_EQ(defaultTasks(3, 1, now)[2].record, update);  // the same clock draws the same task
    weekdays.insert(update.freqParams);
    times.insert(update.time);
    const QStringList parts = update.time.split(u':');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts[0].size() == 2 && parts[0].toInt() >= 9 && parts[0].toInt() <= 16) << update.time.toStdString();
    EXPECT_TRUE(parts[1].size() == 2 && parts[1].toInt() <= 59);
    EXPECT_TRUE(parts[2].size() == 2 && parts[2].toInt() % 10 == 0);
    const QString numerals = QStringLiteral("一二三四五");
    // The description spells the weekday with the numeral at the params index, so "0" gives 星期一.
    EXPECT_EQ(defaultTasks(3, 1, now)[2].description,
              QStringLiteral("每个 星期") + numerals[update.freqParams.toInt()] + QStringLiteral(" 的 ") + update.time);
  }
  EXPECT_EQ(weekdays, (QSet<QString>{"0", "1", "2", "3", "4"}));
  EXPECT_GT(times.size(), 100);
}

// nameForFile turns each CRLF into "|" so that a name fits one field, and nameFromFile reverses
// it; a trailing line break survives the round trip.
TEST(TaskNameTest, LineBreaksTravelAsBars) {
  EXPECT_EQ(nameForFile(QStringLiteral("a\r\nb")), QStringLiteral("a|b"));
  EXPECT_EQ(nameFromFile(QStringLiteral("a|b")), QStringLiteral("a\r\nb"));
  EXPECT_EQ(nameFromFile(nameForFile(QStringLiteral("一\r\n二\r\n"))), QStringLiteral("一\r\n二\r\n"));
}

}  // namespace
}  // namespace pictoly::test
