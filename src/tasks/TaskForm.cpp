/*
 * Converts between a stored TaskRecord, whose schedule and parameters are pipe-separated text, and
 * the TaskForm the editor works on, and holds the editor's checks and display strings. formForTask
 * reads a record into a form and clamps each number into the editor's ranges. On OK, checkForm
 * stops at the first problem it finds, and taskFromForm writes the form back out in the record's
 * text layout. formSummary also goes through taskFromForm, so the summary describes exactly what
 * OK would store. captureOf folds the screen, region and watermark controls back into the capture
 * parameters, so saving, the summary and the tooltip agree.
 */
#include "tasks/TaskForm.h"

#include <QLocale>

#include "tasks/CommandLine.h"
#include "tasks/TaskSchedule.h"

namespace pictoly::tasks {
namespace {

// These are lowercase because checkAddress lowercases the address before comparing it with them.
const QString kHttp = QStringLiteral("http://");
const QString kHttps = QStringLiteral("https://");
// Positions 0-6 in this string are Monday to Sunday, the same order as TaskForm::windowDays, so a
// day's position here is also its array index.
const QString kDayNumerals = QStringLiteral("一二三四五六日");

// Surrounding spaces are ignored. Empty or non-numeric text, such as "" or "5x", gives the
// fallback rather than 0.
int numberOr(const QString& text, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// Only these kinds store the path box as their params. Capture builds its own params, and the
// other kinds leave params untouched.
bool takesPath(const QString& kind) {
  return kind == kProgramKind || kind == kSoundKind || kind == kAddressKind;
}

// A window's weekday list: digits "1"-"7", or the numerals a hand-edited file may hold.
std::array<bool, 7> windowDaysOf(const QStringList& window) {
  std::array<bool, 7> days{};
  // A window with only start and end (two parts) means every day. An empty third part, by
  // contrast, leaves every day off.
  if (window.size() < 3) {
    days.fill(true);
    return days;
  }
  for (const QChar c : window[2]) {
    const qsizetype numeral = kDayNumerals.indexOf(c);
    // Digits map 1→0 through 7→6. Any other character takes its position in kDayNumerals, and
    // separators such as "," give -1, which the range check drops. Example: "1,3,一" sets indexes 0
    // and 2.
    const int day = c >= u'1' && c <= u'7' ? c.unicode() - u'1' : int(numeral);
    if (day >= 0 && day < 7) days[std::size_t(day)] = true;
  }
  return days;
}

// This is the inverse of windowDaysOf, used for saving: Monday and Wednesday ticked give "1,3",
// and no day ticked gives "".
QString windowDayDigits(const std::array<bool, 7>& days) {
  QStringList digits;
  for (int d = 0; d < 7; ++d)
    if (days[std::size_t(d)]) digits.append(QString::number(d + 1));
  return digits.join(u',');
}

}  // namespace

TaskForm newTaskForm(const QDateTime& now) {
  TaskForm form;
  // QTime::addSecs wraps past midnight, so 23:30:15 becomes 0:30:00. Seconds are dropped, so
  // 14:37:22 becomes 15:37:00.
  const QTime inAnHour = now.time().addSecs(3600);
  form.time = QTime(inAnHour.hour(), inAnHour.minute(), 0);
  return form;
}

QString kindOf(int kindIndex) {
  // Index 0 and out-of-range indexes give an empty kind, which checkForm reports as no action
  // chosen.
  return kindIndex > 0 && kindIndex < kindEntries().size() ? storedKind(kindEntries()[kindIndex]) : QString();
}

// Entries are matched by substring, and the first match wins. An empty kind matches entry 0.
int kindIndexOf(const QString& kind) {
  const QStringList& entries = kindEntries();
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].contains(kind)) return i;
  return 0;
}

