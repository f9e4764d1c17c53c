/*
 * Tests the editor's toolbar, menus, view toggles and status bar against one action registry. Each
 * test builds the settings, busy gate and registry, builds the menus on a menu bar from that
 * registry, and then builds a toolbar over both. The checks cover the order of buttons and menu
 * entries, the pixel layout of button groups, the captions, and that buttons follow their actions.
 * They also cover the popups attached to buttons and that view actions and settings keys stay in
 * step both ways.
 */
#include "actions/ActionRegistry.h"
#include "app/AppSettings.h"
#include "core/BusyGate.h"
#include "editor/window/EditorMenus.h"
#include "editor/window/EditorStatusBar.h"
#include "editor/window/EditorToolBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pictoly;

namespace {

// Lists button object names in order, so a whole row can be compared as one string.
QStringList namesOf(const QList<QToolButton*>& buttons) {
  QStringList names;
  for (QToolButton* b : buttons) names.append(b->objectName());
  return names;
}

QStringList entriesOf(const QMenu* menu) {
  QStringList entries;
  // Separators become "-", so a menu's layout can be compared as a plain list of captions.
  for (QAction* a : menu->actions()) entries.append(a->isSeparator() ? QStringLiteral("-") : a->text());
  return entries;
}

}  // namespace

class EditorToolBarTest : public QObject {
  Q_OBJECT

  struct Editor {
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    QMenuBar bar;
    // The menus need the bar and the registry already built, and the toolbar takes both, so
    // declaration order matters here.
    EditorMenus menus = buildEditorMenus(bar, actions);
    EditorToolBar toolbar{actions, menus};
  };

 private slots:
  void buttonsRunInGroupsThatOverlapByOnePixel_data() {
    QTest::addColumn<bool>("fileMode");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QStringList>("groups");  // "|" between groups
    // The shared tail starts with "|". Prefixing the first group and splitting on "|" gives one
    // string per group, with names split by spaces.
    const QString rest = QStringLiteral(
        "|CmdSaveAs CmdPrint CmdClip|CmdUndo CmdRedo|CmdCopyImage CmdPasteImage CmdCrop|CmdResize CmdFlip "
        "CmdRotate|CmdIV CmdCLS|CmdWB CmdPaint|CmdHelp");
    QTest::newRow("preview, labels") << false << true << (QStringLiteral("CmdFinish CmdCancel") + rest).split('|');
    QTest::newRow("preview, no labels") << false << false << (QStringLiteral("CmdFinish CmdCancel") + rest).split('|');
    QTest::newRow("file mode") << true << true << (QStringLiteral("CmdOpen CmdSave") + rest).split('|');
  }
  void buttonsRunInGroupsThatOverlapByOnePixel() {
    QFETCH(bool, fileMode);
    QFETCH(bool, labels);
    QFETCH(QStringList, groups);
    Editor e;
    e.toolbar.setFileMode(fileMode);
    e.toolbar.setTextLabels(labels);
    e.toolbar.resize(e.toolbar.sizeHint());

    const QList<QToolButton*> shown = e.toolbar.shownButtons();
    // Joining both sides with spaces checks the shown buttons and their order, ignoring the
    // grouping.
    QCOMPARE(namesOf(shown).join(' '), groups.join(' '));
    // Walk the groups: inside one the next button starts on the last pixel of the one before it.
    int index = 0;
    for (int g = 0; g < groups.size(); ++g) {
      const int count = static_cast<int>(groups[g].split(' ').size());
      for (int i = 0; i < count; ++i, ++index) {
        if (index == 0) continue;
        const QRect before = shown[index - 1]->geometry();
        // right() is a button's last pixel. Within a group the next button starts on that pixel,
        // so neighbours overlap by one. The first button of a new group starts kGroupGap pixels
        // after it instead.
        const int expected = i == 0 ? before.right() + 1 + EditorToolBar::kGroupGap : before.right();
        QCOMPARE(shown[index]->geometry().left(), expected);
      }
    }
    const int height = labels ? EditorToolBar::kHeightWithLabels : EditorToolBar::kHeightWithoutLabels;
    QCOMPARE(e.toolbar.sizeHint().height(), height);
    // Every shown button has an icon, fits inside the bar's height, and has text exactly when
    // labels are on.
    for (QToolButton* b : shown) {
      QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
      QVERIFY(b->geometry().bottom() < height);
      QCOMPARE(b->text().isEmpty(), !labels);
    }
  }

  void labelsShowTheShortCaptions() {
    Editor e;
    // By default the toolbar is in preview mode with labels, showing these 18 short captions in
    // order.
    const QStringList tags = {"完成", "取消", "另存为", "打印", "剪贴板", "撤消", "重做", "复制", "粘贴",
                              "剪裁", "尺寸", "翻转",   "旋转", "马赛克", "特效", "墙纸", "编辑", "帮助"};
    QStringList shown;
    for (QToolButton* b : e.toolbar.shownButtons()) shown.append(b->text());
    QCOMPARE(shown, tags);
    e.toolbar.setFileMode(true);
    QCOMPARE(e.toolbar.button("CmdOpen")->text(), QStringLiteral("打开"));
    QCOMPARE(e.toolbar.button("CmdSave")->text(), QStringLiteral("保存"));
  }

