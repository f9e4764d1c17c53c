#include "editor/window/EditorKeys.h"

namespace pictoly {
namespace {

EditorKeyAction command(ActionId id) {
  EditorKeyAction action;
  action.command = id;
  return action;
}

EditorKeyAction scrolling(ScrollKey key) {
  EditorKeyAction action;
  action.scroll = key;
  return action;
}

EditorKeyAction zooming(bool in) {
  EditorKeyAction action;
  action.zoomIn = in;
  return action;
}

}  // namespace

EditorKeyAction editorKeyAction(int key, Qt::KeyboardModifiers modifiers, const EditorKeyContext& context) {
  const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
  // At any time: help and the Ctrl commands.
  if (key == Qt::Key_F1 && mods == Qt::NoModifier) return command(ActionId::Help);
  // Ctrl+plus may come with Shift, as the plus sign needs it on most layouts.
  if (key == Qt::Key_Plus && (mods & Qt::ControlModifier)) return zooming(true);
  if (mods == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_N:
        return command(ActionId::EditorSendToPaint);
      case Qt::Key_O:
        return command(ActionId::EditorOpen);
      case Qt::Key_P:
        return command(ActionId::EditorPrint);
      case Qt::Key_R:
        return command(ActionId::EditorCopyToClipboard);
      case Qt::Key_S:
        return command(context.fileMode ? ActionId::EditorSave : ActionId::EditorSaveAs);
      case Qt::Key_Plus:
      case Qt::Key_Equal:  // the plus key without Shift
        return zooming(true);
      case Qt::Key_Minus:
        return zooming(false);
      default:
        return {};
    }
  }
  if (context.dragging || mods != Qt::NoModifier) return {};
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return command(ActionId::EditorFinish);  // also in file mode, where the command is not shown
    case Qt::Key_Escape:
      return command(ActionId::EditorCancel);
    case Qt::Key_PageUp:
      return scrolling(ScrollKey::PageUp);
    case Qt::Key_PageDown:
      return scrolling(ScrollKey::PageDown);
    case Qt::Key_Home:
      return scrolling(ScrollKey::Home);
    case Qt::Key_End:
      return scrolling(ScrollKey::End);
    case Qt::Key_Left:
      return scrolling(ScrollKey::Left);
    case Qt::Key_Right:
      return scrolling(ScrollKey::Right);
    case Qt::Key_Up:
      return scrolling(ScrollKey::Up);
    case Qt::Key_Down:
      return scrolling(ScrollKey::Down);
    case Qt::Key_Period:
    case Qt::Key_Comma:  // the keypad's decimal key, whichever sign the keyboard layout gives it
      if (keypad && context.frameShown) return command(ActionId::EraseImage);
      return {};
    default:
      return {};
  }
}

}  // namespace pictoly