TaskForm formForTask(const TaskRecord& task) {
  TaskForm form;
  form.enabled = task.enabled;
  form.name = task.name;
  form.kindIndex = kindIndexOf(task.kind);
  // The code "10" marks a high-frequency task: freqParams is "count|unit" and time is
  // "start|end|days". The schedule is set to Daily so the single-time controls hold a value if the
  // user turns repeating off.
  if (task.freqCode == u"10") {
    form.repeating = true;
    form.schedule = ScheduleType::Daily;
    const QStringList interval = task.freqParams.split(u'|');
    form.unit = interval.value(1) == u"1" ? 1 : 0;
    // A bad or missing count becomes 1, and the upper limit follows the unit. For example, "90|1"
    // gives 24 hours and "0|0" gives 1 minute.
    form.count = std::clamp(numberOr(interval.value(0), 1), 1, form.unit == 1 ? kMaxHours : kMaxMinutes);
    const QStringList window = task.time.split(u'|');
    // If either end of the window cannot be read, that end falls back to the whole day.
    form.windowStart = parseTimeOfDay(window.value(0)).value_or(QTime(0, 0, 0));
    form.windowEnd = parseTimeOfDay(window.value(1)).value_or(QTime(23, 59, 59));
    form.windowDays = windowDaysOf(window);
  } else {
    // Non-numeric codes, and numbers outside 0-3 such as 7, become Once. The time is then parsed
    // as a single time of day.
    const int code = numberOr(task.freqCode, int(ScheduleType::Once));
    form.schedule = code >= 0 && code <= 3 ? ScheduleType(code) : ScheduleType::Once;
    if (form.schedule == ScheduleType::Weekly) form.weekday = std::clamp(numberOr(task.freqParams, 0), 0, 6);
    if (form.schedule == ScheduleType::Monthly) form.day = std::clamp(numberOr(task.freqParams, 1), 1, kMaxDay);
    form.time = parseTimeOfDay(task.time).value_or(QTime(0, 0, 0));
  }
  if (task.kind == kCaptureKind) {
    form.capture = parseCaptureParams(task.params);
    // Out-of-range values fall back to whole-screen mode and to format 3, which formatExtension
    // maps to png.
    if (form.capture.mode < 0 || form.capture.mode > 2) form.capture.mode = 0;
    if (form.capture.format < 0 || form.capture.format > 4) form.capture.format = 3;
    // The capture's where holds a monitor number in mode 0 and a region text in mode 2. In mode 1
    // it is not read.
    if (form.capture.mode == 0) form.screen = numberOr(form.capture.where, 0);
    if (form.capture.mode == 2) form.region = form.capture.where;
    form.watermark = form.capture.marks > 0;
  } else {
    form.path = task.params;
  }
  return form;
}

std::optional<FormProblem> checkAddress(const QString& address) {
  const QString lower = address.trimmed().toLower();
  if (lower.isEmpty() || lower == kHttp || lower == kHttps)
    return FormProblem{FormField::Path, QStringLiteral("[网址(URL)]为必填项，请填写要访问的网址(URL)。")};
  if (!lower.startsWith(kHttp) && !lower.startsWith(kHttps))
    return FormProblem{FormField::Path, QStringLiteral("[网址(URL)]必须以http://或https://开头，请正确填写。"), true};
  return std::nullopt;
}

// The checks return at the first failure, so a form with several problems reports only the
// earliest one.
std::optional<FormProblem> checkForm(const TaskForm& form, const ProgramFinder& programExists) {
  if (form.repeating) {
    if (weekdayBoxText(form.windowDays).isEmpty())
      return FormProblem{FormField::WindowDays,
                         QStringLiteral("高频度任务的[起止时间]-[周]为必选项，请至少选择一项。")};
    // Start and end are compared as times of day on one day, and equal times pass.
    if (form.windowEnd < form.windowStart)
      return FormProblem{FormField::WindowEnd,
                         QStringLiteral("高频度任务的[终止时间]不能小于[起始时间]，请重新选择。")};
  }
  const QString kind = kindOf(form.kindIndex);
  if (kind.isEmpty()) return FormProblem{FormField::Kind, QStringLiteral("[执行任务]为必选项，请选择一项要执行任务。")};
  if (kind == kCaptureKind && form.capture.mode == 2 && !regionIsSet(form.region))
    return FormProblem{FormField::Region, QStringLiteral("[指定区域]未设置，请通过[指定区域设置]按钮进行设置。")};
  const QString path = form.path.trimmed();
  if (kind == kProgramKind) {
    if (path.isEmpty())
      return FormProblem{FormField::Path,
                         QStringLiteral("[程序路径/命令行]为必填项，请填写命令行或浏览选择可执行程序。")};
    // The command runs without a shell: a line it cannot split, or a program it cannot find, would
    // never run.
    const std::optional<QStringList> words = commandline::split(path);
    // A line that commandline::split rejects, or one with no words, is reported with the
    // unbalanced-quote message.
    if (!words || words->isEmpty())
      return FormProblem{FormField::Path, QStringLiteral("[程序路径/命令行]中的引号不成对，请正确填写。"), true};
    // An empty ProgramFinder skips the lookup, so a caller can leave out the existence check by
    // passing {}.
    if (programExists && !programExists(words->first()))
      return FormProblem{FormField::Path,
                         QStringLiteral("找不到程序“") + words->first() +
                             QStringLiteral("”，请填写正确的[程序路径/命令行]或浏览选择可执行程序。"),
                         true};
  }
  if (kind == kAddressKind) return checkAddress(path);
  // The name must be longer than the extension alone, so ".wav" by itself is refused. Case is
  // ignored, so ".WAV" passes.
  if (kind == kSoundKind && !(path.length() > 4 && path.toLower().endsWith(QStringLiteral(".wav"))))
    return FormProblem{FormField::Path,
                       QStringLiteral("[WAV音频文件路径]为必填项，请填写或浏览选择扩展名为.WAV的音频文件。"), true};
  return std::nullopt;
}

