#pragma once

#include "actions/ActionId.h"
#include "editor/EditorViewport.h"

#include <Qt>
#include <optional>

namespace pictoly {

// What a key does in the editor, before any of its controls sees it: a command or a scroll.
struct EditorKeyAction {
  std::optional<ActionId> command;
  std::optional<ScrollKey> scroll;
  std::optional<bool> zoomIn;  // Ctrl+plus in, Ctrl+minus out
  bool handled() const { return command || scroll || zoomIn; }
};

struct EditorKeyContext {
  bool fileMode = false;
  bool frameShown = false;  // a selection frame is on the image
  bool dragging = false;    // a frame is being drawn or moved: only the keys that work at any time
};

EditorKeyAction editorKeyAction(int key, Qt::KeyboardModifiers modifiers, const EditorKeyContext& context);

}  // namespace pictoly
