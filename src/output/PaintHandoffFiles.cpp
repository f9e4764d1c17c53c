/*
 * Records the BMP files handed to the paint program, loading the list at construction and
 * rewriting it after every change. Each entry pairs a path with an lstat identity. Removal deletes
 * the file only when the identity still matches. The record is GB18030 text with CRLF lines.
 */
#include "output/PaintHandoffFiles.h"

#include "common/Gb18030.h"
#include "common/SafeFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

namespace pictoly {
namespace {

// Empty when the file is gone or not a regular file.
QString identityOf(const QString& path) {
  // lstat treats a symlink at the path as not a regular file, so it gets an empty identity and is
  // never recorded.
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return QStringLiteral("%1:%2:%3:%4.%5")
      .arg(st.st_dev)
      .arg(st.st_ino)
      .arg(st.st_size)
      .arg(st.st_mtim.tv_sec)
      .arg(st.st_mtim.tv_nsec);
}

}  // namespace

PaintHandoffFiles::PaintHandoffFiles(QString recordPath) : m_recordPath(std::move(recordPath)) {
  read();
}

void PaintHandoffFiles::read() {
  const auto bytes = safefile::read(m_recordPath);
  if (!bytes) return;
  // One file a line: its identity, a tab, its path.
  for (const QString& line : gb18030::decode(*bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype tab = line.indexOf(u'\t');
    // Lines without a tab, or with an empty identity, are skipped. The path is everything after
    // the first tab.
    if (tab > 0) m_entries.push_back({line.mid(tab + 1), line.left(tab)});
  }
}

void PaintHandoffFiles::write() const {
  if (m_entries.empty()) {
    // An empty list deletes the record file rather than leaving an empty one.
    QFile::remove(m_recordPath);
    return;
  }
  QString text;
  for (const Entry& entry : m_entries) text += entry.identity + u'\t' + entry.path + QStringLiteral("\r\n");
  safefile::write(m_recordPath, gb18030::encode(text));
}

void PaintHandoffFiles::add(const QString& path) {
  const QString identity = identityOf(path);
  if (identity.isEmpty()) return;
  // A path added again replaces its older entry and moves to the end of the list.
  std::erase_if(m_entries, [&](const Entry& e) { return e.path == path; });
  m_entries.push_back({path, identity});
  write();
}

bool PaintHandoffFiles::removeIfUnchanged(const QString& path) {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.path == path; });
  if (it == m_entries.end()) return false;
  // The entry is forgotten whether or not the file is deleted, so a file the user changed stays
  // and is no longer tracked.
  const bool unchanged = identityOf(path) == it->identity;
  m_entries.erase(it);
  const bool removed = unchanged && QFile::remove(path);
  write();
  return removed;
}

void PaintHandoffFiles::removeAllUnchanged() {
  // Iterates over a copy from paths(), because removeIfUnchanged erases from m_entries as it goes.
  // Each removal rewrites the record.
  for (const QString& path : paths()) removeIfUnchanged(path);
}

QStringList PaintHandoffFiles::paths() const {
  QStringList list;
  for (const Entry& entry : m_entries) list.append(entry.path);
  return list;
}

}  // namespace pictoly