CaptureParams captureOf(const TaskForm& form) {
  CaptureParams capture = form.capture;
  // Mode 1 (active window) stores "0", mode 0 stores the screen number, and mode 2 stores the
  // region text.
  capture.where = capture.mode == 0   ? QString::number(form.screen)
                  : capture.mode == 2 ? form.region
                                      : QStringLiteral("0");
  // An unticked watermark stores marks as 0 but leaves the form's own count untouched, so ticking
  // it again restores the count.
  if (!form.watermark) capture.marks = 0;
  return capture;
}

TaskRecord taskFromForm(const TaskForm& form) {
  TaskRecord task;
  task.kind = kindOf(form.kindIndex);
  const QString name = form.name.trimmed();
  // An empty name becomes the whole list entry text, including its number prefix, such as
  // "1.自动截图".
  task.name = name.isEmpty() ? kindEntries().value(form.kindIndex) : name;
  if (task.kind == kCaptureKind) {
    task.params = captureOf(form).join();
  } else if (takesPath(task.kind)) {
    task.params = form.path.trimmed();
  }
  if (form.repeating) {
    task.freqCode = QStringLiteral("10");
    // Example: every 5 minutes from 8:00 to 18:00 on Monday to Friday saves freqCode "10",
    // freqParams "5|0" and time "8:00:00|18:00:00|1,2,3,4,5".
    task.freqParams = QString::number(form.count) + u'|' + QString::number(form.unit);
    task.time = timeText(form.windowStart) + u'|' + timeText(form.windowEnd) + u'|' + windowDayDigits(form.windowDays);
  } else {
    // ScheduleType's values are the stored codes 0-3. Only weekly and monthly tasks set
    // freqParams.
    task.freqCode = QString::number(int(form.schedule));
    if (form.schedule == ScheduleType::Weekly) task.freqParams = QString::number(form.weekday);
    if (form.schedule == ScheduleType::Monthly) task.freqParams = QString::number(form.day);
    task.time = timeText(form.time);
  }
  task.enabled = form.enabled;
  return task;
}

QString formSummary(const TaskForm& form, int monitorCount) {
  // Nothing is described until an action is chosen; index 0 is the placeholder entry.
  if (form.kindIndex <= 0) return QStringLiteral("请选择一项任务");
  const TaskRecord task = taskFromForm(form);
  // Passing false for silent adds the " 执行任务" ending that the list column leaves out.
  QString text = describeSchedule(task.freqCode, task.freqParams, task.time, false) + QStringLiteral(" - ") + task.kind;
  if (task.kind == kCaptureKind) {
    const CaptureParams capture = captureOf(form);
    text +=
        u'[' + captureModeName(capture.mode) + describeCaptureTarget(capture.mode, capture.where, monitorCount) + u']';
  }
  return text;
}

QString timeText(const QTime& time) {
  // For example, nine o'clock gives "9:05:00" rather than "09:05:00".
  return time.toString(QStringLiteral("H:mm:ss"));
}

QString weekdayBoxText(const std::array<bool, 7>& days) {
  QStringList numerals;
  for (int d = 0; d < 7; ++d)
    if (days[std::size_t(d)]) numerals.append(kDayNumerals.at(d));
  return numerals.join(u',');
}

NameChoice nameAfterKindChoice(const QString& name, int kindIndex) {
  const QStringList& entries = kindEntries();
  bool isActionName = name.isEmpty();
  // The loop stops once a match is found. Entry 0, the placeholder, is never treated as an action
  // name.
  for (int i = 1; i < entries.size() && !isActionName; ++i) isActionName = name == storedKind(entries[i]);
  if (!isActionName) return {name, true};
  // For example, the name "播放WAV音频" followed by choosing entry 1 gives "自动截图" with keep false. A
  // typed name comes back unchanged with keep true.
  return {kindOf(kindIndex), false};
}

QString withoutProgramFolder(const QString& path, const QString& programFolder) {
  // An empty folder returns the path unchanged. QString::remove deletes every occurrence, not only
  // a leading one.
  return programFolder.isEmpty() ? path : QString(path).remove(programFolder);
}

QString captureTargetTip(const TaskForm& form, int monitorCount) {
  const CaptureParams capture = captureOf(form);
  return QStringLiteral("捕捉范围：") + captureModeName(capture.mode) +
         describeCaptureTarget(capture.mode, capture.where, monitorCount);
}

QString formatExtension(int format) {
  static const QStringList extensions{QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpg"),
                                      QStringLiteral("png"), QStringLiteral("tif")};
  // Any index outside 0-4 gives "png".
  return extensions.value(format, QStringLiteral("png"));
}

QString fileNamePreview(const QDateTime& now, int format) {
  return QStringLiteral("截图文件名预览：定时截图") + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + u'.' +
         formatExtension(format);
}

QString clockText(const QDateTime& now) {
  // A fixed Chinese locale makes dddd produce the Chinese weekday name whatever the system
  // language.
  return QLocale(QLocale::Chinese, QLocale::China).toString(now, QStringLiteral("M月d日 dddd, HH:mm:ss"));
}

}  // namespace pictoly::tasks
