#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "history/HistoryLoader.h"

class QImage;

namespace pictoly {

class Clock;

// The capture history: History.dat and its in-memory entry list, and the Unsaved/ folder.
//
// The in-memory list is built once, by the first load after start-up, from the entries of History.dat
// that name existing files; every write puts out that list, so entries whose files have gone vanish
// from the file at the next write. Later loads show the in-memory list again without rebuilding it.
// Should a write come before the first load has finished, the list is completed first, so no entry
// of the file is ever lost to an early write.
class HistoryStore : public QObject {
  Q_OBJECT

 public:
  HistoryStore(QString historyDat, QString unsavedDir, const Clock& clock, QObject* parent = nullptr);
  ~HistoryStore() override;

  // A loader for the filter (0-3), dated today by the clock. The first call reads History.dat (a
  // missing file is created empty) and the loader then builds the in-memory list as it goes.
  HistoryLoader startLoading(int filter);

  // Appends `path` (blanks trimmed; written even when the file does not exist) and rewrites the file.
  // False when the write failed (the entry stays in memory for the next write) or the path is blank.
  // Emits entryAdded. A History.dat that exists but cannot be read is never overwritten.
  bool addHistoryEntry(const QString& path);

  // Removes every entry equal to `path` and rewrites the file. Emits entryRemoved.
  bool delSelectedHist(const QString& path);

  // Empties the list and deletes History.dat (and a leftover History.dat.bak, so it cannot come
  // back). Image files are never touched. Emits cleared.
  enum class ClearResult { Done, AccessDenied, Failed };
  ClearResult clear();

  // Writes `image` as Unsaved/未保存截图_<n>.bmp: n counts up from 1 in each run, names already taken
  // are skipped. The folder is created when missing. The new file's path, or empty when writing failed.
  QString saveUnsavedCopy(const QImage& image);

  // The in-memory list in file order (completes it first when the first load has not finished).
  QStringList entries();

  const QString& historyDat() const { return m_historyDat; }
  const QString& unsavedDir() const { return m_unsavedDir; }

 signals:
  void entryAdded(const QString& path);
  void entryRemoved(const QString& path);
  void cleared();

 private:
  friend class HistoryLoader;
  enum Known : signed char { kUnknown = -1, kGone = 0, kExists = 1 };

  void readFileOnce();
  void noteExists(int index, bool exists);
  void finishBuilding();
  bool writeFile();

  QString m_historyDat;
  QString m_unsavedDir;
  const Clock& m_clock;
  int m_unsavedCounter = 0;

  bool m_fileRead = false;
  bool m_built = false;
  bool m_readFailed = false;   // History.dat exists but cannot be read: never overwritten
  QStringList m_fileLines;     // History.dat as read, until the list is built
  std::vector<Known> m_known;  // existence of each file line, as the first load finds it
  int m_unknownCount = 0;
  QStringList m_entries;  // the in-memory list once built
};

}  // namespace pictoly
