#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace pictoly {

// One row of the history list.
struct HistoryRow {
  QString path;        // full path, the row's tag
  QString fileName;    // the text after the last '/'
  QDateTime modified;  // the file's last-modified time, local
  int iconIndex = 0;   // historyIconIndex(fileName)
};

HistoryRow makeHistoryRow(const QString& path, const QDateTime& modified);

// The row for `path` when it names an existing regular file (symbolic links followed).
std::optional<HistoryRow> statHistoryRow(const QString& path);

// Existence and modification time of many files in a row: one stat() each, the name converted into
// a buffer that is reused.
class FileProbe {
 public:
  // Last-modified time in milliseconds since the epoch of an existing regular file; nothing otherwise.
  std::optional<qint64> modifiedMs(const QString& path);

 private:
  QByteArray m_name;
};

}  // namespace pictoly
