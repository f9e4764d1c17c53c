/*
 * Keeps the history file and its in-memory list. The first load reads the file once, and the
 * loader then reports through noteExists whether each line's file exists. Once every line is
 * known, finishBuilding keeps only the existing ones. entries, add and remove run finishBuilding
 * first, which probes any lines the loader has not reached. Each write rewrites the whole list
 * unless the file exists but could not be read. The store also names and writes unsaved captures.
 */
#include "history/HistoryStore.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cerrno>

#include "codecs/ImageCodecs.h"
#include "common/SafeFile.h"
#include "core/Clock.h"
#include "history/HistoryFile.h"

namespace pictoly {
namespace {

// 0 when the file is gone (or never was), else the errno of the failed removal.
int removeFile(const QString& path) {
  // ENOENT counts as success, so removing an absent file, such as a missing backup, is no error;
  // errno is read only after unlink failed.
  if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return 0;
  return errno;
}

// lstat does not follow links, so a dangling symlink with that name also counts as taken and the
// counter skips it.
bool nameTaken(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

HistoryStore::HistoryStore(QString historyDat, QString unsavedDir, const Clock& clock, QObject* parent)
    : QObject(parent), m_historyDat(std::move(historyDat)), m_unsavedDir(std::move(unsavedDir)), m_clock(clock) {
  // With the trailing slash, file names can be appended directly: "/x/Unsaved" becomes
  // "/x/Unsaved/".
  if (!m_unsavedDir.isEmpty() && !m_unsavedDir.endsWith(u'/')) m_unsavedDir += u'/';
}

HistoryStore::~HistoryStore() = default;

void HistoryStore::readFileOnce() {
  if (m_fileRead) return;
  m_fileRead = true;
  const std::optional<QStringList> lines = historyfile::read(m_historyDat);
  if (lines) {
    m_fileLines = *lines;
  } else if (QFileInfo::exists(m_historyDat)) {
    // There but unreadable: leave it alone rather than overwrite it with what this run adds.
    m_readFailed = true;
  } else {
    safefile::write(m_historyDat, QByteArray());
  }
  // Every line starts unknown; an empty file leaves nothing to wait for, so the list is built at
  // once.
  m_known.assign(static_cast<size_t>(m_fileLines.size()), kUnknown);
  m_unknownCount = static_cast<int>(m_fileLines.size());
  if (m_unknownCount == 0) finishBuilding();
}

void HistoryStore::noteExists(int index, bool exists) {
  // Reports after the build, out-of-range indexes and repeated reports for one line are ignored,
  // so m_unknownCount drops once per line and reaches zero only once.
  if (m_built || index < 0 || index >= static_cast<int>(m_known.size())) return;
  Known& known = m_known[static_cast<size_t>(index)];
  if (known != kUnknown) return;
  known = exists ? kExists : kGone;
  if (--m_unknownCount == 0) finishBuilding();
}

void HistoryStore::finishBuilding() {
  // Reading first lets a write before any load still build from the file; readFileOnce may itself
  // finish the build when the file is empty, hence the check after it.
  readFileOnce();
  if (m_built) return;
  FileProbe probe;
  m_entries.clear();
  m_entries.reserve(m_fileLines.size());
  for (qsizetype i = 0; i < m_fileLines.size(); ++i) {
    Known known = m_known[static_cast<size_t>(i)];
    // Lines the loader has not reported yet are probed here, so an early write keeps every
    // existing entry of the file.
    if (known == kUnknown) known = probe.modifiedMs(m_fileLines[i]) ? kExists : kGone;
    if (known == kExists) m_entries.append(m_fileLines[i]);
  }
  m_built = true;
  m_fileLines.clear();
  m_known.clear();
  m_unknownCount = 0;
}

HistoryLoader HistoryStore::startLoading(int filter) {
  const QDate today = m_clock.now().date();
  readFileOnce();
  // Once the list is built, the loader gets no store pointer and reports nothing back.
  if (m_built) return HistoryLoader(m_entries, filter, today, nullptr);
  return HistoryLoader(m_fileLines, filter, today, this);
}

QStringList HistoryStore::entries() {
  finishBuilding();
  return m_entries;
}

bool HistoryStore::writeFile() {
  if (m_readFailed) return false;
  return historyfile::write(m_historyDat, m_entries);
}

bool HistoryStore::addHistoryEntry(const QString& path) {
  const QString entry = historyfile::trimBlanks(path);
  if (entry.isEmpty()) return false;
  finishBuilding();
  m_entries.append(entry);
  // The signal follows even a failed write, because the entry is in memory either way.
  const bool written = writeFile();
  emit entryAdded(entry);
  return written;
}

bool HistoryStore::delSelectedHist(const QString& path) {
  finishBuilding();
  m_entries.removeAll(path);
  const bool written = writeFile();
  emit entryRemoved(path);
  return written;
}

HistoryStore::ClearResult HistoryStore::clear() {
  // Marking the file read and built keeps later loads and writes from reading the file again and
  // bringing the deleted entries back; clearing m_readFailed lets later writes create the file
  // anew.
  m_fileRead = true;
  m_built = true;
  m_readFailed = false;
  m_fileLines.clear();
  m_known.clear();
  m_unknownCount = 0;
  m_entries.clear();
  // The .bak goes first: a complete one beside a missing file would bring the history back.
  int error = removeFile(safefile::bakPath(m_historyDat));
  if (error == 0) error = removeFile(m_historyDat);
  emit cleared();
  if (error == 0) return ClearResult::Done;
  // Permission and read-only filesystem errors map to AccessDenied, every other errno to Failed.
  return error == EACCES || error == EPERM || error == EROFS ? ClearResult::AccessDenied : ClearResult::Failed;
}

QString HistoryStore::saveUnsavedCopy(const QImage& image) {
  QDir().mkpath(m_unsavedDir);
  QString path;
  do {
    // The counter lives as long as the store, so each call tries a higher number than the last; a
    // failed write still uses up its number.
    ++m_unsavedCounter;
    path = m_unsavedDir + QStringLiteral("未保存截图_") + QString::number(m_unsavedCounter) + QStringLiteral(".bmp");
  } while (nameTaken(path));
  if (!encodeImageFile(image, path, QStringLiteral(".bmp"), EncodeOptions{})) return {};
  return path;
}

}  // namespace pictoly
