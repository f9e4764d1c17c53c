// The editor window's rules that need no window: its keys, its layout, its commands' states.
#include "actions/ActionRegistry.h"
#include "app/AppSettings.h"
#include "core/BusyGate.h"
#include "editor/window/EditorCommandStates.h"
#include "editor/window/EditorKeys.h"
#include "editor/window/EditorLayout.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

Q_DECLARE_METATYPE(std::optional<ActionId>)
Q_DECLARE_METATYPE(std::optional<ScrollKey>)

class EditorWindowRulesTest : public QObject {
  Q_OBJECT

  struct Registry {
    // A fresh registry per test: app and gate are declared before actions, so both are already
    // constructed when the registry is built from them.
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    // Reads whether the registered QAction for id is enabled; it dereferences the lookup directly,
    // so it expects the registry to hold an action for every id a test asks about.
    bool on(ActionId id) const { return actions.action(id)->isEnabled(); }
  };

 private slots:
  void keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fileMode");
    QTest::addColumn<bool>("frameShown");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<std::optional<ActionId>>("command");
    QTest::addColumn<std::optional<ScrollKey>>("scroll");
    // Modifiers travel through an int column and are turned back into Qt::KeyboardModifiers in
    // keys().
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int pad = Qt::KeypadModifier;
    using A = std::optional<ActionId>;
    using S = std::optional<ScrollKey>;
    QTest::newRow("Enter finishes") << int(Qt::Key_Return) << none << false << false << false
                                    << A(ActionId::EditorFinish) << S();
    // Keypad Enter arrives as Key_Enter with the keypad modifier and still finishes, while the
    // Shift+Enter row at the end maps to nothing, so extra modifiers other than the keypad one are
    // not ignored for Enter.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << pad << false << false << false << A(ActionId::EditorFinish)
                                  << S();
    QTest::newRow("Enter in file mode too")
        << int(Qt::Key_Return) << none << true << false << false << A(ActionId::EditorFinish) << S();
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << false << false << false << A(ActionId::EditorCancel) << S();
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << false << false << false << A()
                               << S(ScrollKey::PageDown);
    QTest::newRow("Home") << int(Qt::Key_Home) << none << false << false << false << A() << S(ScrollKey::Home);
    QTest::newRow("Left") << int(Qt::Key_Left) << none << false << false << false << A() << S(ScrollKey::Left);
    // While a frame is being dragged, arrows and Esc yield neither command nor scroll, but F1 and
    // Ctrl+R further down still map to their commands.
    QTest::newRow("arrow while dragging") << int(Qt::Key_Down) << none << false << true << true << A() << S();
    QTest::newRow("Esc while dragging") << int(Qt::Key_Escape) << none << false << true << true << A() << S();
    QTest::newRow("F1 while dragging") << int(Qt::Key_F1) << none << false << true << true << A(ActionId::Help) << S();
    // The same Ctrl+S picks Save As in preview mode and Save in file mode, so the result depends
    // on the fileMode flag and not on the key alone.
    QTest::newRow("Ctrl+S in preview") << int(Qt::Key_S) << ctrl << false << false << false << A(ActionId::EditorSaveAs)
                                       << S();
    QTest::newRow("Ctrl+S in file mode") << int(Qt::Key_S) << ctrl << true << false << false << A(ActionId::EditorSave)
                                         << S();
    QTest::newRow("Ctrl+R while dragging")
        << int(Qt::Key_R) << ctrl << false << false << true << A(ActionId::EditorCopyToClipboard) << S();
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << false << false << false << A(ActionId::EditorSendToPaint)
                            << S();
    // The keypad full stop erases only when a frame is shown; the next two rows give nothing
    // without a frame or from the main keyboard's full stop.
    QTest::newRow("keypad decimal erases the selection")
        << int(Qt::Key_Period) << pad << false << true << false << A(ActionId::EraseImage) << S();
    QTest::newRow("keypad decimal without a frame")
        << int(Qt::Key_Period) << pad << false << false << false << A() << S();
    QTest::newRow("the main keyboard's full stop")
        << int(Qt::Key_Period) << none << false << true << false << A() << S();
    QTest::newRow("a letter") << int(Qt::Key_A) << none << false << false << false << A() << S();
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << false << false << A()
                                 << S();
  }
  void keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fileMode);
    QFETCH(bool, frameShown);
    QFETCH(bool, dragging);
    QFETCH(std::optional<ActionId>, command);
    QFETCH(std::optional<ScrollKey>, scroll);
    // The three flags go to the key context positionally as fileMode, frameShown, dragging, so the
    // columns must keep that order.
    const EditorKeyAction action =
        editorKeyAction(key, Qt::KeyboardModifiers(modifiers), {fileMode, frameShown, dragging});
    QCOMPARE(action.command, command);
    QCOMPARE(action.scroll, scroll);
  }

  void ctrlPlusAndMinusZoom() {
    const EditorKeyContext context;
    // zoomIn is a three-way answer: true to zoom in, false to zoom out, nullopt for no zoom;
    // Ctrl+Shift+Plus and Ctrl+= both zoom in, and Minus zooms only with Ctrl.
    QCOMPARE(editorKeyAction(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, context).zoomIn, true);
    QCOMPARE(editorKeyAction(Qt::Key_Equal, Qt::ControlModifier, context).zoomIn, true);
    QCOMPARE(editorKeyAction(Qt::Key_Minus, Qt::ControlModifier, context).zoomIn, false);
    QCOMPARE(editorKeyAction(Qt::Key_Minus, Qt::NoModifier, context).zoomIn, std::nullopt);
  }

  void layout_data() {
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<bool>("drawingBar");
    QTest::addColumn<int>("status");
    QTest::addColumn<QRect>("canvas");
    // In an 800 by 600 window with a 52 high toolbar and a 22 high status bar, the canvas starts
    // at y 54, two below the toolbar, and at x 113 beside the drawing bar, so it is 687 wide and
    // 600 - 22 - 54 = 524 high.
    QTest::newRow("every bar") << 52 << true << 22 << QRect(113, 54, 800 - 113, 600 - 22 - 54);
    // Without a toolbar the canvas starts at y 0, with no two-pixel gap above it.
    QTest::newRow("no toolbar") << 0 << true << 22 << QRect(113, 0, 800 - 113, 600 - 22);
    QTest::newRow("no drawing bar") << 37 << false << 22 << QRect(0, 39, 800, 600 - 22 - 39);
    QTest::newRow("nothing but the canvas") << 0 << false << 0 << QRect(0, 0, 800, 600);
  }
  void layout() {
    QFETCH(int, toolbar);
    QFETCH(bool, drawingBar);
    QFETCH(int, status);
    QFETCH(QRect, canvas);
    const EditorLayout l = layOutEditor({QSize(800, 600), toolbar, drawingBar, status});
    QCOMPARE(l.canvas, canvas);
    // A bar given zero height must come out as an empty rectangle, and one given a height as a
    // non-empty one.
    QCOMPARE(l.toolbar.isEmpty(), toolbar == 0);
    QCOMPARE(l.statusBar.isEmpty(), status == 0);
    // The drawing bar sits at the left edge and spans exactly the canvas's vertical extent.
    if (drawingBar) QCOMPARE(l.drawingBar, QRect(0, canvas.top(), kDrawingBarWidth, canvas.height()));
  }

  void undoRedoAndRestoreFollowTheHistory_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("redo");
    // The rows show undo needing an index above 1, redo needing an index below the limit, and a
    // pending object turning redo off even when steps are undone.
    QTest::newRow("fresh preview") << 1 << 1 << false << false << false;
    QTest::newRow("after a stroke") << 2 << 2 << false << true << false;
    QTest::newRow("after undoing it") << 1 << 2 << false << false << true;
    QTest::newRow("undone, text pending") << 1 << 2 << true << false << false;
    // Index 2 with limit 4: 2 > 1 enables undo and 2 < 4 enables redo.
    QTest::newRow("two of three undone") << 2 << 4 << false << true << true;
  }
  void undoRedoAndRestoreFollowTheHistory() {
    QFETCH(int, index);
    QFETCH(int, limit);
    QFETCH(bool, pending);
    QFETCH(bool, undo);
    QFETCH(bool, redo);
    Registry r;
    EditorCommandState state;
    state.historyIndex = index;
    state.redoLimit = limit;
    state.pendingObject = pending;
    showCommandStates(r.actions, state);
    QCOMPARE(r.on(ActionId::Undo), undo);
    // Restore is expected to follow exactly the same rule as Undo.
    QCOMPARE(r.on(ActionId::Restore), undo);
    QCOMPARE(r.on(ActionId::Redo), redo);
  }

  void selectionCommandsFollowTheFrame() {
    Registry r;
    EditorCommandState state;
    const QList<ActionId> selection = {ActionId::Crop, ActionId::CopySelection, ActionId::CutSelection,
                                       ActionId::ClearSelection};
    // A default state has no frame: the selection commands are off, Decolour is on, and Invert and
    // EraseImage are off; showing a frame reverses each of these.
    showCommandStates(r.actions, state);
    for (ActionId id : selection) QVERIFY(!r.on(id));
    QVERIFY(r.on(ActionId::Decolour));
    QVERIFY(!r.on(ActionId::Invert));
    QVERIFY(!r.on(ActionId::EraseImage));

    state.frameShown = true;
    showCommandStates(r.actions, state);
    for (ActionId id : selection) QVERIFY(r.on(id));
    QVERIFY(!r.on(ActionId::Decolour));
    QVERIFY(r.on(ActionId::Invert));
    QVERIFY(r.on(ActionId::EraseImage));

    state.dragging = true;  // while the frame is drawn or moved
    showCommandStates(r.actions, state);
    // Dragging switches the selection commands off again but leaves Invert on.
    for (ActionId id : selection) QVERIFY(!r.on(id));
    QVERIFY(r.on(ActionId::Invert));
  }

  void sizeCommandsWaitForAFloatingObject() {
    Registry r;
    EditorCommandState state;
    state.scaleItems = enableScaleItems(QSize(1300, 900));  // no 400 %
    showCommandStates(r.actions, state);
    // With the 1300 by 900 image the first scale item is off and the second on, so the list
    // depends on the image size.
    QVERIFY(!r.on(scaleAction(0)));
    QVERIFY(r.on(scaleAction(1)));
    QVERIFY(r.on(ActionId::RotateFree));
    state.floatingObject = true;
    showCommandStates(r.actions, state);
    // A floating object disables all six scale items and every resize, mirror and rotate command
    // checked below.
    for (int i = 0; i < 6; ++i) QVERIFY(!r.on(scaleAction(i)));
    for (ActionId id : {ActionId::ResizeImage, ActionId::CanvasSize, ActionId::MirrorHorizontal,
                        ActionId::MirrorVertical, ActionId::Rotate180, ActionId::RotateFree})
      QVERIFY(!r.on(id));
  }

  void aStateShownAgainChangesNothing() {
    Registry r;
    EditorCommandState state;
    state.historyIndex = 2;
    state.redoLimit = 2;
    showCommandStates(r.actions, state);
    // The spy is attached only after the first call, so it counts only what the repeated call with
    // the same state emits; zero means unchanged actions are left untouched.
    QSignalSpy changed(r.actions.action(ActionId::Undo), &QAction::changed);
    showCommandStates(r.actions, state);
    QCOMPARE(changed.count(), 0);
  }

  void fileModeRenamesTheFileCommands() {
    Registry r;
    showEditorMode(r.actions, true);
    QVERIFY(!r.actions.action(ActionId::EditorFinish)->isVisible());
    QVERIFY(r.actions.action(ActionId::EditorSave)->isVisible());
    // The texts are compared exactly, so the padding and shortcut text inside each string must
    // match character for character.
    QCOMPARE(r.actions.action(ActionId::EditorCancel)->text(),
             QStringLiteral("退出(&X)\u3000\u3000\u3000\u3000\u3000\u3000Esc"));
    QCOMPARE(r.actions.action(ActionId::EditorSaveAs)->text(), QStringLiteral("另存为(&A)..."));
    // Switching back to false must restore visibility and texts, so the mode can be toggled either
    // way on the same registry.
    showEditorMode(r.actions, false);
    QVERIFY(r.actions.action(ActionId::EditorFinish)->isVisible());
    QVERIFY(!r.actions.action(ActionId::EditorSave)->isVisible());
    QCOMPARE(r.actions.action(ActionId::EditorSaveAs)->text(), QStringLiteral("图像另存为(&S)...\u3000 Ctrl+S"));
  }
};

// QTEST_MAIN builds the application and runs every private slot; the .moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(EditorWindowRulesTest)
#include "EditorWindowRulesTest.moc"
