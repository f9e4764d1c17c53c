/*
 * Draws a single row of tool buttons placed by hand, left to right in the order they were added,
 * separated into numbered groups. A command button mirrors one registry action: a click triggers
 * it, and the button's enabled state follows the action's changed signal. A menu button opens one
 * of the shared submenus. relayout sets the buttons' geometries, and sizeHint is read back from
 * them, so every change that moves buttons ends in relayout before anyone asks for the size.
 * BigFrm uses that size for the toolbar's height.
 */
#include "editor/window/EditorToolBar.h"

#include "actions/ActionRegistry.h"
#include "editor/window/EditorIcons.h"
#include "editor/window/EditorMenus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>

namespace pictoly {
namespace {

constexpr int kMargin = 2;
constexpr int kIconSize = 24;

}  // namespace

EditorToolBar::EditorToolBar(ActionRegistry& actions, const EditorMenus& menus, QWidget* parent)
    : QWidget(parent), m_contextMenu(menus.toolbarView) {
  setObjectName(QStringLiteral("EditorToolBar"));
  // The lambda is used only while the constructor runs, so capturing the registry by reference
  // stays valid. The connections capture the button and action pointers by value.
  const auto command = [this, &actions](int group, const char* name, const QString& tag, ActionId id,
                                        const QIcon& icon) {
    QToolButton* b = addButton(group, QString::fromLatin1(name), tag, icon);
    QAction* action = actions.action(id);
    // The action is the connection's context, so the link goes away if the action is deleted.
    connect(b, &QToolButton::clicked, action, &QAction::trigger);
    const auto follow = [b, action] { b->setEnabled(action->isEnabled()); };
    // changed fires for any property of the action, not only its enabled state. The button
    // re-reads the flag each time, so an unchanged flag does nothing visible.
    connect(action, &QAction::changed, b, follow);
    // Called once now so the button starts with the action's current state.
    follow();
  };
  // The first argument is the button's group. Adjacent buttons of the same group touch, and a new
  // number starts a gap. The order of these calls is the order on screen.
  command(0, "CmdFinish", QStringLiteral("完成"), ActionId::EditorFinish, themedIcon({"emblem-default", "dialog-ok"}));
  command(0, "CmdCancel", QStringLiteral("取消"), ActionId::EditorCancel, themedIcon({"process-stop", "window-close"}));
  command(0, "CmdOpen", QStringLiteral("打开"), ActionId::EditorOpen, themedIcon({"document-open"}));
  command(0, "CmdSave", QStringLiteral("保存"), ActionId::EditorSave, themedIcon({"document-save"}));
  command(1, "CmdSaveAs", QStringLiteral("另存为"), ActionId::EditorSaveAs, themedIcon({"document-save-as"}));
  command(1, "CmdPrint", QStringLiteral("打印"), ActionId::EditorPrint, themedIcon({"document-print"}));
  command(1, "CmdClip", QStringLiteral("剪贴板"), ActionId::EditorCopyToClipboard,
          themedIcon({"edit-copy-path", "document-send"}));
  command(2, "CmdUndo", QStringLiteral("撤消"), ActionId::Undo, themedIcon({"edit-undo"}));
  command(2, "CmdRedo", QStringLiteral("重做"), ActionId::Redo, themedIcon({"edit-redo"}));
  command(3, "CmdCopyImage", QStringLiteral("复制"), ActionId::CopySelection, themedIcon({"edit-copy"}));
  command(3, "CmdPasteImage", QStringLiteral("粘贴"), ActionId::Paste, themedIcon({"edit-paste"}));
  command(3, "CmdCrop", QStringLiteral("剪裁"), ActionId::Crop,
          themedIcon({"transform-crop", "image-crop", "edit-select-all"}));
  // Menu buttons have no action, so their enabled state is never tied to a command.
  addMenuButton(4, QStringLiteral("CmdResize"), QStringLiteral("尺寸"), menus.scale,
                themedIcon({"transform-scale", "zoom-fit-best"}));
  addMenuButton(4, QStringLiteral("CmdFlip"), QStringLiteral("翻转"), menus.mirror,
                themedIcon({"object-flip-horizontal"}));
  addMenuButton(4, QStringLiteral("CmdRotate"), QStringLiteral("旋转"), menus.rotate,
                themedIcon({"object-rotate-right"}));
  command(5, "CmdIV", QStringLiteral("马赛克"), ActionId::Mosaic,
          themedIcon({"image-filter", "view-grid", "preferences-desktop-display"}));
  command(5, "CmdCLS", QStringLiteral("特效"), ActionId::Effects,
          themedIcon({"image-adjust", "preferences-desktop-theme"}));
  addMenuButton(6, QStringLiteral("CmdWB"), QStringLiteral("墙纸"), menus.wallpaper,
                themedIcon({"preferences-desktop-wallpaper"}));
  addMenuButton(6, QStringLiteral("CmdPaint"), QStringLiteral("编辑"), menus.externalEditor,
                themedIcon({"applications-graphics", "accessories-text-editor"}));
  command(7, "CmdHelp", QStringLiteral("帮助"), ActionId::Help, themedIcon({"help-browser", "help-contents"}));

  // These two replace the tooltip that addButton copied from the label.
  button(QStringLiteral("CmdWB"))->setToolTip(QStringLiteral("将图像设置成墙纸"));
  button(QStringLiteral("CmdPaint"))->setToolTip(QStringLiteral("外接图片编辑器"));
  // Fixes the mode's visible buttons first, then applies labels, whose relayout places only those
  // buttons.
  setFileMode(false);
  setTextLabels(true);
}

QToolButton* EditorToolBar::addButton(int group, const QString& name, const QString& tag, const QIcon& icon) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setIcon(icon);
  b->setIconSize(QSize(kIconSize, kIconSize));
  b->setAutoRaise(true);
  b->setToolTip(tag);
  // Clicking a button never takes focus from the canvas, which holds the editor's keys.
  b->setFocusPolicy(Qt::NoFocus);  // the keys belong to the canvas
  // The position in m_entries is the position on screen.
  m_entries.append({b, tag, group});
  return b;
}

