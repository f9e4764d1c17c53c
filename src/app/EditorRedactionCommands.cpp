/*
 * Wires the mosaic and effects actions to one shared path: each handler gives run a factory for
 * its dialog and a function that turns the accepted dialog's choices into the area's new pixels.
 * run merges the floating object, finds the area from the selection or the whole image, builds a
 * preview sized for the owner window, and runs the dialog modally with the busy gate held. On OK
 * the applied pixels go in as one commitPixels call. QPointers on the document and the dialog let
 * run notice either one being destroyed during exec().
 */
#include "app/EditorRedactionCommands.h"

#include "actions/ActionRegistry.h"
#include "core/BusyGate.h"
#include "editor/EditorDocument.h"
#include "editor/dialogs/EffectsDialog.h"
#include "editor/dialogs/MosaicDialog.h"
#include "editor/dialogs/RedactionDialogParts.h"
#include "editor/redaction/GaussianBlur.h"
#include "editor/redaction/Mosaic.h"
#include "editor/redaction/RedactionArea.h"
#include "editor/redaction/RedactionPreview.h"
#include "editor/redaction/Sharpen.h"
#include "settings/SettingKeys.h"
#include "settings/SettingValues.h"

#include <QPointer>

namespace pictoly {

EditorRedactionCommands::EditorRedactionCommands(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)) {
  m_parts.actions.setHandler(ActionId::Mosaic, [this] {
    run(
        [this](const RedactionPreview& preview, QWidget* owner) {
          return new MosaicDialog(preview, m_parts.settings.intValue(keys::MosaicSize), owner);
        },
        [this](const QDialog& dialog, const QImage& image, const RedactionArea& area) {
          // The static_cast holds only because the factory paired with this function built a
          // MosaicDialog. The block size is saved so the next mosaic dialog opens with it.
          const int block = static_cast<const MosaicDialog&>(dialog).blockSize();
          m_parts.settings.setInt(keys::MosaicSize, block);
          return mosaicOf(image, area, block);
        });
  });
  m_parts.actions.setHandler(ActionId::Effects, [this] {
    run([](const RedactionPreview& preview, QWidget* owner) { return new EffectsDialog(preview, owner); },
        [](const QDialog& dialog, const QImage& image, const RedactionArea& area) {
          const auto& effects = static_cast<const EffectsDialog&>(dialog);
          // Both filters take the same strength; only the effect choice decides between blur and
          // sharpen.
          return effects.effect() == EffectsDialog::Effect::Blur ? gaussianBlurOf(image, area, effects.strength())
                                                                 : sharpenOf(image, area, effects.strength());
        });
  });
}

void EditorRedactionCommands::run(const MakeDialog& make, const Apply& apply) {
  // A QPointer becomes null if the document is destroyed while the dialog runs, which the check
  // after exec() relies on.
  const QPointer<EditorDocument> document = m_parts.document ? m_parts.document() : nullptr;
  if (!document) return;
  // The dialog shows, and the command changes, the image with the floating object merged.
  document->commitPendingObject();
  const RedactionArea area = redactionArea(document->size(), document->isSel() ? &document->selection() : nullptr);
  // With an empty area there is nothing to change, so no dialog opens.
  if (area.isEmpty()) return;
  QWidget* owner = m_parts.owner ? m_parts.owner() : nullptr;
  const RedactionPreview preview(document->image(), area, RedactionPreviewPane::boxPixels(owner));
  // The dialog is the editor window's child: closing the editor takes it along and ends exec().
  const QPointer<QDialog> dialog = make(preview, owner);
  bool accepted = false;
  {
    // The hold lasts only for exec(): leaving the block releases the gate before any pixels are
    // committed.
    BusyGateHold hold(m_parts.gate);
    accepted = dialog->exec() == QDialog::Accepted;
  }
  if (accepted && dialog && document) document->commitPixels(area.rect, apply(*dialog, document->image(), area));
  // If the dialog already went with its owner, data() is null and the delete does nothing.
  delete dialog.data();
}

}  // namespace pictoly
