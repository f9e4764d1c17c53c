#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <optional>

#include "tasks/TaskRecord.h"

// The task editor's working values and its rules, without windows: filling them from a task, checking
// them on OK, and the task they make.
namespace pictoly::tasks {

inline const QString kEditorTitle = QStringLiteral("紫晶鹿定时任务助手");

enum class ScheduleType { Daily = 0, Weekly = 1, Monthly = 2, Once = 3 };

struct TaskForm {
  QString name;
  int kindIndex = 0;  // into kindEntries(); 0 is "<请选择一项任务>"
  ScheduleType schedule = ScheduleType::Once;
  QTime time{0, 0, 0};
  int weekday = 0;  // a weekly task's day, 0 Monday ... 6 Sunday
  int day = 1;      // a monthly task's day, 1-28
  bool repeating = false;
  int count = 1;
  int unit = 0;  // 0 minutes, 1 hours
  QTime windowStart{0, 0, 0};
  QTime windowEnd{23, 59, 59};
  std::array<bool, 7> windowDays{true, true, true, true, true, true, true};  // Monday ... Sunday
  QString path;                                                              // command line, sound file or address
  CaptureParams capture;   // mode, format, cursor, sound, history and marks; its `where` is not used
  int screen = 0;          // whole screen: 0 the main window's monitor, 1-4 that monitor, 99 all of them
  QString region;          // fixed region: "x1,y1-x2,y2" in screen pixels
  bool watermark = false;  // marks are stored only while this is ticked
  bool enabled = true;

  bool operator==(const TaskForm&) const = default;
};

inline constexpr int kMaxDay = 28;
inline constexpr int kMaxMinutes = 1440;
inline constexpr int kMaxHours = 24;

// A new task: once, an hour from now on the full minute, nothing chosen, a PNG of the whole screen
// with sound and history.
TaskForm newTaskForm(const QDateTime& now);
// The editor's values for a stored task. A kind no list entry holds (the legacy "重新启动") leaves the
// action unchosen.
TaskForm formForTask(const TaskRecord& task);

// The stored kind of a list entry index; empty for the empty choice.
QString kindOf(int kindIndex);
// The list entry whose text holds the kind; 0 when none does.
int kindIndexOf(const QString& kind);

// Which control a refusal sends the user to.
enum class FormField { WindowDays, WindowEnd, Kind, Region, Path };
struct FormProblem {
  FormField field;
  QString text;
  bool selectText = false;
};
// Whether a command line's program can be found (commandline::findProgram in the program).
using ProgramFinder = std::function<bool(const QString& program)>;
// The checks of OK in their order; nothing when the task may be stored.
std::optional<FormProblem> checkForm(const TaskForm& form, const ProgramFinder& programExists);
// Whether an address may be opened: http or https in any case, with something after the scheme.
std::optional<FormProblem> checkAddress(const QString& address);

// The task OK stores.
TaskRecord taskFromForm(const TaskForm& form);

// "定时策略：" of the editor: the schedule, " - ", the action and a capture's target.
QString formSummary(const TaskForm& form, int monitorCount);
// "H:MM:SS" with the hour unpadded.
QString timeText(const QTime& time);
// The weekday box: the chosen days' numerals joined by ",", such as "一,三,五".
QString weekdayBoxText(const std::array<bool, 7>& days);

// The name after an action was chosen: the action's name when the name was empty or one of the
// actions' names; otherwise the name stays and the editor selects it (keep = true).
struct NameChoice {
  QString name;
  bool keep = false;
};
NameChoice nameAfterKindChoice(const QString& name, int kindIndex);

// A chosen file with every occurrence of the program folder removed, so that files inside it are
// stored relative to it.
QString withoutProgramFolder(const QString& path, const QString& programFolder);

// The capture parameters as stored: `where` from the screen choice or the region by the mode.
CaptureParams captureOf(const TaskForm& form);
// "捕捉范围：整个屏幕(...)": the capture mode button's tooltip.
QString captureTargetTip(const TaskForm& form, int monitorCount);
// "截图文件名预览：定时截图20240307_090500.png": the format button's tooltip.
QString fileNamePreview(const QDateTime& now, int format);
// "12月14日 星期一, 08:05:09": the editor's clock.
QString clockText(const QDateTime& now);
// "bmp", "gif", "jpg", "png", "tif".
QString formatExtension(int format);

}  // namespace pictoly::tasks
