/*
 * Tests the task editor's form model. newTaskForm sets the defaults from a clock time, formForTask
 * and taskFromForm convert between a stored TaskRecord and the editor's values, and checkForm
 * validates in a fixed order using a ProgramFinder callback. The helpers that produce summary
 * text, names and previews are checked against exact strings. In these tests kindIndex 0 is the
 * empty choice, 1 is capture, 2 is program, 3 is WAV, 4 is URL and 8 is shutdown.
 */
#include <gtest/gtest.h>

#include "tasks/TaskForm.h"

namespace pictoly::test {
namespace {

using namespace pictoly::tasks;

// Arguments follow TaskRecord's field order: kind, params, freqCode, freqParams, time, name,
// enabled.
TaskRecord record(QString kind, QString params, QString code, QString freqParams, QString time, QString name,
                  bool enabled = true) {
  return {std::move(kind), std::move(params), std::move(code), std::move(freqParams),
          std::move(time), std::move(name),   enabled};
}

// Starts from the defaults for 8:05:09, then sets only the action and its path text.
TaskForm formWith(int kindIndex, QString path = {}) {
  TaskForm form = newTaskForm(QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9)));
  form.kindIndex = kindIndex;
  form.path = std::move(path);
  return form;
}

// A ProgramFinder that accepts every program, so no check fails because a program is missing.
bool found(const QString&) {
  return true;
}

// 23:30:45 plus one hour, with the seconds dropped, gives 0:30:00 on the next day, and only that
// time of day is kept.
TEST(TaskFormTest, NewTaskIsOnceAnHourAheadOnTheFullMinuteWithCaptureDefaults) {
  const TaskForm form = newTaskForm(QDateTime(QDate(2026, 12, 14), QTime(23, 30, 45)));
  EXPECT_EQ(form.schedule, ScheduleType::Once);
  EXPECT_EQ(form.time, QTime(0, 30, 0));  // past midnight: a time of day only
  EXPECT_EQ(form.kindIndex, 0);
  EXPECT_EQ(captureOf(form).join(), QStringLiteral("0|0|3|0|1|1|0"));
  EXPECT_EQ(weekdayBoxText(form.windowDays), QStringLiteral("一,二,三,四,五,六,日"));
  EXPECT_TRUE(form.enabled);
}

// Every stored task comes back unchanged through the editor's values.
TEST(TaskFormTest, StoredTasksRoundTrip) {
  // Covers freqCode "0", "1", "2" and "3", and "10" in both forms: freqParams as count|unit, and
  // time as start|end|days.
  const TaskRecord tasks[] = {
      record(QStringLiteral("自动截图"), QStringLiteral("2|100,50-300,200|1|1|0|1|5"), QStringLiteral("3"), {},
             QStringLiteral("9:05:00"), QStringLiteral("区域")),
      record(QStringLiteral("自动截图"), QStringLiteral("0|99|4|0|1|0|0"), QStringLiteral("2"), QStringLiteral("28"),
             QStringLiteral("23:59:59"), QStringLiteral("月底"), false),
      record(QStringLiteral("自动截图"), QStringLiteral("1|0|0|0|0|0|2"), QStringLiteral("1"), QStringLiteral("6"),
             QStringLiteral("0:00:00"), QStringLiteral("周日窗口")),
      record(QStringLiteral("程序/命令行"), QStringLiteral("tools/x.exe \"a b\""), QStringLiteral("0"), {},
             QStringLiteral("12:00:30"), QStringLiteral("备份")),
      record(QStringLiteral("播放WAV音频"), QStringLiteral("chime.wav"), QStringLiteral("10"), QStringLiteral("2|1"),
             QStringLiteral("8:00:00|21:59:59|1,3,5"), QStringLiteral("整点报时")),
      record(QStringLiteral("访问网址"), QStringLiteral("https://example.org/"), QStringLiteral("10"),
             QStringLiteral("1440|0"), QStringLiteral("0:00:00|23:59:59|7"), QStringLiteral("网")),
      record(QStringLiteral("关机"), {}, QStringLiteral("3"), {}, QStringLiteral("1:02:03"), QStringLiteral("关机")),
  };
  // A failure prints the task's name.
  for (const TaskRecord& task : tasks) EXPECT_EQ(taskFromForm(formForTask(task)), task) << task.name.toStdString();
}

