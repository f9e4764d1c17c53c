/*
 * Drives ScreenTestController with a fake screen source, a fake host, a BusyGate and a
 * hand-advanced timer source, so the waits move forward only when the test calls advance. Opening
 * the screen test closes the gate and hides the main window, and the screen source is asked to
 * watch that window. The FrmCheckScreen tool appears on the off-screen report or when
 * StepAside::kLongestWaitMs runs out. Closing the tool restores the host and reopens the gate.
 * Without a screen source the request does nothing.
 */
#include "app/FrmCheckScreen.h"
#include "app/ScreenTestController.h"
#include "app/StepAside.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "fakes/FakeScreenSource.h"
#include "support/ManualTimerSource.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace pictoly;

class ScreenTestControllerTest : public QObject {
  Q_OBJECT

  static FrmCheckScreen* openTool() {
    // The tool is looked up among the visible top-level widgets, not through the controller, so a
    // second tool or a leftover one would also be found here.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* tool = qobject_cast<FrmCheckScreen*>(w); tool && tool->isVisible()) return tool;
    return nullptr;
  }

 private slots:
  // The tool opens once the window system reports the main window off the screen, or after the
  // longest wait when no report comes; a late report opens nothing more.
  void theMainWindowStepsAsideAndComesBackAsItWas() {
    // The same sequence runs twice: once with the off-screen report arriving before the longest
    // wait, once with the wait itself running out. Each round builds its own objects.
    for (const bool reported : {true, false}) {
      FakeScreenSource screen;
      screen.setMonitors({QRect(0, 0, 800, 600), QRect(800, 0, 640, 480)});
      screen.offScreenByHand = true;
      FakeHost host;
      host.state = {true, false};
      BusyGate gate;
      QWidget mainWindow;
      mainWindow.show();
      test::ManualTimerSource timers;
      ScreenTestController controller(&screen, host, gate, mainWindow, timers);

      controller.openScreenTest();
      controller.openScreenTest();  // again while waiting: one tool, and the gate opens when it closes
      QVERIFY(!gate.isOpen());
      QVERIFY(!mainWindow.isVisible());
      QCOMPARE(screen.watchedWindows, QList<quintptr>{mainWindow.internalWinId()});
      // One millisecond short of the longest wait, and no report has come yet, so the tool must
      // not be open.
      timers.advance(StepAside::kLongestWaitMs - 1);
      QVERIFY(openTool() == nullptr);
      if (reported)
        screen.reportOffScreen();
      else
        timers.advance(1);
      FrmCheckScreen* tool = openTool();
      QVERIFY(tool != nullptr);
      // A second report and a further full wait after the tool is open must neither open another
      // tool nor replace this one.
      screen.reportOffScreen();
      timers.advance(StepAside::kLongestWaitMs);
      QCOMPARE(openTool(), tool);
      int tools = 0;
      for (QWidget* w : QApplication::topLevelWidgets()) tools += qobject_cast<FrmCheckScreen*>(w) && w->isVisible();
      QCOMPARE(tools, 1);
      // The host is restored when the tool closes, not when it opens.
      QCOMPARE(host.restores, 0);

      tool->close();
      QVERIFY(gate.isOpen());
      QCOMPARE(host.restores, 1);
      QVERIFY(host.state.visible);
      // QTRY_VERIFY processes events and retries until the closed tool no longer counts as an open
      // one.
      QTRY_VERIFY(openTool() == nullptr);
    }
  }

  void withoutAScreenNothingHappens() {
    FakeHost host;
    BusyGate gate;
    QWidget mainWindow;
    mainWindow.show();
    test::ManualTimerSource timers;
    ScreenTestController controller(nullptr, host, gate, mainWindow, timers);
    controller.openScreenTest();
    QVERIFY(gate.isOpen());
    QVERIFY(mainWindow.isVisible());
    // No timer is left running, so nothing can fire later.
    QCOMPARE(timers.activeTimers(), 0);
  }
};

QTEST_MAIN(ScreenTestControllerTest)
#include "ScreenTestControllerTest.moc"
