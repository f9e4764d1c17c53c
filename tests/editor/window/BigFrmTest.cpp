/*
 * Tests the editor main window with a plain focusable widget as its canvas and another as its
 * drawing bar. The bars' visibility and the canvas geometry follow the view settings and the view
 * actions. The window holds its minimum size. Keys pressed on the canvas reach the registry's
 * commands or the scroll signal first, and are held back while the key context says so. File mode
 * changes which commands show.
 */
#include "editor/window/BigFrm.h"

#include "actions/ActionRegistry.h"
#include "app/AppSettings.h"
#include "core/BusyGate.h"
#include "editor/window/EditorLayout.h"
#include "editor/window/EditorStatusBar.h"
#include "editor/window/EditorToolBar.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pictoly;

// QSignalSpy stores arguments as QVariant, and value<ScrollKey>() below needs the type registered.
Q_DECLARE_METATYPE(pictoly::ScrollKey)

class BigFrmTest : public QObject {
  Q_OBJECT

  struct Editor {
    // Members are built in order: the settings and busy gate come before the registry that takes
    // them, and the registry before the window.
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    BigFrm window{app.settings, actions};
    QWidget* canvas = new QWidget;
    QWidget* drawingBar = new QWidget;
    // The canvas gets strong focus and is focused after show, so key clicks aimed at it pass
    // through the window's handling.
    Editor() {
      canvas->setFocusPolicy(Qt::StrongFocus);
      window.setCanvas(canvas);
      window.setDrawingBar(drawingBar);
      window.resize(900, 700);
      window.show();
      canvas->setFocus();
    }
  };

 private slots:
  void barsFollowTheViewSettings() {
    Editor e;
    const QRect full = e.canvas->geometry();
    // With every bar shown, the canvas starts right of the drawing bar and its gap.
    QCOMPARE(full.left(), kDrawingBarWidth + kCanvasGapRight);

    // Switching the toolbar setting off hides the toolbar, disables the labels action and moves
    // the canvas up.
    e.app.settings.setBool(keys::toolbar, false);
    QVERIFY(!e.window.toolbar().isVisible());
    QVERIFY(!e.actions.action(ActionId::ViewTextLabels)->isEnabled());
    QVERIFY(e.canvas->geometry().top() < full.top());
    e.app.settings.setBool(keys::toolbar, true);
    // Switching it back restores the exact canvas geometry.
    QCOMPARE(e.canvas->geometry(), full);
    QVERIFY(e.actions.action(ActionId::ViewTextLabels)->isEnabled());

    // The labels change the toolbar's height, and the canvas follows.
    e.actions.action(ActionId::ViewTextLabels)->trigger();
    // Triggering the labels action drops the toolbar to its height without labels, so labels start
    // out on. The canvas moves up by the difference of the two heights.
    QCOMPARE(e.window.toolbar().height(), EditorToolBar::kHeightWithoutLabels);
    QCOMPARE(e.canvas->geometry().top(),
             full.top() - (EditorToolBar::kHeightWithLabels - EditorToolBar::kHeightWithoutLabels));

    e.actions.action(ActionId::ViewDrawingBar)->trigger();
    QVERIFY(!e.drawingBar->isVisible());
    // Without the drawing bar the canvas reaches the left edge, and without the status bar it
    // reaches the window's last row.
    QCOMPARE(e.canvas->geometry().left(), 0);
    e.actions.action(ActionId::ViewStatusBar)->trigger();
    QVERIFY(!e.window.statusBar().isVisible());
    QCOMPARE(e.canvas->geometry().bottom(), e.window.height() - 1);
  }

  void theWindowKeepsItsMinimumSize() {
    Editor e;
    e.window.resize(300, 200);
    // A resize below the minimum is held at 799x570.
    QCOMPARE(e.window.size(), QSize(799, 570));
  }

  void keysReachTheCommandsBeforeTheCanvas() {
    Editor e;
    QList<ActionId> ran;
    // Each handler records its id, so the list shows which command each key ran and in what order.
    for (ActionId id : {ActionId::EditorFinish, ActionId::EditorCancel, ActionId::EditorSaveAs, ActionId::EditorSave})
      e.actions.setHandler(id, [&ran, id] { ran.append(id); });
    QSignalSpy scrolled(&e.window, &BigFrm::scrollKey);
    QTest::keyClick(e.canvas, Qt::Key_Return);
    QTest::keyClick(e.canvas, Qt::Key_Escape);
    // Ctrl+S runs Save As outside file mode and Save once file mode is set.
    QTest::keyClick(e.canvas, Qt::Key_S, Qt::ControlModifier);
    e.window.setFileMode(true);
    QTest::keyClick(e.canvas, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ran, QList<ActionId>(
                      {ActionId::EditorFinish, ActionId::EditorCancel, ActionId::EditorSaveAs, ActionId::EditorSave}));
    // Page Down runs no command; it is emitted once as a scroll key.
    QTest::keyClick(e.canvas, Qt::Key_PageDown);
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.first().first().value<ScrollKey>(), ScrollKey::PageDown);

    // While a frame is dragged the keys wait.
    e.window.setKeyContext([] { return EditorKeyContext{false, true, true}; });
    QTest::keyClick(e.canvas, Qt::Key_Down);
    QTest::keyClick(e.canvas, Qt::Key_Return);
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(ran.size(), 4);
  }

  void fileModeShowsOpenAndSave() {
    Editor e;
    // File mode shows the Open button, and hides both the Finish button and the Finish action
    // itself.
    e.window.setFileMode(true);
    QVERIFY(e.window.toolbar().button("CmdOpen")->isVisible());
    QVERIFY(!e.window.toolbar().button("CmdFinish")->isVisible());
    QVERIFY(!e.actions.action(ActionId::EditorFinish)->isVisible());
  }
};

QTEST_MAIN(BigFrmTest)
#include "BigFrmTest.moc"
