/*
 * Builds the stamp tool's widgets, mirrors the library's signals into them, and passes the user's
 * choices back to the library. m_showing is set while the code itself changes the list, so those
 * changes are not taken for user choices. showStamps lists blank icons at once, then starts a pool
 * job that decodes each thumbnail. The job queues each result to the interface's thread, where a
 * generation number drops results of a list no longer shown.
 */
#include "editor/stamps/StampPanel.h"

#include "editor/stamps/StampLibrary.h"
#include "editor/stamps/StampThumbnail.h"
#include "editor/tools/StampPicture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

namespace pictoly {

namespace {

QIcon thumbnailIcon(const QImage& thumbnail) {
  return QIcon(QPixmap::fromImage(thumbnail));
}

}  // namespace

QString StampPanel::folderDialogText() {
  return QStringLiteral(
      "选择自定义印章图像文件夹，可作为印章的图像格式：\nBMP,GIF,JPG,PNG,TIF,ICO,CUR,WMF,"
      "EMF\n提示：当前暂不支持透明PNG图像印章");
}

StampPanel::StampPanel(StampLibrary& library, FolderPicker pickFolder, QWidget* parent)
    : QWidget(parent), m_library(library), m_pickFolder(std::move(pickFolder)) {
  setObjectName(QStringLiteral("StampPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The bar is narrow: the label above, the drop-down and the folder button below it.
  layout->addWidget(new QLabel(QStringLiteral("类别:"), this));
  auto* row = new QHBoxLayout;
  m_categories = new QComboBox(this);
  m_categories->setObjectName(QStringLiteral("CB_StampSort"));
  m_categories->setToolTip(QStringLiteral("印章类别"));
  // The drop-down may shrink to about four characters, to fit the narrow bar.
  m_categories->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_categories->setMinimumContentsLength(4);
  row->addWidget(m_categories, 1);
  m_folderButton = new QToolButton(this);
  m_folderButton->setObjectName(QStringLiteral("CmdOpenStampFolder"));
  m_folderButton->setToolTip(QStringLiteral("选择自定义印章图像文件夹"));
  m_folderButton->setText(QStringLiteral("..."));
  row->addWidget(m_folderButton);
  layout->addLayout(row);
  layout->addWidget(new QLabel(QStringLiteral("印章:"), this));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("LV_Stamp"));
  m_list->setToolTip(QStringLiteral("印章缩略图"));
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(kStampThumbnailSide, kStampThumbnailSide));
  // The grid cell is 6 pixels larger than the icon, which leaves a gap between thumbnails.
  m_list->setGridSize(QSize(kStampThumbnailSide + 6, kStampThumbnailSide + 6));
  m_list->setResizeMode(QListView::Adjust);
  m_list->setMovement(QListView::Static);
  m_list->setWrapping(true);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_list->setMinimumHeight(kStampThumbnailSide + 12);
  layout->addWidget(m_list, 1);

  // activated fires only on a user's choice, not on setCurrentIndex in showCategories.
  connect(m_categories, &QComboBox::activated, this, [this](int index) {
    m_library.chooseCategory(index);
    if (m_list->count() > 0) m_list->setFocus();
  });
  connect(m_folderButton, &QToolButton::clicked, this, [this] {
    if (!m_pickFolder) return;
    // An empty optional means the dialog was cancelled, and the folder stays as it is.
    if (const std::optional<QString> folder = m_pickFolder(folderDialogText(), m_library.customFolder()))
      m_library.setCustomFolder(*folder);
  });
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    // When the list is cleared the row becomes -1, which is ignored.
    if (!m_showing && row >= 0) m_library.chooseStamp(row);
  });
  connect(&m_library, &StampLibrary::categoriesChanged, this, &StampPanel::showCategories);
  connect(&m_library, &StampLibrary::stampsChanged, this, &StampPanel::showStamps);
  connect(&m_library, &StampLibrary::stampChosen, this, &StampPanel::showChosen);
  connect(&m_library, &StampLibrary::stampDropped, this, [this](int index) {
    // Removing the current row moves the current row. The guard keeps that move from choosing a
    // stamp by a shifted index.
    m_showing = true;
    delete m_list->takeItem(index);
    m_showing = false;
  });
  connect(&m_library, &StampLibrary::listFocusWanted, m_list, qOverload<>(&QWidget::setFocus));
  // Shows the library's state at construction, because its signals may already have fired.
  showCategories();
  showStamps();
  showChosen(m_library.chosenIndex());
}

StampPanel::~StampPanel() {
  // The running job checks the counter before each file. The shared pointer keeps the counter
  // alive for the job after the panel is gone.
  ++*m_generation;  // a running job stops
}

void StampPanel::showCategories() {
  m_showing = true;
  m_categories->clear();
  m_categories->addItems(m_library.categories());
  m_categories->setCurrentIndex(m_library.categoryIndex());
  m_showing = false;
}

void StampPanel::showStamps() {
  m_showing = true;
  m_list->clear();
  const QStringList paths = m_library.stamps();
  // A blank transparent square of thumbnail size keeps the grid its final shape while pictures
  // load.
  const QIcon blank = thumbnailIcon(stampThumbnail(QImage()));
  for (const QString& path : paths) {
    auto* item = new QListWidgetItem(blank, QString(), m_list);
    // The path is stored in the item, so a result finds its row even after drops have shifted the
    // rows.
    item->setData(Qt::UserRole, path);
    item->setToolTip(QFileInfo(path).fileName());
  }
  m_showing = false;
  // Raising the number stops the job of the previous list at its next file.
  const int generation = ++*m_generation;
  // The count is reset here, before the job starts. Only results of this generation lower it.
  m_pending = int(paths.size());
  if (paths.isEmpty()) return;
  // The job holds copies of the paths and the counter, and a guarded pointer that becomes null
  // when the panel is destroyed.
  QThreadPool::globalInstance()->start([paths, generation, token = m_generation, panel = QPointer<StampPanel>(this)] {
    for (int row = 0; row < paths.size() && *token == generation; ++row) {
      const QImage picture = readPictureByType(paths.at(row));
      // Scaled here, off the interface's thread; a null thumbnail tells an unreadable file.
      QImage thumbnail = picture.isNull() ? QImage() : stampThumbnail(picture);
      // A queued call on the application object runs the lambda on the interface's thread, where
      // the widgets may be touched.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [panel, generation, path = paths.at(row), thumbnail = std::move(thumbnail)] {
            if (panel) panel->thumbnailDecoded(generation, path, thumbnail);
          },
          Qt::QueuedConnection);
    }
  });
}

void StampPanel::thumbnailDecoded(int generation, const QString& path, const QImage& thumbnail) {
  // Stale results from an earlier list neither change icons nor count.
  if (generation != *m_generation) return;
  --m_pending;
  if (thumbnail.isNull()) {
    // Its header read but its picture did not: it leaves the list.
    m_library.dropUnreadable(path);
    return;
  }
  for (int row = 0; row < m_list->count(); ++row) {
    if (m_list->item(row)->data(Qt::UserRole).toString() == path) {
      m_list->item(row)->setIcon(thumbnailIcon(thumbnail));
      return;
    }
  }
}

void StampPanel::showChosen(int index) {
  // chosenIndex gives -1 when nothing is chosen, and that is ignored.
  if (index < 0 || index >= m_list->count()) return;
  m_showing = true;
  m_list->setCurrentRow(index);
  m_list->scrollToItem(m_list->item(index));
  m_showing = false;
}

}  // namespace pictoly
