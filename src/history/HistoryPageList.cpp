/*
 * Shows one history model through a QTreeView (details) and a QListView (the three icon and list
 * looks), stacked so that only the current view is visible. Both views share the tree view's
 * selection model, so the chosen row survives a change of look. The widget filters the events of
 * both views, their viewports and the overlay label. It turns presses, double clicks, Delete and
 * URL drops into signals, and blocks the views' own selection and drag handling. Model row changes
 * and tree resizes recompute the two column widths.
 */
#include "history/HistoryPageList.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>

#include "history/HistoryPageModel.h"

namespace pictoly {
namespace {

// Row count above which updateColumnWidths assumes a vertical scroll bar takes room.
constexpr int kRowsWithoutScrollBar = 8;

// Views may take drops but never start drags. Rows can only be selected one at a time and whole,
// and no item can be edited.
void refuseDragging(QAbstractItemView* view) {
  view->setDragEnabled(false);
  view->setDragDropMode(QAbstractItemView::NoDragDrop);
  view->viewport()->setAcceptDrops(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

HistoryPageList::HistoryPageList(HistoryPageModel& model, QWidget* parent) : QWidget(parent), m_model(model) {
  setObjectName(QStringLiteral("LV_History"));
  m_details = new QTreeView(this);
  m_details->setObjectName(QStringLiteral("LV_History_Details"));
  m_details->setRootIsDecorated(false);
  m_details->setItemsExpandable(false);
  m_details->setUniformRowHeights(true);  // 20,000 rows stay cheap to lay out
  m_details->setAllColumnsShowFocus(true);
  m_details->setModel(&m_model);
  m_details->header()->setStretchLastSection(false);
  m_details->header()->setSectionsMovable(false);

  m_icons = new QListView(this);
  m_icons->setObjectName(QStringLiteral("LV_History_Icons"));
  m_icons->setModel(&m_model);
  // Sharing one selection model keeps selectedRow and selectRow valid whichever view is current.
  m_icons->setSelectionModel(m_details->selectionModel());
  m_icons->setMovement(QListView::Static);
  m_icons->setResizeMode(QListView::Adjust);
  m_icons->setUniformItemSizes(true);
  m_icons->setLayoutMode(QListView::Batched);

  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(m_details), static_cast<QAbstractItemView*>(m_icons)}) {
    refuseDragging(view);
    watch(view);
  }

  m_stack = new QStackedWidget(this);
  m_stack->addWidget(m_icons);
  m_stack->addWidget(m_details);

  // The label fills the same grid cell as the stack and is raised above it, so while shown it
  // hides the list. It accepts drops and is filtered too, so files dropped on the empty page still
  // reach urlsDropped.
  m_overlay = new QLabel(this);
  m_overlay->setObjectName(QStringLiteral("Lbl_NoHistory"));
  m_overlay->setAlignment(Qt::AlignCenter);
  m_overlay->setWordWrap(true);
  m_overlay->setAutoFillBackground(true);
  m_overlay->setAcceptDrops(true);
  m_overlay->installEventFilter(this);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_stack, 0, 0);
  layout->addWidget(m_overlay, 0, 0);
  m_overlay->raise();

  connect(&m_model, &QAbstractItemModel::rowsInserted, this, &HistoryPageList::updateColumnWidths);
  connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &HistoryPageList::updateColumnWidths);
  connect(&m_model, &QAbstractItemModel::modelReset, this, &HistoryPageList::updateColumnWidths);
  // Called last so the stack, the overlay and the model's thumbnail setting all exist before the
  // first look is applied.
  setViewType(kDetails);
}

// Resize and key events reach the view itself, while mouse and drag events arrive at its viewport,
// so both are filtered.
void HistoryPageList::watch(QAbstractItemView* view) {
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
}

void HistoryPageList::setViewType(int type) {
  // For example, a type of 7 or -1 falls back to kDetails.
  m_viewType = type >= kLargeIcons && type <= kDetails ? type : kDetails;
  switch (m_viewType) {
    case kLargeIcons:
      // A gallery: each capture's thumbnail, read as its row comes into view.
      m_icons->setViewMode(QListView::IconMode);
      m_icons->setFlow(QListView::LeftToRight);
      m_icons->setIconSize(kThumbnailBox);
      // The grid adds room around the 96x96 thumbnail for the caption, giving 128x136 cells.
      m_icons->setGridSize(kThumbnailBox + QSize(32, 40));
      break;
    case kSmallIcons:
      m_icons->setViewMode(QListView::ListMode);
      m_icons->setFlow(QListView::LeftToRight);
      m_icons->setIconSize(QSize(16, 16));
      break;
    case kList:
      m_icons->setViewMode(QListView::ListMode);
      m_icons->setFlow(QListView::TopToBottom);
      m_icons->setIconSize(QSize(16, 16));
      break;
    default:
      break;
  }
  // Clears the large-icon grid so the list looks lay items out by their own size.
  if (m_viewType != kLargeIcons) m_icons->setGridSize({});
  // Thumbnails are read only in the large-icon look. Other looks pass null, so the model shows
  // file-type icons.
  m_model.setThumbnails(m_viewType == kLargeIcons ? &m_thumbnails : nullptr);
  if (m_viewType != kDetails) {
    m_icons->setWrapping(true);
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
  }
  m_stack->setCurrentWidget(currentView());
}

