#pragma once

#include "editor/ScaleItems.h"

#include <array>

namespace pictoly {

class ActionRegistry;

// What the editor's commands depend on, read from its document after every change.
struct EditorCommandState {
  int historyIndex = 1;  // states up to and including the current one
  int redoLimit = 1;
  bool pendingObject = false;   // a text box with text, a floating paste or stamp: redo waits for its commit
  bool frameShown = false;      // a selection frame is on the image
  bool dragging = false;        // a frame is being drawn, moved or resized
  bool floatingObject = false;  // a floating paste, text box or stamp: the whole image may not change size
  std::array<bool, kScaleItemCount> scaleItems{};  // as enableScaleItems() gives them for the image
  bool clipboardHasImage = false;
};

// Enables the editor's commands by the state. A QAction signals only a real change, so the menus and
// buttons repaint only then.
void showCommandStates(ActionRegistry& actions, const EditorCommandState& state);

// Captions and visibility of the file commands in capture preview and in file mode.
void showEditorMode(ActionRegistry& actions, bool fileMode);

}  // namespace pictoly
