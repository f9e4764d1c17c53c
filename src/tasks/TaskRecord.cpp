/*
 * Turns a task's stored text fields into the wording the task page shows, and builds the default
 * tasks. Schedules are text codes: "0"-"3" for daily, weekly, monthly and once, and "10" for a
 * repeating task whose freqParams is "count|unit" and whose time is "start|end|days".
 * describeSchedule turns a schedule into a sentence, and entryFor combines it with summaryLine
 * into the TaskEntry that the list panel shows. Capture parameters travel as seven pipe-separated
 * fields, which parseCaptureParams and CaptureParams::join convert to and from. The kind list, the
 * stored kind names and the icon lookup are shared with the editor.
 */
#include "tasks/TaskRecord.h"

#include <array>
#include <random>
#include <utility>

namespace pictoly::tasks {
namespace {

// Used when a repeating task's time has no days part, which means every day.
const QString kAllWeekdays = QStringLiteral("周一,二,三,四,五,六,日 的 ");

// "一" ... "日" for Monday ... Sunday.
QString weekdayNumeral(int mondayBased) {
  static const std::array<QString, 7> numerals{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                               QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                               QStringLiteral("日")};
  // Anything outside 0-6 gives an empty string, which describeSchedule replaces with the raw
  // parameter.
  return mondayBased >= 0 && mondayBased < 7 ? numerals[std::size_t(mondayBased)] : QString();
}

// Surrounding spaces are ignored: " 7 " gives 7, while "x" or "" gives 0.
int numberOr0(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

QString repeatingDescription(const QString& freqParams, const QString& time) {
  const QStringList interval = freqParams.split(u'|');
  const QString unitCode = interval.value(1);
  // Unit codes other than "0" and "1" are shown as they are.
  const QString unit = unitCode == u"0" ? QStringLiteral("分钟") : unitCode == u"1" ? QStringLiteral("小时") : unitCode;
  const QStringList window = time.split(u'|');
  QString days;
  if (window.size() < 3) {
    days = kAllWeekdays;
  } else if (const QString& list = window[2]; !list.isEmpty()) {
    days = list;
    // Digit lists are rewritten, so "1,3,5" becomes "周一,三,五". Text that already contains 周 is
    // shown unchanged.
    if (!days.contains(u'周')) {
      for (int d = 0; d < 7; ++d) days.replace(QString::number(d + 1), weekdayNumeral(d));
      days.prepend(u'周');
    }
    days += QStringLiteral(" 的 ");
  }
  // For example, "5|0" with "8:00:00|18:00:00|1,2,3,4,5" gives "每隔 5分钟(周一,二,三,四,五 的
  // 8:00:00-18:00:00)".
  return QStringLiteral("每隔 ") + interval.value(0) + unit + u'(' + days + window.value(0) + u'-' + window.value(1) +
         u')';
}

}  // namespace

const QStringList& kindEntries() {
  // Index 0 is the placeholder. The rest are "n.kind" texts whose part after the dot is the kind
  // stored in records, and this order is the editor's kindIndex order.
  static const QStringList entries{
      QStringLiteral("<请选择一项任务>"), QStringLiteral("1.自动截图"),    QStringLiteral("2.程序/命令行"),
      QStringLiteral("3.播放WAV音频"),    QStringLiteral("4.访问网址"),    QStringLiteral("5.运行屏保"),
      QStringLiteral("6.关闭监视器"),     QStringLiteral("7.系统待机"),    QStringLiteral("8.关机"),
      QStringLiteral("9.重启计算机"),     QStringLiteral("10.计算机休眠"),
  };
  return entries;
}

QString storedKind(const QString& entry) {
  const qsizetype point = entry.indexOf(u'.');
  // Only the first dot splits, so "10.计算机休眠" gives "计算机休眠". Text without a dot is returned whole.
  return point < 0 ? entry : entry.mid(point + 1);
}

int iconIndex(const QString& kind) {
  // Words are tried in this order, and the first one contained in the kind wins. The legacy "重新启动"
  // shares the restart icon.
  static const std::array<std::pair<QString, int>, 11> words{{
      {QStringLiteral("计算机休眠"), 16},
      {QStringLiteral("访问网址"), 15},
      {QStringLiteral("重启计算机"), 14},
      {QStringLiteral("重新启动"), 14},
      {QStringLiteral("截图"), 13},
      {QStringLiteral("关机"), 12},
      {QStringLiteral("待机"), 11},
      {QStringLiteral("屏保"), 10},
      {QStringLiteral("监视器"), 9},
      {QStringLiteral("音频"), 8},
      {QStringLiteral("命令行"), 7},
  }};
  for (const auto& [word, index] : words) {
    if (kind.contains(word)) return index;
  }
  // Index 0 has no picture in the panel's kindIcon table, so such a task shows no icon.
  return 0;
}

QString describeSchedule(const QString& freqCode, const QString& freqParams, const QString& time, bool silent) {
  QString text;
  if (freqCode == u"0") {
    text = QStringLiteral("每天 ") + time;
  } else if (freqCode == u"1") {
    bool ok = false;
    // A numeric weekday 0-6 becomes its numeral, so "2" gives "每个 周三 的 ...". Any other parameter
    // is shown raw.
    const int weekday = freqParams.toInt(&ok);
    const QString numeral = ok ? weekdayNumeral(weekday) : QString();
    text = QStringLiteral("每个 周") + (numeral.isEmpty() ? freqParams : numeral) + QStringLiteral(" 的 ") + time;
  } else if (freqCode == u"2") {
    text = QStringLiteral("每月 第") + freqParams + QStringLiteral("天 的 ") + time;
  } else if (freqCode == u"3") {
    // A once task shows only its time.
    text = time;
  } else if (freqCode == u"10") {
    text = repeatingDescription(freqParams, time);
  } else {
    // An unknown code returns empty, even when silent is false, with no ending added.
    return {};
  }
  // silent true gives the bare schedule used in the list column. silent false adds the ending used
  // in the editor's summary.
  if (!silent) text += QStringLiteral(" 执行任务");
  return text;
}

QString describeCaptureTarget(int mode, const QString& where, int monitorCount) {
  if (mode == 0) {
    // With only one monitor, the target is left out of the description.
    if (monitorCount <= 1) return {};
    const QString screen = where == u"0" ? QStringLiteral("主窗口所在的显示器屏幕")
                           : where == QString::number(kAllMonitors)
                               ? QStringLiteral("全部显示器组成的一个屏幕")
                               : QStringLiteral("显示器") + where + QStringLiteral("屏幕");
    return u'(' + screen + u')';
  }
  // Mode 1, and mode 2 without a set region, describe no target.
  if (mode == 2 && regionIsSet(where)) return u'(' + where + u')';
  return {};
}

int CaptureParams::screen(int monitorCount) const {
  // With one monitor any stored number reads as 0, and a non-numeric where also reads as 0.
  return monitorCount <= 1 ? 0 : numberOr0(where);
}

QString CaptureParams::join() const {
  // The fields, in order, are mode, where, format, cursor, sound, history and marks. The booleans
  // are written as 0 or 1.
  return QStringList{QString::number(mode),       where,
                     QString::number(format),     QString::number(int(cursor)),
                     QString::number(int(sound)), QString::number(int(history)),
                     QString::number(marks)}
      .join(u'|');
}

CaptureParams parseCaptureParams(const QString& params) {
  const QStringList parts = params.split(u'|');
  CaptureParams p;
  p.mode = numberOr0(parts.value(0));
  // Only a region keeps its text. For other modes, where is normalised through a number, so "abc"
  // or a missing field becomes "0".
  p.where = p.mode == 2 ? parts.value(1) : QString::number(numberOr0(parts.value(1)));
  p.format = numberOr0(parts.value(2));
  // Booleans are true only for exactly 1, and missing fields read as 0. For example,
  // "0|0|3|0|1|1|0" gives whole screen 0, format 3, sound and history on, no cursor and no marks.
  p.cursor = numberOr0(parts.value(3)) == 1;
  p.sound = numberOr0(parts.value(4)) == 1;
  p.history = numberOr0(parts.value(5)) == 1;
  p.marks = numberOr0(parts.value(6));
  return p;
}

QString captureModeName(int mode) {
  switch (mode) {
    case 0:
      return QStringLiteral("整个屏幕");
    case 1:
      return QStringLiteral("活动窗口");
    case 2:
      return QStringLiteral("指定区域");
    default:
      return {};
  }
}

bool regionIsSet(const QString& region) {
  // The search starts at index 1, so a dash must follow at least one character. "10,10-200,200"
  // counts as set, while "" and "-5" do not.
  return region.indexOf(u'-', 1) > 0;
}

QString summaryLine(const TaskRecord& task, const QString& description, int monitorCount) {
  // The line is the name, " - ", the schedule, then " 执行" and the kind. A capture adds its mode
  // and target in brackets.
  QString line = task.name + QStringLiteral(" - ") + description + QStringLiteral(" 执行") + task.kind;
  if (task.kind == kCaptureKind) {
    const CaptureParams capture = parseCaptureParams(task.params);
    line +=
        u'[' + captureModeName(capture.mode) + describeCaptureTarget(capture.mode, capture.where, monitorCount) + u']';
  }
  return markEnabled(line, task.enabled);
}

QString markEnabled(const QString& summary, bool enabled) {
  QString text = summary;
  // Any existing mark is removed first, so marking twice never stacks marks and enabling leaves no
  // mark behind.
  text.remove(kDisabledMark);
  return enabled ? text : kDisabledMark + text;
}

QString withRunStamp(const QString& summary, const QDateTime& run) {
  // Only the first line is kept, so a new stamp replaces an older one rather than adding a third
  // line.
  return summary.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("\r\n") +
         run.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

QString nameForFile(const QString& name) {
  // Line breaks in a name are stored as "|". nameFromFile turns every "|" back into CRLF, so a
  // name typed with a literal "|" reads back with a line break.
  return QString(name).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
}

QString nameFromFile(const QString& stored) {
  return QString(stored).replace(u'|', QStringLiteral("\r\n"));
}

TaskEntry entryFor(const TaskRecord& task, int monitorCount) {
  TaskEntry entry;
  entry.record = task;
  // The list column's description uses silent true, so it has no " 执行任务" ending.
  entry.description = describeSchedule(task.freqCode, task.freqParams, task.time, true);
  entry.summary = summaryLine(task, entry.description, monitorCount);
  return entry;
}

TaskRecord defaultCaptureTask() {
  // This capture runs every minute through the whole day, on the main window's screen, as a PNG
  // with sound and history. It starts disabled.
  return {kCaptureKind,
          QStringLiteral("0|0|3|0|1|1|0"),
          QStringLiteral("10"),
          QStringLiteral("1|0"),
          QStringLiteral("0:00:00|23:59:59"),
          QStringLiteral("定时自动截图"),
          false};
}

namespace {

// The defaults show the wording they were created with until the list is next loaded.
TaskEntry withFirstDescription(TaskEntry entry, const QString& description, int monitorCount) {
  entry.description = description;
  entry.summary = summaryLine(entry.record, description, monitorCount);
  return entry;
}

}  // namespace

QList<TaskEntry> defaultTasks(int which, int monitorCount, const QDateTime& now) {
  QList<TaskEntry> entries{withFirstDescription(entryFor(defaultCaptureTask(), monitorCount),
                                                QStringLiteral("每隔 1分钟(0:00:00-23:59:59)"), monitorCount)};
  // Any value of which other than 3 yields only the capture default.
  if (which != 3) return entries;

  const TaskRecord chime{kSoundKind,
                         QStringLiteral("chime.wav"),
                         QStringLiteral("10"),
                         QStringLiteral("1|1"),
                         QStringLiteral("8:00:00|21:59:59"),
                         QStringLiteral("整点报时"),
                         true};
  // The sound task plays every hour from 8:00 to 21:59:59 on every day.
  entries.append(withFirstDescription(entryFor(chime, monitorCount), QStringLiteral("每隔 1小时(8:00:00-21:59:59)"),
                                      monitorCount));

  // The generator is seeded from the current time, so each set of defaults gets its own weekday
  // and time. The cast keeps only the low 32 bits of the milliseconds.
  std::mt19937 random(static_cast<std::uint32_t>(now.toMSecsSinceEpoch()));
  const auto draw = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  // Weekdays 0-4 are Monday to Friday. Hours run 09-16, minutes 00-59, and seconds in steps of
  // ten, for example "14:07:30".
  const int weekday = draw(0, 4);
  const QString time = QStringLiteral("%1:%2:%3")
                           .arg(draw(9, 16), 2, 10, QChar(u'0'))
                           .arg(draw(0, 59), 2, 10, QChar(u'0'))
                           .arg(draw(0, 5) * 10, 2, 10, QChar(u'0'));
  const TaskRecord update{kProgramKind,
                          QStringLiteral("PictolyUpdate.exe"),
                          QStringLiteral("1"),
                          QString::number(weekday),
                          time,
                          QStringLiteral("检查新版本"),
                          true};
  entries.append(withFirstDescription(
      entryFor(update, monitorCount),
      QStringLiteral("每个 星期") + weekdayNumeral(weekday) + QStringLiteral(" 的 ") + time, monitorCount));
  return entries;
}

}  // namespace pictoly::tasks