void EditorToolBar::addMenuButton(int group, const QString& name, const QString& tag, QMenu* menu, const QIcon& icon) {
  QToolButton* b = addButton(group, name, tag, icon);
  b->setMenu(menu);
  // A click anywhere on the button opens the menu, since the button has no command of its own.
  b->setPopupMode(QToolButton::InstantPopup);
}

// A linear search by object name that gives null for an unknown name. setFileMode and setFinishTip
// dereference the result directly, so the names they use must match those given in the
// constructor.
QToolButton* EditorToolBar::button(const QString& objectName) const {
  for (const Entry& e : m_entries)
    if (e.button->objectName() == objectName) return e.button;
  return nullptr;
}

QList<QToolButton*> EditorToolBar::shownButtons() const {
  QList<QToolButton*> shown;
  // isHidden reflects setHidden, not whether the toolbar is on screen, so this works before the
  // window is shown.
  for (const Entry& e : m_entries)
    if (!e.button->isHidden()) shown.append(e.button);
  return shown;
}

void EditorToolBar::setFileMode(bool fileMode) {
  m_fileMode = fileMode;
  // Capture preview shows Finish and Cancel; file mode shows Open and Save instead.
  button(QStringLiteral("CmdFinish"))->setHidden(fileMode);
  button(QStringLiteral("CmdCancel"))->setHidden(fileMode);
  button(QStringLiteral("CmdOpen"))->setHidden(!fileMode);
  button(QStringLiteral("CmdSave"))->setHidden(!fileMode);
  button(QStringLiteral("CmdSaveAs"))->setToolTip(fileMode ? QStringLiteral("图像另存为") : QStringLiteral("另存为"));
  relayout();
}

void EditorToolBar::setTextLabels(bool on) {
  m_textLabels = on;
  for (const Entry& e : m_entries) {
    // With labels off the text is cleared, so icon-only buttons carry only an icon and a tooltip.
    e.button->setText(on ? e.tag : QString());
    e.button->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  }
  relayout();
  // Announces that sizeHint may have changed, since the height depends on the labels.
  updateGeometry();
}

void EditorToolBar::setFinishTip(const QString& text) {
  button(QStringLiteral("CmdFinish"))->setToolTip(text);
}

QSize EditorToolBar::buttonSize(const Entry& entry) const {
  // The button fills the bar's height minus the top and bottom margins.
  const int height = (m_textLabels ? kHeightWithLabels : kHeightWithoutLabels) - 2 * kMargin;
  int width = height;
  // For example, a label 30 pixels wide gives max(36, 42) = 42 pixels. A menu button then adds 10,
  // for 52.
  if (m_textLabels) width = std::max(kIconSize + 12, entry.button->fontMetrics().horizontalAdvance(entry.tag) + 12);
  if (entry.button->menu()) width += 10;  // room for the drop-down arrow
  return {width, height};
}

void EditorToolBar::relayout() {
  int x = kMargin;
  int group = -1;
  for (const Entry& e : m_entries) {
    // A hidden button is skipped without starting a new group, so its neighbours group as if it
    // were absent.
    if (e.button->isHidden()) continue;
    // Within a group the next button overlaps the last by one pixel; a new group starts 3 pixels on.
    if (group >= 0) x += e.group == group ? -1 : kGroupGap;
    group = e.group;
    const QSize size = buttonSize(e);
    e.button->setGeometry(x, kMargin, size.width(), size.height());
    x += size.width();
  }
}

QSize EditorToolBar::sizeHint() const {
  int right = kMargin;
  for (const Entry& e : m_entries)
    if (!e.button->isHidden()) right = std::max(right, e.button->geometry().right() + 1);
  return {right + kMargin, m_textLabels ? kHeightWithLabels : kHeightWithoutLabels};
}

void EditorToolBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void EditorToolBar::contextMenuEvent(QContextMenuEvent* event) {
  // The menu opens at the pointer's screen position.
  if (m_contextMenu) m_contextMenu->popup(event->globalPos());
}

}  // namespace pictoly
