// The task list panel under the mouse: its context menu on an entry and on empty space.
#include "tasks/TaskListPanel.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace pictoly;

namespace {

// Builds one enabled daily task and a copy that is renamed and switched off, so the panel holds
// one entry in each state; both become entries through tasks::entryFor with the same second
// argument.
QList<TaskEntry> twoTasks() {
  const TaskRecord on{QStringLiteral("关机"),     {},  QStringLiteral("0"), {}, QStringLiteral("23:00:00"),
                      QStringLiteral("下班关机"), true};
  TaskRecord off = on;
  off.name = QStringLiteral("备用");
  off.enabled = false;
  return {tasks::entryFor(on, 1), tasks::entryFor(off, 1)};
}

}  // namespace

class TaskListPanelTest : public QObject {
  Q_OBJECT

 private:
  // Returns null if the window is not exposed in time, so every test QVERIFYs the result before it
  // sends mouse input to the window.
  std::unique_ptr<TaskListPanel> shown() {
    auto panel = std::make_unique<TaskListPanel>();
    panel->setEntries(twoTasks());
    panel->resize(400, 300);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get())) return nullptr;
    return panel;
  }
  // A right click through the window, which turns it into a context menu request as the desktop does.
  static QMenu* rightClick(TaskListPanel& panel, QPoint inViewport) {
    // The click goes to the panel's top-level window, so the point inside the list's viewport is
    // first mapped into panel coordinates.
    const QPoint at = panel.list()->viewport()->mapTo(&panel, inViewport);
    QTest::mouseClick(panel.windowHandle(), Qt::RightButton, {}, at);
    // The menu is found among the panel's children by its object name, and only a visible one is
    // returned, so a menu that exists but did not open fails the caller's QVERIFY.
    QMenu* menu = panel.findChild<QMenu*>(QStringLiteral("RM_Task"));
    return menu && menu->isVisible() ? menu : nullptr;
  }
  // Flattens the menu into its captions, with each separator written as "-", so the whole layout
  // is compared as one list.
  static QStringList captions(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
  }

 private slots:
  void entriesShowTheirStateAndSummary() {
    auto panel = shown();
    QVERIFY(panel);
    // Row 1 holds the disabled copy: it must be unchecked, its tooltip must start with the
    // disabled mark before the summary, and its text must take the palette's disabled text colour;
    // row 0 must carry an icon.
    QTreeWidgetItem* off = panel->list()->topLevelItem(1);
    QCOMPARE(off->checkState(0), Qt::Unchecked);
    QCOMPARE(off->toolTip(0), QStringLiteral("【未启用】备用 - 每天 23:00:00 执行关机"));
    QCOMPARE(off->foreground(0).color(), panel->palette().color(QPalette::Disabled, QPalette::Text));
    QVERIFY(!panel->list()->topLevelItem(0)->icon(0).isNull());
    QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("Cmd_TTABtn1")), Qt::LeftButton);
    QVERIFY(!panel->isVisible());  // the close button hides the panel
  }

  void menuOnAnEntry() {
    auto panel = shown();
    QVERIFY(panel);
    // The spies are attached before the right click, so any emission from the menu's actions is
    // recorded.
    QSignalSpy changes(panel.get(), &TaskListPanel::changeRequested);
    QSignalSpy deletions(panel.get(), &TaskListPanel::deleteRequested);
    QSignalSpy switches(panel.get(), &TaskListPanel::enabledChanged);
    // Aims at the centre of the second row, so the right click must also select that row, which
    // selectedIndex() 1 then confirms.
    const QPoint second = panel->list()->visualItemRect(panel->list()->topLevelItem(1)).center();

    QMenu* menu = rightClick(*panel, second);
    QVERIFY(menu);
    QCOMPARE(captions(menu),
             (QStringList{QStringLiteral("启用任务(&O)"), QStringLiteral("-"), QStringLiteral("编辑任务(&E)..."),
                          QStringLiteral("删除任务(&D)"), QStringLiteral("-"), QStringLiteral("新建任务(&N)...")}));
    QCOMPARE(panel->selectedIndex(), 1);
    QAction* enable = menu->findChild<QAction*>(QStringLiteral("RM_TaskEnable"));
    QVERIFY(!enable->isChecked());
    QCOMPARE(menu->defaultAction()->objectName(), QStringLiteral("RM_TaskEdit"));
    // The checkable enable action is unchecked on a disabled entry; triggering it emits
    // enabledChanged with the row and the new state, here (1, true).
    enable->trigger();
    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches[0], (QList<QVariant>{1, true}));
    menu->findChild<QAction*>(QStringLiteral("RM_TaskDelete"))->trigger();
    QCOMPARE(deletions.size(), 1);
    QCOMPARE(deletions[0][0].toInt(), 1);
    // The edit action's changeRequested is not emitted before trigger() returns: the count is
    // still 0 right after, and QTRY_COMPARE runs the event loop until it reaches 1.
    menu->findChild<QAction*>(QStringLiteral("RM_TaskEdit"))->trigger();
    QCOMPARE(changes.size(), 0);  // not from inside the menu: the editor it opens is modal
    QTRY_COMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].toInt(), 1);
    menu->close();
  }

  void menuOnEmptySpaceOnlyAdds() {
    auto panel = shown();
    QVERIFY(panel);
    // Row 0 is selected first, so the test can show that a click on empty space clears the
    // selection to -1.
    panel->list()->setCurrentItem(panel->list()->topLevelItem(0));
    QSignalSpy adds(panel.get(), &TaskListPanel::addRequested);
    // Five pixels above the viewport's bottom edge lies below both rows in the 300-pixel-high
    // panel, so no entry is under the mouse.
    QMenu* menu = rightClick(*panel, QPoint(20, panel->list()->viewport()->height() - 5));
    QVERIFY(menu);
    // On empty space the entry actions are absent rather than disabled; only the add action is
    // shown.
    QCOMPARE(captions(menu), QStringList{QStringLiteral("新建任务(&N)...")});
    QCOMPARE(panel->selectedIndex(), -1);
    // addRequested is also awaited with QTRY_COMPARE, so it may arrive after trigger() has
    // returned.
    menu->actions().first()->trigger();
    QTRY_COMPARE(adds.size(), 1);
    menu->close();
  }
};

QTEST_MAIN(TaskListPanelTest)
#include "TaskListPanelTest.moc"
