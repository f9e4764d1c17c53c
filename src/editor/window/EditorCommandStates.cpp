/*
 * Copies a snapshot of the editor document into the enabled flags of the registry's actions. The
 * same QActions sit in the menus and drive the toolbar buttons, so all of them change together.
 * showEditorMode swaps the visible file commands and their captions between capture preview and
 * file mode.
 */
#include "editor/window/EditorCommandStates.h"

#include "actions/ActionRegistry.h"
#include "actions/EditorCaptions.h"

#include <QAction>

namespace pictoly {

void showCommandStates(ActionRegistry& actions, const EditorCommandState& state) {
  const auto enable = [&actions](ActionId id, bool on) { actions.action(id)->setEnabled(on); };
  // historyIndex 1 means only the first state is held, so undo and restore need at least 2.
  const bool canUndo = state.historyIndex >= 2;
  enable(ActionId::Undo, canUndo);
  enable(ActionId::Restore, canUndo);
  // For example, index 3 with limit 5 allows redo, unless an uncommitted object is still waiting.
  enable(ActionId::Redo, state.historyIndex < state.redoLimit && !state.pendingObject);

  // The frame commands wait until the frame is no longer being drawn, moved or resized.
  const bool selectionUsable = state.frameShown && !state.dragging;
  for (ActionId id : {ActionId::Crop, ActionId::CopySelection, ActionId::CutSelection, ActionId::ClearSelection})
    enable(id, selectionUsable);
  // Inverting and erasing work on the selection, taking the colour out on the whole image.
  enable(ActionId::Invert, state.frameShown);
  enable(ActionId::EraseImage, state.frameShown);
  // The opposite of the two above: this one is available only without a frame.
  enable(ActionId::Decolour, !state.frameShown);

  // A floating object blocks every command that could change the image's size or orientation.
  const bool sizeMayChange = !state.floatingObject;
  // The menu's items skip its separator.
  for (int i = 0; i < 6; ++i) {
    const int item = scaleItemOfChoice(i);
    enable(scaleAction(i), sizeMayChange && state.scaleItems[static_cast<size_t>(item)]);
  }
  for (ActionId id :
       {ActionId::ResizeImage, ActionId::CanvasSize, ActionId::MirrorHorizontal, ActionId::MirrorVertical,
        ActionId::Rotate180, ActionId::RotateClockwise, ActionId::RotateCounterClockwise, ActionId::RotateFree})
    enable(id, sizeMayChange);
  enable(ActionId::Paste, state.clipboardHasImage);
}

void showEditorMode(ActionRegistry& actions, bool fileMode) {
  // Exactly one of Finish and Save is visible in each mode.
  actions.action(ActionId::EditorFinish)->setVisible(!fileMode);
  actions.action(ActionId::EditorSave)->setVisible(fileMode);
  actions.action(ActionId::EditorCancel)->setText(choices::editorCancelCaption(fileMode));
  actions.action(ActionId::EditorSaveAs)->setText(choices::editorSaveAsCaption(fileMode));
}

}  // namespace pictoly
