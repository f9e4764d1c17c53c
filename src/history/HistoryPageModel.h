#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "history/HistoryPageIcons.h"
#include "history/HistoryRow.h"

namespace pictoly {

class HistoryThumbnails;

// The rows of the history list in display order (newest at the top): "图像文件名" with the file's
// icon and its path as tooltip, and "修改日期". Rows cannot be dragged out.
class HistoryPageModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kFileName = 0, kModified = 1, kColumnCount };
  static constexpr int kPathRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void appendRows(std::vector<HistoryRow> rows);  // below the shown ones (older entries of a load)
  void insertAtTop(HistoryRow row);               // an entry added while shown
  void removeAt(int row);
  void clear();

  const HistoryRow& row(int row) const { return m_rows.at(static_cast<size_t>(row)); }
  QStringList fileNames() const;  // top to bottom

  // With thumbnails, a row's picture is its image's thumbnail once read (the file-type icon until
  // then, and for files that are no image); nothing stops the list while they are read.
  void setThumbnails(HistoryThumbnails* thumbnails);

 private:
  void thumbnailsArrived();
  void decorationsChanged();

  std::vector<HistoryRow> m_rows;
  HistoryPageIcons m_icons;
  QPointer<HistoryThumbnails> m_thumbnails;  // the list that owns them may go first
  bool m_refreshQueued = false;
};

}  // namespace pictoly