QAbstractItemView* HistoryPageList::currentView() const {
  if (m_viewType == kDetails) return m_details;
  return m_icons;
}

int HistoryPageList::selectedRow() const {
  const QItemSelectionModel* selection = m_details->selectionModel();
  const QModelIndexList rows = selection->selectedRows();
  if (!rows.isEmpty()) return rows.first().row();
  const QModelIndex current = selection->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void HistoryPageList::selectRow(int row) {
  const QModelIndex index = m_model.index(row, 0);
  if (!index.isValid()) return;
  // Going through the shared selection model updates both views at once.
  m_details->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  currentView()->scrollTo(index);
}

void HistoryPageList::scrollToTop() {
  const QModelIndex first = m_model.index(0, 0);
  if (!first.isValid()) return;
  currentView()->scrollTo(first);
  // Commands without a pressed row act on the top row, as long as nothing else was chosen.
  if (!m_details->selectionModel()->currentIndex().isValid())
    m_details->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

void HistoryPageList::showOverlay(const QString& caption) {
  m_overlay->setText(caption);
  m_overlay->show();
  m_overlay->raise();
}

void HistoryPageList::hideOverlay() {
  m_overlay->hide();
}

bool HistoryPageList::overlayShown() const {
  // isHidden reflects only show and hide on the label, not whether the page itself is visible.
  return !m_overlay->isHidden();
}

QString HistoryPageList::overlayCaption() const {
  return m_overlay->text();
}

void HistoryPageList::updateColumnWidths() {
  // The date column fits a sample date string plus both header margins and 12 pixels of slack.
  const int dateWidth = m_details->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) +
                        2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
  int available = m_details->width() - 2 * m_details->frameWidth();
  if (m_model.rowCount() > kRowsWithoutScrollBar) available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  m_details->setColumnWidth(HistoryPageModel::kModified, dateWidth);
  // For example, a width of 400 with a 1-pixel frame gives 398. With 10 rows and a 16-pixel scroll
  // bar that drops to 382, and a 150-pixel date column leaves 232 for the file name. The file-name
  // column never drops below half the date width (75 here).
  m_details->setColumnWidth(HistoryPageModel::kFileName, std::max(available - dateWidth, dateWidth / 2));
}

bool HistoryPageList::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
      // Only the tree's own resize matters; the column widths depend on its width.
      if (watched == m_details) updateColumnWidths();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      // Presses elsewhere, such as on the header or the overlay, keep their normal handling.
      if (watched != m_details->viewport() && watched != m_icons->viewport()) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = currentView()->indexAt(mouse->position().toPoint());
      if (event->type() == QEvent::MouseButtonDblClick) {
        // Double clicks with other buttons or on empty space are swallowed without a signal.
        if (mouse->button() != Qt::LeftButton || !index.isValid()) return true;
        selectRow(index.row());
        emit rowDoubleClicked(index.row());
        return true;
      }
      // Middle and other buttons go on to the view unchanged.
      if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) break;
      if (index.isValid()) {
        selectRow(index.row());
      } else if (mouse->button() == Qt::RightButton) {
        // A right press on empty space clears the selection, while a left press there keeps it.
        // Either way rowPressed reports row -1.
        m_details->selectionModel()->clear();
      }
      currentView()->setFocus(Qt::MouseFocusReason);
      emit rowPressed(mouse->button(), index.isValid() ? index.row() : -1, mouse->globalPosition().toPoint());
      return true;  // no rubber band and no drag from here
    }
    case QEvent::KeyPress:
      // Only the views themselves get key events. A Delete keypress arriving at a viewport is not
      // turned into a signal here.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && (watched == m_details || watched == m_icons)) {
        emit deletePressed();
        return true;
      }
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      // Only drags carrying URLs show a drop cursor. Every drag event is consumed either way, so
      // the views never run their own drop logic.
      if (drag->mimeData()->hasUrls()) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // A drop without URLs is consumed and ignored.
      if (!drop->mimeData()->hasUrls()) return true;
      drop->acceptProposedAction();
      emit urlsDropped(drop->mimeData()->urls());
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace pictoly
