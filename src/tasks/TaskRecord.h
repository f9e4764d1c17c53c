#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One scheduled task as the task file stores it, and the texts and icon derived from it.
namespace pictoly {

struct TaskRecord {
  QString kind;        // the action by its Chinese name ("自动截图", "关机", ...)
  QString params;      // per kind: capture parameters, a command line, a sound file, an address
  QString freqCode;    // "0" daily, "1" weekly, "2" monthly, "3" once, "10" repeating within a window
  QString freqParams;  // weekday 0-6, day 1-28, or "N|U" for a repeating task
  QString time;        // H:MM:SS, or "start|end" with an optional "|1,3,5" weekday list
  QString name;
  bool enabled = false;

  bool operator==(const TaskRecord&) const = default;
};

// A task as the list holds it: the record and what the list shows for it.
struct TaskEntry {
  TaskRecord record;
  QString description;  // the schedule text, silent form
  QString summary;      // the tooltip's first line
  // The scheduler's: the second of the task's last run (kept to refuse a second run at the same wall
  // time), and whether the task is due now, while which the list shows that run under the summary.
  QDateTime lastRun;
  bool due = false;
};

namespace tasks {

inline constexpr int kMaxTasks = 50;  // the editor refuses the 51st; a longer file loads whole
inline const QString kLimitWarning = QStringLiteral("定时任务数目已达上限，不能再新建更多的任务！");
inline constexpr bool canAddTask(qsizetype taskCount) {
  return taskCount < kMaxTasks;
}
inline constexpr int kAllMonitors = 99;
inline constexpr int kNameMaxLength = 20;
inline constexpr int kPathMaxLength = 100;

inline const QString kCaptureKind = QStringLiteral("自动截图");
inline const QString kProgramKind = QStringLiteral("程序/命令行");
inline const QString kSoundKind = QStringLiteral("播放WAV音频");
inline const QString kAddressKind = QStringLiteral("访问网址");
inline const QString kLegacyRestartKind = QStringLiteral("重新启动");
inline const QString kDisabledMark = QStringLiteral("【未启用】");

// "<请选择一项任务>" followed by "1.自动截图" ... "10.计算机休眠", as the editor lists them.
const QStringList& kindEntries();
// An editor entry without its number and point: "1.自动截图" -> "自动截图".
QString storedKind(const QString& entry);
// The icon of the list's image list for a kind, by the first of its key words the kind contains.
int iconIndex(const QString& kind);

// "每天 8:00:00", "每隔 2分钟(周一,三,五 的 9:00:00-18:00:00)", ...; " 执行任务" appended unless silent.
QString describeSchedule(const QString& freqCode, const QString& freqParams, const QString& time, bool silent);
// The part after the mode name in "[整个屏幕(...)]": the screen or the region, or nothing.
QString describeCaptureTarget(int mode, const QString& where, int monitorCount);

// The seven capture parameters of a capture task. A value that is not a number counts as 0; `where`
// keeps its text because a fixed region is stored there.
struct CaptureParams {
  int mode = 0;  // 0 whole screen, 1 active window, 2 fixed region
  QString where = QStringLiteral("0");
  int format = 3;  // 0 BMP, 1 GIF, 2 JPG, 3 PNG, 4 TIF
  bool cursor = false;
  bool sound = true;
  bool history = true;
  int marks = 0;

  // Mode 0's screen choice (0, 1-4 or 99); 0 with a single monitor.
  int screen(int monitorCount) const;
  QString join() const;
};
CaptureParams parseCaptureParams(const QString& params);
// "整个屏幕", "活动窗口", "指定区域"; empty for another mode.
QString captureModeName(int mode);
// Whether a region text is set: a "-" after its first character.
bool regionIsSet(const QString& region);

// "【未启用】" when disabled, name, " - ", description, " 执行", kind, and for a capture its target.
QString summaryLine(const TaskRecord& task, const QString& description, int monitorCount);
// Every "【未启用】" removed, and one put in front when the task is disabled.
QString markEnabled(const QString& summary, bool enabled);
// The summary with the second line that shows while a task is due: CR LF and the time of its run.
QString withRunStamp(const QString& summary, const QDateTime& run);

// A name as the file holds it: a line break becomes "|", and back.
QString nameForFile(const QString& name);
QString nameFromFile(const QString& stored);

// An entry for a record with the description and summary the loader gives it.
TaskEntry entryFor(const TaskRecord& task, int monitorCount);

// The default capture task as a record; its file line marks a file that predates the header.
TaskRecord defaultCaptureTask();
// which = 1: the capture task; which = 3: also the hourly chime and the weekly update check, whose
// weekday (Monday-Friday) and time (9-16 h, a multiple of ten seconds) are drawn from a generator
// seeded with `now`.
QList<TaskEntry> defaultTasks(int which, int monitorCount, const QDateTime& now);

}  // namespace tasks
}  // namespace pictoly
