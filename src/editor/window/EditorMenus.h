#pragma once

class QMenu;
class QMenuBar;

namespace pictoly {

class ActionRegistry;

// The editor's menu bar, built from the registry's commands, and the menus its toolbar drops down.
struct EditorMenus {
  QMenu* scale = nullptr;           // "图像尺寸(&I)"
  QMenu* mirror = nullptr;          // "翻转(&M)"
  QMenu* rotate = nullptr;          // "旋转(&R)"
  QMenu* wallpaper = nullptr;       // "设置墙纸(&W)"
  QMenu* externalEditor = nullptr;  // "外接图片编辑器(&E)"
  QMenu* beautify = nullptr;        // "美化(&B)"
  QMenu* toolbarView = nullptr;     // "标准工具栏(&T)", also on a right click on the toolbar
};

EditorMenus buildEditorMenus(QMenuBar& bar, ActionRegistry& actions);

}  // namespace pictoly
