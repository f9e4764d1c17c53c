#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "tasks/TaskRecord.h"

// TimerTask.dat: GB18030 text, a header line, then one task a line (CR LF), its seven fields apart by
// a single LF: kind, params, freqCode, freqParams, time, name, enabled.
namespace pictoly::taskfile {

inline const QString kHeader = QStringLiteral("紫晶鹿定时任务助手配置文件V3 请勿对本文件进行任何修改");

struct Parsed {
  QList<TaskRecord> tasks;
  bool hadHeader = false;  // false for a file of an earlier version, which is rewritten at once
  bool empty = false;      // no bytes at all: the defaults take its place
  int skippedLines = 0;    // lines with fewer than seven fields
};

// Never fails: a line ends at CR or CR LF (a lone LF is a field separator), and a line that does not
// hold seven fields is skipped without touching its neighbours. A file without the header gets the
// default capture task in front, unless its first line is that task.
Parsed parse(const QByteArray& bytes);

// The header and every task, each line ended by CR LF.
QByteArray serialize(const QList<TaskRecord>& tasks);

// A leftover TimerTask.dat.bak is trusted only when it ends with CR LF, which a write always puts last.
bool isComplete(const QByteArray& bytes);

struct Loaded {
  QList<TaskEntry> entries;
  bool saved = false;       // the loader wrote the file (created, filled with defaults or upgraded)
  bool unreadable = false;  // the file exists but could not be read: left alone, the list stays empty
};

// The task list from `path`: the three defaults for a missing or empty file, the upgrade of an older
// one; writes the file itself in those cases. `now` seeds the update check's random weekday.
Loaded load(const QString& path, int monitorCount, const QDateTime& now);

// Whole-file rewrite through TimerTask.dat.bak; false when it failed (the old file then stays).
bool save(const QString& path, const QList<TaskEntry>& entries);

}  // namespace pictoly::taskfile
