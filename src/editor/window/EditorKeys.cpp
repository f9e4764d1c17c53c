#include "editor/window/EditorKeys.h"

namespace pictoly {

EditorKeyAction editorKeyAction(int key, Qt::KeyboardModifiers modifiers, const EditorKeyContext& context) {
  const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
  // At any time: help and the Ctrl commands.
  if (key == Qt::Key_F1 && mods == Qt::NoModifier) return {ActionId::Help, {}};
  if (mods == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_N:
        return {ActionId::EditorSendToPaint, {}};
      case Qt::Key_O:
        return {ActionId::EditorOpen, {}};
      case Qt::Key_P:
        return {ActionId::EditorPrint, {}};
      case Qt::Key_R:
        return {ActionId::EditorCopyToClipboard, {}};
      case Qt::Key_S:
        return {context.fileMode ? ActionId::EditorSave : ActionId::EditorSaveAs, {}};
      default:
        return {};
    }
  }
  if (context.dragging || mods != Qt::NoModifier) return {};
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return {ActionId::EditorFinish, {}};  // also in file mode, where the command is not shown
    case Qt::Key_Escape:
      return {ActionId::EditorCancel, {}};
    case Qt::Key_PageUp:
      return {{}, ScrollKey::PageUp};
    case Qt::Key_PageDown:
      return {{}, ScrollKey::PageDown};
    case Qt::Key_Home:
      return {{}, ScrollKey::Home};
    case Qt::Key_End:
      return {{}, ScrollKey::End};
    case Qt::Key_Left:
      return {{}, ScrollKey::Left};
    case Qt::Key_Right:
      return {{}, ScrollKey::Right};
    case Qt::Key_Up:
      return {{}, ScrollKey::Up};
    case Qt::Key_Down:
      return {{}, ScrollKey::Down};
    case Qt::Key_Period:
    case Qt::Key_Comma:  // the keypad's decimal key, whichever sign the keyboard layout gives it
      if (keypad && context.frameShown) return {ActionId::EraseImage, {}};
      return {};
    default:
      return {};
  }
}

}  // namespace pictoly
