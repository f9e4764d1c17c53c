#pragma once

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "history/HistoryRow.h"

namespace pictoly {

class HistoryStore;

// Fills the history list in batches, newest entry first, so the page can show the first screen at
// once and take the rest from the event loop. Made by HistoryStore::startLoading().
class HistoryLoader {
 public:
  HistoryLoader() = default;  // already at its end

  bool atEnd() const { return m_next < 0; }

  // Examines up to `maxEntries` further entries (at least one) and returns those that name existing
  // files accepted by the filter, newest first. May return no row without being at the end.
  std::vector<HistoryRow> next(int maxEntries);

  int filter() const { return m_filter; }
  int entryCount() const { return static_cast<int>(m_paths.size()); }
  int examinedCount() const { return entryCount() - 1 - m_next; }

 private:
  friend class HistoryStore;
  HistoryLoader(QStringList paths, int filter, QDate today, HistoryStore* buildingStore);

  QStringList m_paths;  // file order, oldest first
  int m_filter = 0;
  QDate m_today;
  int m_next = -1;                         // index of the next entry to examine, walking down to 0
  QPointer<HistoryStore> m_buildingStore;  // set on the first load: told which entries exist
  FileProbe m_probe;
};

}  // namespace pictoly
