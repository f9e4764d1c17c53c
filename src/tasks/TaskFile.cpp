/*
 * Reads and writes the task list file. Raw bytes are split into lines at CR, each line is decoded
 * from GB18030 and trimmed, then split at LF into a task record; writing joins the fields again
 * and ends the header and each task with CR LF. load reads through safefile with isComplete as its
 * check, falls back to the defaults for a missing or empty file, and saves straight away when it
 * created or upgraded the file.
 */
#include "tasks/TaskFile.h"

#include <QFileInfo>

#include "common/Gb18030.h"
#include "common/SafeFile.h"

namespace pictoly::taskfile {
namespace {

constexpr int kFieldCount = 7;

// Only spaces and tabs are removed, so " \tab " gives "ab" and an all-blank line gives an empty
// string.
QString trimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

// The lines of the file as raw bytes. CR never occurs inside a GB18030 sequence, so damaged bytes stay
// inside their own line.
QList<QByteArray> splitLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A lone LF stays inside the line, where it separates fields.
    if (bytes[i] != '\r') continue;
    lines.append(bytes.mid(start, i - start));
    start = i + 1;
    if (start < n && bytes[start] == '\n') ++start;
    // After CR LF both bytes are used up; setting i to start - 1 lets the loop's ++i resume
    // exactly at start.
    i = start - 1;
  }
  // A file ending in CR LF leaves start == n, so no empty last line is added.
  if (start < n) lines.append(bytes.mid(start));
  return lines;
}

std::optional<TaskRecord> recordFrom(const QString& line) {
  const QStringList fields = line.split(u'\n');
  // Fields beyond the seventh are ignored.
  if (fields.size() < kFieldCount) return std::nullopt;
  TaskRecord task;
  task.kind = trimBlanks(fields[0]);
  task.params = trimBlanks(fields[1]);
  task.freqCode = trimBlanks(fields[2]);
  task.freqParams = trimBlanks(fields[3]);
  task.time = trimBlanks(fields[4]);
  task.name = tasks::nameFromFile(trimBlanks(fields[5]));
  // Any text other than "true" in any letter case reads as disabled.
  task.enabled = trimBlanks(fields[6]).compare(u"true", Qt::CaseInsensitive) == 0;
  return task;
}

QString lineOf(const TaskRecord& task) {
  return QStringList{task.kind,
                     task.params,
                     task.freqCode,
                     task.freqParams,
                     task.time,
                     tasks::nameForFile(task.name),
                     task.enabled ? QStringLiteral("True") : QStringLiteral("False")}
      .join(u'\n');
}

}  // namespace

Parsed parse(const QByteArray& bytes) {
  Parsed parsed;
  if (bytes.isEmpty()) {
    parsed.empty = true;
    return parsed;
  }
  const QList<QByteArray> lines = splitLines(bytes);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = trimBlanks(gb18030::decode(lines[i]));
    if (i == 0) {
      parsed.hadHeader = line == kHeader;
      if (parsed.hadHeader) continue;
      // An older file: its tasks follow the default capture task, unless it starts with that task.
      if (line != lineOf(tasks::defaultCaptureTask())) parsed.tasks.append(tasks::defaultCaptureTask());
    }
    if (std::optional<TaskRecord> task = recordFrom(line)) {
      parsed.tasks.append(std::move(*task));
    } else if (!line.isEmpty()) {
      ++parsed.skippedLines;
    }
  }
  return parsed;
}

QByteArray serialize(const QList<TaskRecord>& tasks) {
  // The header is written even for an empty list, so a saved empty list parses as non-empty and
  // later loads with no tasks rather than the defaults.
  QByteArray bytes = gb18030::encode(kHeader) + "\r\n";
  for (const TaskRecord& task : tasks) bytes += gb18030::encode(lineOf(task)) + "\r\n";
  return bytes;
}

bool isComplete(const QByteArray& bytes) {
  return bytes.endsWith("\r\n");
}

Loaded load(const QString& path, int monitorCount, const QDateTime& now) {
  Loaded loaded;
  const std::optional<QByteArray> bytes = safefile::read(path, isComplete);
  if (!bytes && QFileInfo::exists(path)) {
    // Rewriting a file we could not read would replace the user's tasks with the defaults.
    loaded.unreadable = true;
    return loaded;
  }
  const Parsed parsed = parse(bytes.value_or(QByteArray()));
  if (!bytes || parsed.empty) {
    loaded.entries = tasks::defaultTasks(3, monitorCount, now);
  } else {
    for (const TaskRecord& task : parsed.tasks) loaded.entries.append(tasks::entryFor(task, monitorCount));
  }
  // A readable file that has the header is left as it is, and saved stays false.
  if (!bytes || parsed.empty || !parsed.hadHeader) loaded.saved = save(path, loaded.entries);
  return loaded;
}

bool save(const QString& path, const QList<TaskEntry>& entries) {
  QList<TaskRecord> tasks;
  tasks.reserve(entries.size());
  for (const TaskEntry& entry : entries) tasks.append(entry.record);
  return safefile::write(path, serialize(tasks)).ok();
}

}  // namespace pictoly::taskfile
