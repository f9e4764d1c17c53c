#include "editor/dialogs/MosaicDialog.h"

#include "editor/dialogs/RedactionDialogParts.h"
#include "editor/redaction/RedactionPreview.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pictoly {

MosaicDialog::MosaicDialog(const RedactionPreview& preview, int blockSize, QWidget* parent)
    : QDialog(parent), m_preview(preview) {
  setUpEditorDialog(*this, QStringLiteral("FrmMosaic"), QStringLiteral("马赛克"));
  auto* previewBox = new QGroupBox(QStringLiteral("预览"), this);
  m_pane = new RedactionPreviewPane(previewBox);
  (new QVBoxLayout(previewBox))->addWidget(m_pane, 0, Qt::AlignCenter);
  m_size = new RedactionStrength({QStringLiteral("方块大小(&S):"), QStringLiteral("像素"), "Size", kSmallest, kLargest},
                                 std::clamp(blockSize, kSmallest, kLargest), this);
  connect(m_size, &RedactionStrength::changed, this, &MosaicDialog::showPreview);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("CmdOk"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CmdCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(previewBox);
  layout->addWidget(m_size);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  showPreview(m_size->value());
}

int MosaicDialog::blockSize() const {
  return m_size->value();
}

void MosaicDialog::showPreview(int blockSize) {
  m_pane->setImage(m_preview.mosaic(blockSize));
}

}  // namespace pictoly
