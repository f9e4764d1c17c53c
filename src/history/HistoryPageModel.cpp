/*
 * Holds the history rows in a flat vector in display order and serves them as a two-column table:
 * file name with its picture, and modification date. The picture comes from an optional thumbnail
 * source, else from the file-type icons. Row changes go through the matching begin/end calls so
 * attached views stay in step. Thumbnail arrivals are coalesced into one decoration-only
 * dataChanged per event-loop turn.
 */
#include "history/HistoryPageModel.h"

#include "history/HistoryRules.h"
#include "history/HistoryThumbnails.h"

#include <QTimer>

namespace pictoly {

int HistoryPageModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int HistoryPageModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant HistoryPageModel::data(const QModelIndex& index, int role) const {
  // Rejects rows past the end so row() never reaches its bounds-checked at().
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const HistoryRow& r = row(index.row());
  switch (role) {
    case Qt::DisplayRole:
      // Every column other than kFileName shows the date.
      return index.column() == kFileName ? r.fileName : formatHistoryDate(r.modified);
    case Qt::DecorationRole:
      if (index.column() != kFileName) break;
      if (m_thumbnails) {
        const QPixmap thumbnail = m_thumbnails->thumbnail(r.path);
        if (!thumbnail.isNull()) return thumbnail;
      }
      // Falls back to the file-type icon, which is an empty icon for index 0 or other unknown
      // indices.
      return m_icons.icon(r.iconIndex);
    case Qt::ToolTipRole:
    // The tooltip and the custom path role both give the full path.
    case kPathRole:
      return r.path;
    default:
      break;
  }
  return {};
}

QVariant HistoryPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == kFileName) return QStringLiteral("图像文件名");
  if (section == kModified) return QStringLiteral("修改日期");
  return {};
}

Qt::ItemFlags HistoryPageModel::flags(const QModelIndex& index) const {
  // Only the root is drop-enabled, so drops land on the list as a whole. Items never carry
  // ItemIsDragEnabled.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void HistoryPageModel::appendRows(std::vector<HistoryRow> rows) {
  // An empty batch returns early, because beginInsertRows needs last >= first. For example,
  // appending 2 rows to 3 announces rows 3 to 4.
  if (rows.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  endInsertRows();
}

void HistoryPageModel::insertAtTop(HistoryRow row) {
  beginInsertRows({}, 0, 0);
  m_rows.insert(m_rows.begin(), std::move(row));
  endInsertRows();
}

void HistoryPageModel::removeAt(int row) {
  // Out-of-range rows are ignored without any notification.
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
}

void HistoryPageModel::clear() {
  // An empty model is not reset, so views are not reset needlessly.
  if (m_rows.empty()) return;
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

QStringList HistoryPageModel::fileNames() const {
  QStringList names;
  names.reserve(static_cast<qsizetype>(m_rows.size()));
  for (const HistoryRow& r : m_rows) names.append(r.fileName);
  return names;
}

void HistoryPageModel::setThumbnails(HistoryThumbnails* thumbnails) {
  // Setting the same source again does nothing. Otherwise the old source is disconnected, the new
  // one connected, and every row's picture refreshed.
  if (thumbnails == m_thumbnails) return;
  if (m_thumbnails) disconnect(m_thumbnails, nullptr, this, nullptr);
  m_thumbnails = thumbnails;
  if (m_thumbnails) connect(m_thumbnails, &HistoryThumbnails::ready, this, &HistoryPageModel::thumbnailsArrived);
  decorationsChanged();
}

// Reads finish one by one: the view repaints once for all that arrived in one turn of the event loop
// (a zero wait, not a TimerSource's: there is no time for a test to move).
void HistoryPageModel::thumbnailsArrived() {
  // The flag is cleared before the refresh is emitted. A ready signal during that repaint
  // therefore queues another turn.
  if (m_refreshQueued) return;
  m_refreshQueued = true;
  QTimer::singleShot(0, this, [this] {
    m_refreshQueued = false;
    decorationsChanged();
  });
}

void HistoryPageModel::decorationsChanged() {
  // Spans the whole file-name column but only the decoration role, so views repaint pictures
  // without re-reading text.
  if (!m_rows.empty()) emit dataChanged(index(0, kFileName), index(rowCount() - 1, kFileName), {Qt::DecorationRole});
}

}  // namespace pictoly
