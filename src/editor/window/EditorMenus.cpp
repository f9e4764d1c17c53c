/*
 * Builds the editor's six top-level menus. They hold the registry's shared QActions, so enabling
 * or hiding an action shows in every menu and button that uses it. The submenus also opened by
 * toolbar buttons or by a right click on the toolbar are kept in the returned EditorMenus. Every
 * menu gets an object name so other code can look it up. The menus are owned by the menu bar
 * through their Qt parents, so the returned pointers do not own them.
 */
#include "editor/window/EditorMenus.h"

#include "actions/ActionRegistry.h"

#include <QMenu>
#include <QMenuBar>

namespace pictoly {
namespace {

// Submenus name both the menu and the action that opens it, so a lookup by name finds either.
QMenu* addMenu(QMenu& parent, const QString& title, const QString& name) {
  QMenu* menu = parent.addMenu(title);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

// A top-level menu is named only as a menu.
QMenu* addMenu(QMenuBar& bar, const QString& title, const QString& name) {
  QMenu* menu = bar.addMenu(title);
  menu->setObjectName(name);
  return menu;
}

// Actions are appended in the order given. The same action may appear in several menus and stays
// one object.
void add(QMenu& menu, ActionRegistry& actions, std::initializer_list<ActionId> ids) {
  for (ActionId id : ids) menu.addAction(actions.action(id));
}

}  // namespace

EditorMenus buildEditorMenus(QMenuBar& bar, ActionRegistry& actions) {
  EditorMenus menus;
  QMenu* file = addMenu(bar, QStringLiteral("文件(&F)"), QStringLiteral("f_File"));
  // The capture entry is the tray's: its caption and its wait for the menu to close.
  file->addAction(actions.trayAction(ActionId::Capture));
  add(*file, actions, {ActionId::EditorOpen, ActionId::OpenCaptureFolder});
  file->addSeparator();
  add(*file, actions,
      {ActionId::EditorSave, ActionId::EditorSaveAs, ActionId::EditorCopyToClipboard, ActionId::EditorSendToPaint});
  file->addSeparator();
  add(*file, actions, {ActionId::EditorPageSetup, ActionId::EditorPrint});
  file->addSeparator();
  // Finish and Cancel sit together. showEditorMode hides Finish in file mode, the same way Save is
  // hidden outside it.
  add(*file, actions, {ActionId::EditorFinish, ActionId::EditorCancel});

  QMenu* edit = addMenu(bar, QStringLiteral("编辑(&E)"), QStringLiteral("e_Edit"));
  add(*edit, actions, {ActionId::Undo, ActionId::Redo, ActionId::Restore});
  edit->addSeparator();
  add(*edit, actions,
      {ActionId::CutSelection, ActionId::CopySelection, ActionId::Paste, ActionId::PasteFromFile,
       ActionId::ClearSelection});
  edit->addSeparator();
  add(*edit, actions, {ActionId::Crop, ActionId::Border});
  edit->addSeparator();
  add(*edit, actions, {ActionId::SelectAll});

  QMenu* view = addMenu(bar, QStringLiteral("视图(&V)"), QStringLiteral("v_View"));
  menus.toolbarView = addMenu(*view, QStringLiteral("标准工具栏(&T)"), QStringLiteral("v_ToolsMenu"));
  // This submenu holds the toolbar's own switches and is also the toolbar's right-click menu.
  add(*menus.toolbarView, actions, {ActionId::ViewToolbar, ActionId::ViewTextLabels});
  add(*view, actions, {ActionId::ViewDrawingBar, ActionId::ViewStatusBar, ActionId::ViewGrid});

  QMenu* image = addMenu(bar, QStringLiteral("图像(&I)"), QStringLiteral("i_Image"));
  menus.scale = addMenu(*image, QStringLiteral("图像尺寸(&I)"), QStringLiteral("i_ScaleMenu"));
  // Six scale choices, with a separator before the fourth one that splits them into two groups of
  // three. This is the separator that showCommandStates steps over when it maps a choice to its
  // item.
  for (int i = 0; i < 6; ++i) {
    if (i == 3) menus.scale->addSeparator();
    menus.scale->addAction(actions.action(scaleAction(i)));
  }
  // Resize is kept apart from the fixed choices below a second separator.
  menus.scale->addSeparator();
  add(*menus.scale, actions, {ActionId::ResizeImage});
  add(*image, actions, {ActionId::CanvasSize});
  menus.mirror = addMenu(*image, QStringLiteral("翻转(&M)"), QStringLiteral("i_MirrorMenu"));
  add(*menus.mirror, actions, {ActionId::MirrorHorizontal, ActionId::MirrorVertical});
  menus.rotate = addMenu(*image, QStringLiteral("旋转(&R)"), QStringLiteral("i_RotateMenu"));
  add(*menus.rotate, actions, {ActionId::Rotate180, ActionId::RotateClockwise, ActionId::RotateCounterClockwise});
  menus.rotate->addSeparator();
  add(*menus.rotate, actions, {ActionId::RotateFree});
  image->addSeparator();
  add(*image, actions, {ActionId::Decolour, ActionId::Invert, ActionId::EraseImage});
  image->addSeparator();
  menus.beautify = addMenu(*image, QStringLiteral("美化(&B)"), QStringLiteral("i_BeautifyMenu"));
  add(*menus.beautify, actions, {ActionId::Mosaic, ActionId::Effects});

  QMenu* tools = addMenu(bar, QStringLiteral("工具(&T)"), QStringLiteral("t_Tools"));
  menus.wallpaper = addMenu(*tools, QStringLiteral("设置墙纸(&W)"), QStringLiteral("t_wallbmp"));
  // Six wallpaper choices, then the entry that reverts the wallpaper after a separator.
  for (int i = 0; i < 6; ++i) menus.wallpaper->addAction(actions.action(wallpaperAction(i)));
  menus.wallpaper->addSeparator();
  add(*menus.wallpaper, actions, {ActionId::WallpaperRevert});
  menus.externalEditor = addMenu(*tools, QStringLiteral("外接图片编辑器(&E)"), QStringLiteral("t_Extend"));
  menus.externalEditor->addSeparator();
  add(*menus.externalEditor, actions, {ActionId::ExternalEditorSettings, ActionId::ExternalEditorFolder});
  tools->addSeparator();
  add(*tools, actions, {ActionId::SkinManager});

  QMenu* help = addMenu(bar, QStringLiteral("帮助(&H)"), QStringLiteral("h_Help"));
  add(*help, actions, {ActionId::Help, ActionId::UpdateCheck, ActionId::About});
  // Menus the toolbar does not drop down are not returned.
  return menus;
}

}  // namespace pictoly
