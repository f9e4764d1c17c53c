#pragma once

#include <QMenu>

namespace pictoly {

class ActionRegistry;

// What the selection's pop-up menu depends on.
struct SelectMenuState {
  bool frameShown = false;
  bool dragging = false;
  bool pasteFloats = false;
  bool clipboardHasImage = false;
};

// The selection's pop-up menu (right button with the selection and stamp tools): cut, copy, paste,
// clear, crop and select all, each running the editor's command of the same name.
class SelectMenu final : public QMenu {
 public:
  SelectMenu(ActionRegistry& actions, QWidget* parent = nullptr);

  // The frame's items work on a frame shown and still, with no picture floating in it.
  void setState(const SelectMenuState& state);
};

}  // namespace pictoly