// A time with only start|end selects every day. The unknown kind leaves kindIndex at 0, so
// checkForm reports a problem.
TEST(TaskFormTest, FillingFromOddStoredValues) {
  // A window of two parts selects every day; a legacy kind no entry holds leaves the action unchosen.
  const TaskForm window =
      formForTask(record(QStringLiteral("重新启动"), {}, QStringLiteral("10"), QStringLiteral("5|0"),
                         QStringLiteral("9:00:00|18:00:00"), QStringLiteral("老任务")));
  EXPECT_TRUE(window.repeating);
  EXPECT_EQ(window.schedule, ScheduleType::Daily);
  EXPECT_EQ(weekdayBoxText(window.windowDays), QStringLiteral("一,二,三,四,五,六,日"));
  EXPECT_EQ(window.kindIndex, 0);
  EXPECT_TRUE(checkForm(window, found).has_value());

  // Days written as numerals, a day beyond 28 and counts beyond their unit are brought into range.
  const TaskForm numerals = formForTask(record(QStringLiteral("关机"), {}, QStringLiteral("10"), QStringLiteral("99|1"),
                                               QStringLiteral("9:00:00|18:00:00|周一,三"), QStringLiteral("x")));
  EXPECT_EQ(weekdayBoxText(numerals.windowDays), QStringLiteral("一,三"));
  EXPECT_EQ(numerals.count, 24);
  // Monthly day 31 becomes 28, and the unparseable time "bad" becomes midnight.
  const TaskForm monthly = formForTask(
      record(QStringLiteral("关机"), {}, QStringLiteral("2"), QStringLiteral("31"), QStringLiteral("bad"), {}));
  EXPECT_EQ(monthly.day, 28);
  EXPECT_EQ(monthly.time, QTime(0, 0, 0));

  // The watermark box follows the marks; the capture detail keeps the screen and the region apart.
  const TaskForm marked = formForTask(
      record(QStringLiteral("自动截图"), QStringLiteral("0|2|3|0|1|1|4"), QStringLiteral("3"), {}, "8:00:00", {}));
  EXPECT_TRUE(marked.watermark);
  EXPECT_EQ(marked.screen, 2);
  EXPECT_TRUE(marked.region.isEmpty());
}

// A name made only of spaces counts as empty. The marks value 7 is dropped because the default
// form has the watermark unticked, so params end in 0. Window seconds are kept, and Mon, Wed and
// Fri are stored as "1,3,5".
TEST(TaskFormTest, StoredValues) {
  TaskForm capture = formWith(1);
  capture.name = QStringLiteral("  ");
  capture.capture.marks = 7;  // kept only while the watermark box is ticked
  capture.repeating = true;
  capture.count = 5;
  capture.windowStart = QTime(9, 0, 0);
  capture.windowEnd = QTime(18, 0, 59);
  capture.windowDays = {true, false, true, false, true, false, false};
  const TaskRecord task = taskFromForm(capture);
  EXPECT_EQ(task.name, QStringLiteral("1.自动截图"));  // an empty name: the action's list text
  EXPECT_EQ(task.kind, QStringLiteral("自动截图"));
  EXPECT_EQ(task.params, QStringLiteral("0|0|3|0|1|1|0"));
  EXPECT_EQ(task.freqCode, QStringLiteral("10"));
  EXPECT_EQ(task.freqParams, QStringLiteral("5|0"));
  EXPECT_EQ(task.time, QStringLiteral("9:00:00|18:00:59|1,3,5"));

  // The program text is trimmed, and the hour is written without a leading zero.
  TaskForm program = formWith(2, QStringLiteral("  run.sh -x  "));
  program.capture.mode = 2;  // capture values do not reach other kinds
  program.schedule = ScheduleType::Weekly;
  program.weekday = 6;
  program.time = QTime(7, 8, 9);
  const TaskRecord run = taskFromForm(program);
  EXPECT_EQ(run.params, QStringLiteral("run.sh -x"));
  EXPECT_EQ(run.freqParams, QStringLiteral("6"));
  EXPECT_EQ(run.time, QStringLiteral("7:08:09"));

  // Shutdown stores no params, even when path text is left over.
  TaskForm shutdown = formWith(8, QStringLiteral("left over"));
  EXPECT_TRUE(taskFromForm(shutdown).params.isEmpty());
}