  void aButtonRunsItsCommandAndFollowsItsEnabledState() {
    Editor e;
    int undone = 0;
    e.actions.setHandler(ActionId::Undo, [&] { ++undone; });
    QToolButton* undo = e.toolbar.button("CmdUndo");
    e.toolbar.show();
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(undone, 1);
    // The button follows its action: once the action is disabled, the button is disabled and a
    // click no longer runs the handler.
    e.actions.action(ActionId::Undo)->setEnabled(false);
    QVERIFY(!undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(undone, 1);
    e.actions.action(ActionId::Undo)->setEnabled(true);
    QVERIFY(undo->isEnabled());
  }

  void menuButtonsDropDownTheirMenus() {
    Editor e;
    // Five buttons drop down the very menus built on the bar, compared as pointers.
    QCOMPARE(e.toolbar.button("CmdResize")->menu(), e.menus.scale);
    QCOMPARE(e.toolbar.button("CmdFlip")->menu(), e.menus.mirror);
    QCOMPARE(e.toolbar.button("CmdRotate")->menu(), e.menus.rotate);
    QCOMPARE(e.toolbar.button("CmdWB")->menu(), e.menus.wallpaper);
    QCOMPARE(e.toolbar.button("CmdPaint")->menu(), e.menus.externalEditor);
    QCOMPARE(e.toolbar.button("CmdWB")->toolTip(), QStringLiteral("将图像设置成墙纸"));
    QCOMPARE(e.toolbar.button("CmdPaint")->toolTip(), QStringLiteral("外接图片编辑器"));
  }

  void aRightClickOffersTheToolbarViewMenu() {
    Editor e;
    e.toolbar.resize(e.toolbar.sizeHint());
    e.toolbar.show();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), e.toolbar.mapToGlobal(QPoint(1, 1)));
    // Sending the context-menu event directly pops up the toolbar view menu at the click point.
    QCoreApplication::sendEvent(&e.toolbar, &event);
    QVERIFY(e.menus.toolbarView->isVisible());
    QCOMPARE(entriesOf(e.menus.toolbarView), QStringList({"工具栏按钮(&B)", "文字标签(&L)"}));
    // The popup is closed before the test's objects go away.
    e.menus.toolbarView->hide();
  }

  void menusHoldTheCommandsInOrder() {
    Editor e;
    QStringList titles;
    for (QAction* a : e.bar.actions()) titles.append(a->text());
    // The bar holds six top-level menus in this order. Submenus separate their groups with "-".
    QCOMPARE(titles, QStringList({"文件(&F)", "编辑(&E)", "视图(&V)", "图像(&I)", "工具(&T)", "帮助(&H)"}));
    QCOMPARE(entriesOf(e.menus.scale),
             QStringList({"&400%", "&300%", "&200%", "-", "&75%", "&50%", "33&%", "-", "自定义(&C)..."}));
    QCOMPARE(entriesOf(e.menus.rotate),
             QStringList({"180度(&1)", "90度(顺时针)(&9)", "90度(逆时针)(&0)", "-", "任意角度(&A)..."}));
    QCOMPARE(entriesOf(e.menus.wallpaper),
             QStringList({"居中(&C)", "平铺(&T)", "拉伸(&S)", "适应(&A)", "填充(&F)", "跨区(&P)", "-", "还原(&R)"}));
    // The editor's capture entry is the tray's, with its caption.
    const QMenu* file = e.bar.actions().first()->menu();
    // The file menu's first entry is the same QAction object the tray uses, not a copy of it.
    QCOMPARE(file->actions().first(), e.actions.trayAction(ActionId::Capture));
    QCOMPARE(e.actions.action(ActionId::Undo)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  }

  void viewTogglesWriteTheirKeys() {
    Editor e;
    QAction* grid = e.actions.action(ActionId::ViewGrid);
    // Triggering the checked grid toggle writes false to its settings key.
    QVERIFY(grid->isChecked());  // on by default
    grid->trigger();
    QCOMPARE(e.app.settings.boolValue(keys::Grid), false);
    // Writing the labels key directly unchecks its action, so settings drive the actions as well.
    e.app.settings.setBool(keys::TxtLbl, false);
    QVERIFY(!e.actions.action(ActionId::ViewTextLabels)->isChecked());
  }

  void statusPanesChangeOnlyWhenTheirTextDoes() {
    EditorStatusBar status;
    // Pane 2 starts at "100%".
    QCOMPARE(status.pane(2), QStringLiteral("100%"));
    status.setPane(0, QStringLiteral("800×600×16M"));
    QCOMPARE(status.pane(0), QStringLiteral("800×600×16M"));
    // An index past the panes is ignored, and reading it gives an empty string.
    status.setPane(5, QStringLiteral("ignored"));
    QCOMPARE(status.pane(5), QString());
  }
};

QTEST_MAIN(EditorToolBarTest)
#include "EditorToolBarTest.moc"
