/*
 * Builds the text box's pop-up menu: three items, each emitting its own signal when triggered,
 * with the edit item as the default action.
 */
#include "editor/window/TextMenu.h"

namespace pictoly {

TextMenu::TextMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("TextMenu"));
  // Returns the action so the caller can make the edit item the default.
  const auto item = [this](const char* name, const QString& text, void (TextMenu::*signal)()) {
    QAction* action = addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, signal);
    return action;
  };
  setDefaultAction(item("x_Edit", QStringLiteral("编辑文字(&E)..."), &TextMenu::editRequested));
  item("x_Copy", QStringLiteral("复制(&C)　　　　　Ctrl+C"), &TextMenu::copyRequested);
  item("x_Del", QStringLiteral("清除选定内容(&L)　Del"), &TextMenu::eraseRequested);
}

}  // namespace pictoly
