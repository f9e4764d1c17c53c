/*
 * Builds history rows from paths. statHistoryRow checks a path with one stat() call through
 * FileProbe and stamps the row with the file's modification time. FileProbe keeps its UTF-8 name
 * buffer between calls, so probing many files reuses one allocation.
 */
#include "history/HistoryRow.h"

#include <sys/stat.h>
#include <QStringEncoder>

#include "history/HistoryRules.h"

namespace pictoly {

HistoryRow makeHistoryRow(const QString& path, const QDateTime& modified) {
  return HistoryRow{path, historyFileName(path), modified, historyIconIndex(path)};
}

std::optional<HistoryRow> statHistoryRow(const QString& path) {
  // Each call uses a fresh probe, so separate lookups share no buffer.
  FileProbe probe;
  const std::optional<qint64> ms = probe.modifiedMs(path);
  if (!ms) return std::nullopt;
  return makeHistoryRow(path, QDateTime::fromMSecsSinceEpoch(*ms));
}

std::optional<qint64> FileProbe::modifiedMs(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  // File names are UTF-8 on this platform (what QFile::encodeName gives), without a new allocation per file.
  QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // Reserves the worst-case encoded length plus one byte for the terminating NUL written below.
  m_name.resize(encoder.requiredSpace(path.size()) + 1);
  char* end = encoder.appendToBuffer(m_name.data(), path);
  *end = '\0';
  struct stat st;
  // stat() follows symbolic links. Directories and other non-regular files give no time.
  if (::stat(m_name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // For example, tv_sec 10 and tv_nsec 2,500,000 give 10002 ms.
  return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

}  // namespace pictoly
