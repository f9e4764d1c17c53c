/*
 * Walks the stored paths from the last index down to 0, probing each file's modification time and
 * keeping rows the filter accepts; on the first load it also tells the store which entries exist.
 */
#include "history/HistoryLoader.h"

#include <algorithm>

#include "history/HistoryRules.h"
#include "history/HistoryStore.h"

namespace pictoly {

HistoryLoader::HistoryLoader(QStringList paths, int filter, QDate today, HistoryStore* buildingStore)
    : m_paths(std::move(paths)),
      m_filter(filter),
      m_today(today),
      m_next(static_cast<int>(m_paths.size()) - 1),
      m_buildingStore(buildingStore) {}

std::vector<HistoryRow> HistoryLoader::next(int maxEntries) {
  std::vector<HistoryRow> rows;
  if (atEnd()) return rows;
  // With 250 paths and maxEntries 200: stop is 49, so entries 249 to 50; the next call gets stop
  // -1, entries 49 to 0.
  const int stop = std::max(-1, m_next - std::max(1, maxEntries));
  rows.reserve(static_cast<size_t>(m_next - stop));
  for (; m_next > stop; --m_next) {
    const QString& path = m_paths.at(m_next);
    const std::optional<qint64> ms = m_probe.modifiedMs(path);
    if (m_buildingStore) m_buildingStore->noteExists(m_next, ms.has_value());
    if (!ms) continue;
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(*ms);
    if (!historyFilterAccepts(m_filter, historyAgeInDays(modified.date(), m_today))) continue;
    rows.push_back(makeHistoryRow(path, modified));
  }
  // Dropped at the end, so the store is told only during one pass.
  if (atEnd()) m_buildingStore = nullptr;
  return rows;
}

}  // namespace pictoly
