/*
 * A modal dialog for the mosaic block size with a live preview. Each change of the
 * RedactionStrength control calls showPreview, which asks the RedactionPreview for a mosaic at
 * that size and puts it in the pane. The preview is held by reference and must outlive the dialog.
 */
#include "editor/dialogs/MosaicDialog.h"

#include "editor/dialogs/RedactionDialogParts.h"
#include "editor/redaction/RedactionPreview.h"

#include <QVBoxLayout>
#include <algorithm>

namespace pictoly {

MosaicDialog::MosaicDialog(const RedactionPreview& preview, int blockSize, QWidget* parent)
    : QDialog(parent), m_preview(preview) {
  setUpEditorDialog(*this, QStringLiteral("FrmMosaic"), QStringLiteral("马赛克"));
  QWidget* previewBox = previewFrame(this, m_pane);
  // A start size out of range is clamped, so 1 becomes 2 and 150 becomes 100.
  m_size = new RedactionStrength({QStringLiteral("方块大小(&S):"), QStringLiteral("像素"), "Size", kSmallest, kLargest},
                                 std::clamp(blockSize, kSmallest, kLargest), this);
  connect(m_size, &RedactionStrength::changed, this, &MosaicDialog::showPreview);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(previewBox);
  layout->addWidget(m_size);
  layout->addWidget(okCancelButtons(*this));
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The first preview is drawn here, because setting the start value happened before the connect
  // and emitted nothing.
  showPreview(m_size->value());
}

int MosaicDialog::blockSize() const {
  return m_size->value();
}

void MosaicDialog::showPreview(int blockSize) {
  m_pane->setImage(m_preview.mosaic(blockSize));
}

}  // namespace pictoly