// noDays and endFirst also have kind 0, yet they report the window problem. Window checks
// therefore run before the action check. selectText marks problems where the path text is selected
// for editing.
TEST(TaskFormTest, ChecksInTheirOrder) {
  struct Case {
    const char* what;
    TaskForm form;
    std::optional<FormField> field;
    QString text;
    bool select = false;
  };
  TaskForm noDays = formWith(0);
  noDays.repeating = true;
  noDays.windowDays = {};
  TaskForm endFirst = formWith(0);
  endFirst.repeating = true;
  endFirst.windowStart = QTime(9, 0, 0);
  endFirst.windowEnd = QTime(8, 0, 0);
  TaskForm noRegion = formWith(1);
  noRegion.capture.mode = 2;
  noRegion.region = QStringLiteral("-5,5");  // a "-" only in front: not a region
  TaskForm region = noRegion;
  region.region = QStringLiteral("1,2-3,4");

  const QString addressNeeded = QStringLiteral("[网址(URL)]为必填项，请填写要访问的网址(URL)。");
  const QString addressScheme = QStringLiteral("[网址(URL)]必须以http://或https://开头，请正确填写。");
  const QString wavNeeded = QStringLiteral("[WAV音频文件路径]为必填项，请填写或浏览选择扩展名为.WAV的音频文件。");
  const Case cases[] = {
      {"repeating without days", noDays, FormField::WindowDays,
       QStringLiteral("高频度任务的[起止时间]-[周]为必选项，请至少选择一项。")},
      {"window ends before it starts", endFirst, FormField::WindowEnd,
       QStringLiteral("高频度任务的[终止时间]不能小于[起始时间]，请重新选择。")},
      {"no action", formWith(0), FormField::Kind, QStringLiteral("[执行任务]为必选项，请选择一项要执行任务。")},
      {"region not set", noRegion, FormField::Region,
       QStringLiteral("[指定区域]未设置，请通过[指定区域设置]按钮进行设置。")},
      {"region set", region, std::nullopt, {}},
      {"empty program", formWith(2, QStringLiteral("  ")), FormField::Path,
       QStringLiteral("[程序路径/命令行]为必填项，请填写命令行或浏览选择可执行程序。")},
      {"unclosed quote", formWith(2, QStringLiteral("run \"a b")), FormField::Path,
       QStringLiteral("[程序路径/命令行]中的引号不成对，请正确填写。"), true},
      {"program not found", formWith(2, QStringLiteral("missing --x")), FormField::Path,
       QStringLiteral("找不到程序“missing”，请填写正确的[程序路径/命令行]或浏览选择可执行程序。"), true},
      {"program found", formWith(2, QStringLiteral("'/opt/my tool/run' '; rm -rf'")), std::nullopt, {}},
      {"empty address", formWith(4, QStringLiteral("")), FormField::Path, addressNeeded},
      {"scheme alone", formWith(4, QStringLiteral("HTTPS://")), FormField::Path, addressNeeded},
      {"ftp address", formWith(4, QStringLiteral("ftp://host/")), FormField::Path, addressScheme, true},
      {"address in capitals", formWith(4, QStringLiteral("HTTP://Example.org")), std::nullopt, {}},
      {"sound a.WAV", formWith(3, QStringLiteral("a.WAV")), std::nullopt, {}},
      {"sound .wav alone", formWith(3, QStringLiteral(".wav")), FormField::Path, wavNeeded, true},
      {"sound a.wave", formWith(3, QStringLiteral("a.wave")), FormField::Path, wavNeeded, true},
      {"shut down", formWith(8), std::nullopt, {}},
  };
  // This finder accepts only the exact unquoted path, which shows that quotes are removed before
  // the lookup.
  const ProgramFinder finder = [](const QString& program) { return program == u"/opt/my tool/run"; };
  for (const Case& c : cases) {
    const std::optional<FormProblem> problem = checkForm(c.form, finder);
    // The ASSERT stops the loop before *c.field is read when the outcomes differ.
    ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.what;
    if (!problem) continue;
    EXPECT_EQ(problem->field, *c.field) << c.what;
    EXPECT_EQ(problem->text, c.text) << c.what;
    EXPECT_EQ(problem->selectText, c.select) << c.what;
  }
}

