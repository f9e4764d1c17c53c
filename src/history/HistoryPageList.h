#pragma once

#include "history/HistoryThumbnails.h"

#include <QList>
#include <QUrl>
#include <QWidget>

class QAbstractItemView;
class QLabel;
class QListView;
class QStackedWidget;
class QTreeView;

namespace pictoly {

class HistoryPageModel;

// The list view LV_History of the history page in its four looks (large icons, small icons, list,
// details) over one model and one selection, with the overlay Lbl_NoHistory that covers it when empty.
// Presses, double clicks, the Delete key and drops come out as signals; the page decides.
class HistoryPageList final : public QWidget {
  Q_OBJECT
 public:
  enum ViewType { kLargeIcons = 0, kSmallIcons = 1, kList = 2, kDetails = 3 };
  // The box each capture's thumbnail fits in the large-icon view.
  static constexpr QSize kThumbnailBox{96, 96};

  HistoryPageList(HistoryPageModel& model, QWidget* parent = nullptr);

  void setViewType(int type);  // out-of-range types show details
  int viewType() const { return m_viewType; }
  QAbstractItemView* currentView() const;
  QTreeView* detailsView() const { return m_details; }
  HistoryThumbnails& thumbnails() { return m_thumbnails; }

  // The selected row, else the current one, else -1.
  int selectedRow() const;
  void selectRow(int row);  // selects, makes it current and scrolls it into view
  void scrollToTop();

  void showOverlay(const QString& caption);
  void hideOverlay();
  bool overlayShown() const;
  QString overlayCaption() const;

  // File-name column narrowed by a vertical scroll bar's width once more than 8 rows are listed, so
  // both columns stay visible.
  void updateColumnWidths();

 signals:
  void rowPressed(Qt::MouseButton button, int row, const QPoint& globalPos);  // row -1: no row there
  void rowDoubleClicked(int row);
  void deletePressed();
  void urlsDropped(const QList<QUrl>& urls);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QAbstractItemView* view);

  HistoryPageModel& m_model;
  QStackedWidget* m_stack = nullptr;
  QTreeView* m_details = nullptr;
  QListView* m_icons = nullptr;
  QLabel* m_overlay = nullptr;
  int m_viewType = kDetails;
  HistoryThumbnails m_thumbnails{kThumbnailBox};
};

}  // namespace pictoly
