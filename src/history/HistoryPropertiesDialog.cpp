/*
 * Builds a modal-style dialog of read-only, selectable labels describing one file: name, native
 * folder path, size, creation and modification times, and pixel dimensions. Everything is read
 * once, in the constructor, from QFileInfo and from the image header via QImageReader. The single
 * OK button accepts the dialog.
 */
#include "history/HistoryPropertiesDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "history/HistoryRules.h"

namespace pictoly {
namespace {

QString sizeText(qint64 bytes) {
  const QString exact = QLocale::c().toString(bytes);
  // Sizes under 1024 bytes show only the byte count, e.g. 512 gives "512" and its unit.
  if (bytes < 1024) return QStringLiteral("%1 字节").arg(exact);
  // Larger sizes show the C locale's readable size followed by the exact byte count in
  // parentheses.
  return QStringLiteral("%1 (%2 字节)").arg(QLocale::c().formattedDataSize(bytes), exact);
}

QString timeText(const QDateTime& t) {
  // Invalid times show "-". This happens for a creation time when the file system does not report
  // one.
  return t.isValid() ? formatHistoryDate(t) : QStringLiteral("-");
}

}  // namespace

HistoryPropertiesDialog::HistoryPropertiesDialog(const QString& path, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HistoryPropertiesDialog"));
  const QFileInfo info(path);
  setWindowTitle(QStringLiteral("%1 属性").arg(info.fileName()));
  auto* form = new QFormLayout;
  // Each row gets a named label that is parented to the dialog and selectable with the mouse.
  auto addRow = [this, form](const char* name, const QString& caption, const QString& value) {
    auto* label = new QLabel(value, this);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, label);
  };
  addRow("Lbl_Name", QStringLiteral("名称:"), info.fileName());
  addRow("Lbl_Folder", QStringLiteral("位置:"), QDir::toNativeSeparators(info.absolutePath()));
  addRow("Lbl_Size", QStringLiteral("大小:"), sizeText(info.size()));
  addRow("Lbl_Created", QStringLiteral("创建时间:"), timeText(info.birthTime()));
  addRow("Lbl_Modified", QStringLiteral("修改时间:"), timeText(info.lastModified()));
  QImageReader reader(path);
  // QImageReader::size reads the dimensions without decoding the picture. An invalid size, as for
  // a non-image or unreadable file, shows "-".
  const QSize size = reader.size();
  addRow("Lbl_Dimensions", QStringLiteral("尺寸:"),
         size.isValid() ? QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()) : QStringLiteral("-"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

}  // namespace pictoly
