/*
 * Registers the editor's image commands with the action registry at construction. Each handler
 * asks the target function for the live document every time it runs, and does nothing while none
 * is open. Turns, mirrors, decolour and invert apply at once. Rotate, resize, canvas size and
 * border open a modal dialog, copy out its choices, delete it, and then change the picture with
 * one reshapeImage or transformImage call. Colours chosen in these dialogs are written back as the
 * editor's colours and to the saved settings.
 */
#include "app/EditorImageCommands.h"

#include "actions/ActionRegistry.h"
#include "editor/EditorDocument.h"
#include "editor/dialogs/FrmCanvas.h"
#include "editor/dialogs/FrmResize.h"
#include "editor/dialogs/FrmSide.h"
#include "editor/dialogs/RotateFrm.h"
#include "editor/tools/BgrColor.h"
#include "editor/tools/ToolOptions.h"
#include "editor/transforms/CanvasSize.h"
#include "editor/transforms/ColourTransforms.h"
#include "editor/transforms/FreeRotation.h"
#include "editor/transforms/Outline.h"
#include "editor/transforms/PixelMoves.h"
#include "settings/SettingValues.h"

#include <QPointer>

namespace pictoly {

namespace {

std::optional<SelectionFrame> selectionOf(const EditorDocument& document) {
  // Without a selection the result is empty, so mirrored and outlined receive no frame.
  if (!document.isSel()) return std::nullopt;
  return document.selection();
}

// A colour as the pictures hold it (0xRRGGBB) from its stored form (0x00BBGGRR).
QRgb pixelOfBgr(int bgr) {
  // rgb() gives 0xAARRGGBB and the mask drops the alpha, so opaque red 0xFFFF0000 becomes
  // 0x00FF0000.
  return bgrToColor(bgr).rgb() & 0xffffffu;
}

}  // namespace

EditorImageCommands::EditorImageCommands(Parts parts, std::function<Target()> target, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_target(std::move(target)) {
  ActionRegistry& actions = m_parts.actions;
  const auto onDocument = [this](auto fn) {
    return [this, fn] {
      if (EditorDocument* document = m_target().document) fn(*document);
    };
  };
  const auto turn = [onDocument](RightAngle angle) {
    return onDocument([angle](EditorDocument& d) {
      d.reshapeImage([angle](const QImage& image) { return rotatedRightAngle(image, angle); });
    });
  };
  actions.setHandler(ActionId::Rotate180, turn(RightAngle::Half));
  actions.setHandler(ActionId::RotateClockwise, turn(RightAngle::Clockwise));
  actions.setHandler(ActionId::RotateCounterClockwise, turn(RightAngle::CounterClockwise));
  const auto mirror = [onDocument](MirrorAxis axis) {
    return onDocument([axis](EditorDocument& d) {
      d.commitPendingObject();
      const std::optional<SelectionFrame> selection = selectionOf(d);
      d.transformImage([axis, selection](const QImage& image) { return mirrored(image, axis, selection); });
    });
  };
  actions.setHandler(ActionId::MirrorHorizontal, mirror(MirrorAxis::Horizontal));
  actions.setHandler(ActionId::MirrorVertical, mirror(MirrorAxis::Vertical));
  actions.setHandler(ActionId::Decolour, onDocument([](EditorDocument& d) {
                       d.commitPendingObject();
                       // Decolour acts only with no selection shown; with one, it only commits the
                       // floating object.
                       if (!d.isSel()) d.transformImage(greyed);
                     }));
  actions.setHandler(ActionId::Invert, onDocument([](EditorDocument& d) {
                       d.commitPendingObject();
                       // Invert works the other way round: it needs a selection and changes only
                       // inside it.
                       if (!d.isSel()) return;
                       const SelectionFrame selection = d.selection();
                       d.transformImage([selection](const QImage& image) { return inverted(image, selection); });
                     }));
  actions.setHandler(ActionId::RotateFree, [this] { rotateFree(); });
  actions.setHandler(ActionId::ResizeImage, [this] { resizeImage(); });
  actions.setHandler(ActionId::CanvasSize, [this] { resizeCanvas(); });
  actions.setHandler(ActionId::Border, [this] { outline(); });
}

void EditorImageCommands::setEditorColour(bool foreground, const QColor& colour) {
  const int bgr = colorToBgr(colour);
  ToolOptions* options = m_target().options;
  // With no editor open, the colour is stored straight in the settings; otherwise it goes to the
  // tool options.
  if (!options) {
    m_parts.settings.setInt(foreground ? keys::edForeColor : keys::edBackColor, bgr);
  } else if (foreground) {
    options->setForeColor(bgr);
  } else {
    options->setBackColor(bgr);
  }
}

void EditorImageCommands::rotateFree() {
  const Target target = m_target();
  if (!target.document) return;
  // QPointers are used because exec() runs its own event loop, during which the editor and its
  // document can be destroyed. Both are checked before the dialog's values are read.
  QPointer<EditorDocument> document = target.document;
  document->commitPendingObject();
  const QColor startFill = bgrToColor(m_parts.settings.intValue(keys::RPBGColor));
  QPointer<RotateFrm> dialog =
      new RotateFrm(document->image(), startFill, m_parts.colours, m_parts.gate, target.window);
  dialog->exec();
  // The editor may have closed meanwhile, taking the dialog with it.
  if (!dialog || !document) return;
  const double angle = dialog->angle();
  const QColor fill = dialog->fill();
  const bool fillChanged = dialog->fillChanged();
  // The values are copied out before the dialog is deleted.
  delete dialog;
  // An angle of exactly zero changes nothing, not even the saved fill.
  if (angle == 0) return;
  if (fillChanged) {
    // The fill becomes the editor's background colour too.
    setEditorColour(false, fill);
    m_parts.settings.setInt(keys::RPBGColor, colorToBgr(fill));
  }
  // When rightAngleOf returns a value, the right-angle turn is used and the fill plays no part.
  const std::optional<RightAngle> right = rightAngleOf(angle);
  const QRgb pixel = fill.rgb() & 0xffffffu;
  document->reshapeImage([angle, right, pixel](const QImage& image) {
    return right ? rotatedRightAngle(image, *right) : rotatedFree(image, angle, pixel);
  });
}

void EditorImageCommands::resizeImage() {
  const Target target = m_target();
  if (!target.document) return;
  QPointer<EditorDocument> document = target.document;
  document->commitPendingObject();
  QPointer<FrmResize> dialog = new FrmResize(document->size(), m_parts.messenger, m_parts.gate, target.window);
  // The accept result is read right after exec(), but the size is applied only if the editor still
  // exists and the dialog was accepted.
  const bool accepted = dialog->exec() == QDialog::Accepted;
  if (!dialog || !document) return;
  const QSize size = dialog->chosenSize();
  delete dialog;
  if (accepted) document->resizePic(size.width(), size.height());
}

void EditorImageCommands::resizeCanvas() {
  const Target target = m_target();
  if (!target.document) return;
  QPointer<EditorDocument> document = target.document;
  document->commitPendingObject();
  QPointer<FrmCanvas> dialog =
      new FrmCanvas(document->size(), m_parts.messenger, m_parts.ask, m_parts.gate, target.window);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  if (!dialog || !document) return;
  const QSize size = dialog->chosenSize();
  const int anchor = dialog->anchor();
  delete dialog;
  if (!accepted) return;
  // The fill given to resizedCanvas is the saved background colour, read after the dialog has
  // closed.
  const QRgb fill = pixelOfBgr(m_parts.settings.intValue(keys::edBackColor));
  document->reshapeImage(
      [size, anchor, fill](const QImage& image) { return resizedCanvas(image, size, anchor, fill); });
}

void EditorImageCommands::outline() {
  const Target target = m_target();
  if (!target.document) return;
  QPointer<EditorDocument> document = target.document;
  document->commitPendingObject();
  // Taken before the dialog opens: it goes into the dialog's start values and decides whether the
  // chosen place is saved.
  const bool selection = document->isSel();
  FrmSide::Start start{m_parts.settings.intValue(keys::sideWidth), m_parts.settings.intValue(keys::sideType),
                       bgrToColor(m_parts.settings.intValue(keys::edForeColor)), selection};
  QPointer<FrmSide> dialog = new FrmSide(start, m_parts.colours, m_parts.gate, target.window);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  if (!dialog || !document) return;
  const int width = dialog->outlineWidth();
  const int place = dialog->place();
  const QColor colour = dialog->colour();
  delete dialog;
  if (!accepted) return;
  setEditorColour(true, colour);
  m_parts.settings.setInt(keys::sideWidth, width);
  // The place is remembered only when a selection existed; without one, only the width and colour
  // are saved.
  if (selection) m_parts.settings.setInt(keys::sideType, place);
  // The frame is read again after the dialog, from the document as it is now.
  const std::optional<SelectionFrame> frame = selectionOf(*document);
  const QRgb pixel = colour.rgb() & 0xffffffu;
  document->transformImage([frame, pixel, width, place](const QImage& image) {
    // The dialog's integer place is passed on as an OutlinePlace by a plain cast.
    return outlined(image, frame, pixel, width, static_cast<OutlinePlace>(place));
  });
}

}  // namespace pictoly
