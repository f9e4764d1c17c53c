/*
 * Builds the selection's pop-up menu, each item triggering one ActionRegistry command, and enables
 * the items from a SelectMenuState. setState finds the items again by the object names given here.
 */
#include "editor/window/SelectMenu.h"

#include "actions/ActionRegistry.h"

namespace pictoly {

SelectMenu::SelectMenu(ActionRegistry& actions, QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("SelectMenu"));
  // The connection captures the registry by reference, so it must outlive the menu.
  const auto item = [this, &actions](const char* name, const QString& text, ActionId id) {
    QAction* action = addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [&actions, id] { actions.trigger(id); });
  };
  // The shortcut is only text in the caption after full-width spaces; the action gets no shortcut.
  item("s_Cut", QStringLiteral("剪切(&T)　　　　　Ctrl+X"), ActionId::CutSelection);
  item("s_Copy", QStringLiteral("复制(&C)　　　　　Ctrl+C"), ActionId::CopySelection);
  item("s_Paste", QStringLiteral("粘贴(&P)　　　　　Ctrl+V"), ActionId::Paste);
  item("s_Del", QStringLiteral("清除选定内容(&L)　Del"), ActionId::ClearSelection);
  addSeparator();
  item("s_Crop", QStringLiteral("剪裁(&O)"), ActionId::Crop);
  addSeparator();
  item("s_SelAll", QStringLiteral("全选(&S)　　　　　Ctrl+A"), ActionId::SelectAll);
}

void SelectMenu::setState(const SelectMenuState& state) {
  // Example: a frame shown and still with no floating paste enables them; any drag or floating
  // paste disables them.
  const bool frameItems = state.frameShown && !state.dragging && !state.pasteFloats;
  for (QAction* action : actions()) {
    const QString name = action->objectName();
    if (name == QLatin1String("s_Paste")) {
      action->setEnabled(state.clipboardHasImage);
    } else if (name != QLatin1String("s_SelAll") && !action->isSeparator()) {
      action->setEnabled(frameItems);
    }
  }
}

}  // namespace pictoly