// Kind 0 gives only a prompt. Screen 99 adds the all-monitors note only when there is more than
// one monitor, and region mode shows its coordinates.
TEST(TaskFormTest, SummaryOfTheEditor) {
  struct Case {
    TaskForm form;
    int monitors;
    QString summary;
  };
  TaskForm repeating = formWith(3, QStringLiteral("chime.wav"));
  repeating.repeating = true;
  repeating.count = 2;
  repeating.windowStart = QTime(9, 0, 0);
  repeating.windowEnd = QTime(18, 0, 0);
  repeating.windowDays = {true, false, true, false, true, false, false};
  TaskForm allScreens = formWith(1);
  allScreens.screen = 99;
  allScreens.schedule = ScheduleType::Weekly;
  allScreens.weekday = 2;
  allScreens.time = QTime(8, 0, 0);
  TaskForm region = formWith(1);
  region.capture.mode = 2;
  region.region = QStringLiteral("1,2-3,4");
  region.schedule = ScheduleType::Daily;
  region.time = QTime(9, 5, 0);
  const Case cases[] = {
      {formWith(0), 2, QStringLiteral("请选择一项任务")},
      {repeating, 1, QStringLiteral("每隔 2分钟(周一,三,五 的 9:00:00-18:00:00) 执行任务 - 播放WAV音频")},
      {allScreens, 2, QStringLiteral("每个 周三 的 8:00:00 执行任务 - 自动截图[整个屏幕(全部显示器组成的一个屏幕)]")},
      {allScreens, 1, QStringLiteral("每个 周三 的 8:00:00 执行任务 - 自动截图[整个屏幕]")},
      {region, 2, QStringLiteral("每天 9:05:00 执行任务 - 自动截图[指定区域(1,2-3,4)]")},
  };
  for (const Case& c : cases) EXPECT_EQ(formSummary(c.form, c.monitors), c.summary);
  // The tip names the same capture target that the summary puts in brackets.
  EXPECT_EQ(captureTargetTip(region, 2), QStringLiteral("捕捉范围：指定区域(1,2-3,4)"));
}

// The name follows the action only when it is empty or is some action's name, and the empty choice
// clears it. Any other name, including the list text "1.自动截图", is kept and reported with keep
// true.
TEST(TaskFormTest, NameAfterChoosingAnAction) {
  struct Case {
    QString name;
    int kind;
    QString result;
    bool keep;
  };
  const Case cases[] = {
      {QStringLiteral("自动截图"), 8, QStringLiteral("关机"), false},  // an action's name follows the action
      {QString(), 2, QStringLiteral("程序/命令行"), false},
      {QStringLiteral("关机"), 0, QString(), false},              // the empty choice empties it
      {QStringLiteral("备份"), 8, QStringLiteral("备份"), true},  // the user's own name stays
      {QStringLiteral("1.自动截图"), 8, QStringLiteral("1.自动截图"), true},
  };
  for (const Case& c : cases) {
    const NameChoice choice = nameAfterKindChoice(c.name, c.kind);
    EXPECT_EQ(choice.name, c.result) << c.name.toStdString();
    EXPECT_EQ(choice.keep, c.keep) << c.name.toStdString();
  }
}

// The folder prefix is removed only when the path starts with it. The preview extension depends on
// the format index (0 gives bmp, 4 gives tif). clockText pads the hour with a zero, while timeText
// does not.
TEST(TaskFormTest, Texts) {
  EXPECT_EQ(withoutProgramFolder(QStringLiteral("/opt/p/tools/x.exe"), QStringLiteral("/opt/p/")),
            QStringLiteral("tools/x.exe"));
  EXPECT_EQ(withoutProgramFolder(QStringLiteral("/usr/bin/x"), QStringLiteral("/opt/p/")),
            QStringLiteral("/usr/bin/x"));
  const QDateTime now(QDate(2024, 3, 7), QTime(9, 5, 0));
  EXPECT_EQ(fileNamePreview(now, 0), QStringLiteral("截图文件名预览：定时截图20240307_090500.bmp"));
  EXPECT_EQ(fileNamePreview(now, 4), QStringLiteral("截图文件名预览：定时截图20240307_090500.tif"));
  EXPECT_EQ(clockText(now), QStringLiteral("3月7日 星期四, 09:05:00"));
  EXPECT_EQ(timeText(QTime(8, 0, 0)), QStringLiteral("8:00:00"));
}

}  // namespace
}  // namespace pictoly::test
