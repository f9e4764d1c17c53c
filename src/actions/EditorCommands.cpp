// The editor's commands in the registry: their captions as the editor's menus show them. The editor
// enables them by its document's state; the keys named in a caption are the editor window's own, the
// others are the actions' shortcuts.
#include "actions/ActionRegistry.h"
#include "actions/EditorCaptions.h"
#include "core/ProductInfo.h"

#include <QAction>
#include <QKeySequence>

namespace pictoly {

// Registers the editor commands with their captions and object names, disables those not offered
// yet, and adds the view toggles last.
void ActionRegistry::addEditorCommands() {
  // Each command gets Qt::WindowShortcut so its shortcut fires only while its own window is
  // active. The default empty key sequence leaves a command with no shortcut at all.
  const auto editorAdd = [this](ActionId id, const QString& text, const QString& name,
                                const QKeySequence& shortcut = {}) {
    QAction* action = add(id, text, name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
  };
  // Ideographic spaces (U+3000) pad between the command name and the key text in the caption; no
  // shortcut is set for these file commands.
  editorAdd(ActionId::EditorOpen, QStringLiteral("打开图像(&O)...\u3000\u3000 Ctrl+O"), QStringLiteral("f_Open"));
  editorAdd(ActionId::EditorSave, QStringLiteral("保存(&S)\u3000\u3000\u3000\u3000\u3000\u3000Ctrl+S"),
            QStringLiteral("f_Save1"));
  // Save-as and cancel start with their capture-preview captions (false). editorSaveAsCaption and
  // editorCancelCaption give the file-mode forms "另存为(&A)..." and "退出(&X)… Esc" when called with
  // true.
  editorAdd(ActionId::EditorSaveAs, choices::editorSaveAsCaption(false), QStringLiteral("f_Save"));
  editorAdd(ActionId::EditorCopyToClipboard, QStringLiteral("复制到剪贴板(&C)\u3000  Ctrl+R"),
            QStringLiteral("f_CopytoClip"));
  editorAdd(ActionId::EditorSendToPaint, QStringLiteral("发送到画图(&P)...\u3000 Ctrl+N"), QStringLiteral("f_Paint"));
  editorAdd(ActionId::EditorPageSetup, QStringLiteral("页面设置(&U)..."), QStringLiteral("f_PageSetup"));
  editorAdd(ActionId::EditorPrint, QStringLiteral("打印(&P)\u3000\u3000\u3000\u3000\u3000\u3000Ctrl+P"),
            QStringLiteral("f_Print"));
  editorAdd(ActionId::EditorFinish, QStringLiteral("完成输出\u3000\u3000\u3000\u3000\u3000 Enter"),
            QStringLiteral("f_Finish"));
  editorAdd(ActionId::EditorCancel, choices::editorCancelCaption(false), QStringLiteral("f_Cancel"));

  // Unlike the file commands above, these editing commands carry real Ctrl-key shortcuts on the
  // action.
  editorAdd(ActionId::Undo, QStringLiteral("撤消(&U)"), QStringLiteral("e_Undo"), Qt::CTRL | Qt::Key_Z);
  editorAdd(ActionId::Redo, QStringLiteral("重做(&R)"), QStringLiteral("e_Redo"), Qt::CTRL | Qt::Key_Y);
  editorAdd(ActionId::CutSelection, QStringLiteral("剪切(&T)"), QStringLiteral("e_CutImg"), Qt::CTRL | Qt::Key_X);
  editorAdd(ActionId::CopySelection, QStringLiteral("复制(&C)"), QStringLiteral("e_CopyImg"), Qt::CTRL | Qt::Key_C);
  editorAdd(ActionId::Paste, QStringLiteral("粘贴(&P)"), QStringLiteral("e_PasteImg"), Qt::CTRL | Qt::Key_V);
  editorAdd(ActionId::PasteFromFile, QStringLiteral("粘贴来源(&F)..."), QStringLiteral("e_PasteFrom"));
  editorAdd(ActionId::ClearSelection, QStringLiteral("清除选定内容(&L)"), QStringLiteral("e_DelImg"),
            QKeySequence(Qt::Key_Delete));
  editorAdd(ActionId::Crop, QStringLiteral("剪裁(&O)"), QStringLiteral("e_Crop"));
  editorAdd(ActionId::SelectAll, QStringLiteral("全选(&A)"), QStringLiteral("e_SelAll"), Qt::CTRL | Qt::Key_A);
  editorAdd(ActionId::Border, QStringLiteral("描边(&S)"), QStringLiteral("e_Side"), Qt::CTRL | Qt::Key_D);
  editorAdd(ActionId::Restore, QStringLiteral("恢复初始(&R)"), QStringLiteral("e_Restore"));

  // The scales run from largest to smallest, and the same index i picks both the caption and
  // scaleAction(i).
  const QString scales[] = {QStringLiteral("&400%"), QStringLiteral("&300%"), QStringLiteral("&200%"),
                            QStringLiteral("&75%"),  QStringLiteral("&50%"),  QStringLiteral("33&%")};
  // Object names skip 3: i from 0 to 2 keeps its number, and i from 3 to 5 gets i+1. So "&75%" at
  // i=3 becomes i_Scale4, and the names are i_Scale0 to 2 and i_Scale4 to 6.
  for (int i = 0; i < 6; ++i) editorAdd(scaleAction(i), scales[i], QStringLiteral("i_Scale%1").arg(i < 3 ? i : i + 1));
  editorAdd(ActionId::ResizeImage, QStringLiteral("自定义(&C)..."), QStringLiteral("i_Resize"));
  editorAdd(ActionId::CanvasSize, QStringLiteral("画布尺寸(&I)"), QStringLiteral("i_Canvas"));
  editorAdd(ActionId::MirrorHorizontal, QStringLiteral("水平翻转(&H)"), QStringLiteral("i_Mirror0"));
  editorAdd(ActionId::MirrorVertical, QStringLiteral("垂直翻转(&V)"), QStringLiteral("i_Mirror1"));
  editorAdd(ActionId::Rotate180, QStringLiteral("180度(&1)"), QStringLiteral("i_Rotate0"));
  editorAdd(ActionId::RotateClockwise, QStringLiteral("90度(顺时针)(&9)"), QStringLiteral("i_Rotate1"));
  editorAdd(ActionId::RotateCounterClockwise, QStringLiteral("90度(逆时针)(&0)"), QStringLiteral("i_Rotate2"));
  editorAdd(ActionId::RotateFree, QStringLiteral("任意角度(&A)..."), QStringLiteral("i_Rotate4"));
  editorAdd(ActionId::Decolour, QStringLiteral("去色(&D)"), QStringLiteral("i_decoloration"), Qt::CTRL | Qt::Key_U);
  editorAdd(ActionId::Invert, QStringLiteral("反色(&N)"), QStringLiteral("i_fanse"), Qt::CTRL | Qt::Key_I);
  editorAdd(ActionId::EraseImage, QStringLiteral("擦除图像(&C)"), QStringLiteral("i_Clean"), Qt::CTRL | Qt::Key_L);
  editorAdd(ActionId::Mosaic, QStringLiteral("马赛克(&M)..."), QStringLiteral("i_Beautify0"));
  editorAdd(ActionId::Effects, QStringLiteral("特效(&E)..."), QStringLiteral("i_Beautify1"));

  const QString styles[] = {QStringLiteral("居中(&C)"), QStringLiteral("平铺(&T)"), QStringLiteral("拉伸(&S)"),
                            QStringLiteral("适应(&A)"), QStringLiteral("填充(&F)"), QStringLiteral("跨区(&P)")};
  // Each style caption pairs with the number at the same index to form its object name, e.g.
  // "适应(&A)" at i=3 gives t_swb6.
  const int styleNumbers[] = {0, 1, 2, 6, 10, 22};
  for (int i = 0; i < 6; ++i) editorAdd(wallpaperAction(i), styles[i], QStringLiteral("t_swb%1").arg(styleNumbers[i]));
  editorAdd(ActionId::WallpaperRevert, QStringLiteral("还原(&R)"), QStringLiteral("t_wallrevert"));
  editorAdd(ActionId::ExternalEditorSettings, QStringLiteral("设定外接图片编辑器(&S)..."), QStringLiteral("fileditor"));
  editorAdd(ActionId::ExternalEditorFolder, QStringLiteral("打开外接图片编辑器编辑截图保存目录(&E)..."),
            QStringLiteral("t_Extend_DirOpen"));
  editorAdd(ActionId::SkinManager, QStringLiteral("皮肤管理器(&K)..."), QStringLiteral("t_SkinMng"));
  // Not in this build yet: the wallpaper, the external editors, the skins.
  for (ActionId id : {ActionId::WallpaperRevert, ActionId::ExternalEditorSettings, ActionId::ExternalEditorFolder,
                      ActionId::SkinManager})
    action(id)->setEnabled(false);
  // The six style actions come from wallpaperAction(i) by index rather than from fixed ids, so
  // they are disabled in their own loop.
  for (int i = 0; i < 6; ++i) action(wallpaperAction(i))->setEnabled(false);

  // The view entries go through addToggle with a settings key each instead of editorAdd, so this
  // code sets no window-scoped shortcut on them.
  addToggle(ActionId::ViewToolbar, QStringLiteral("工具栏按钮(&B)"), QStringLiteral("v_Tools"), keys::toolbar);
  addToggle(ActionId::ViewTextLabels, QStringLiteral("文字标签(&L)"), QStringLiteral("v_TxtLbl"), keys::TxtLbl);
  addToggle(ActionId::ViewDrawingBar, QStringLiteral("绘图工具栏(&P)"), QStringLiteral("v_Plot"), keys::Plotbar);
  addToggle(ActionId::ViewStatusBar, QStringLiteral("状态栏(&S)"), QStringLiteral("v_Status"), keys::statusbar);
  addToggle(ActionId::ViewGrid, QStringLiteral("网格线(&G)"), QStringLiteral("v_Grid"), keys::Grid);
}

}  // namespace pictoly
