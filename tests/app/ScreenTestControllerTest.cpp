#include "app/FrmCheckScreen.h"
#include "app/ScreenTestController.h"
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
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* tool = qobject_cast<FrmCheckScreen*>(w); tool && tool->isVisible()) return tool;
    return nullptr;
  }

 private slots:
  void theMainWindowStepsAsideAndComesBackAsItWas() {
    FakeScreenSource screen;
    screen.setMonitors({QRect(0, 0, 800, 600), QRect(800, 0, 640, 480)});
    FakeHost host;
    host.state = {true, false};
    BusyGate gate;
    QWidget mainWindow;
    mainWindow.show();
    test::ManualTimerSource timers;
    ScreenTestController controller(&screen, host, gate, mainWindow, timers);

    controller.openScreenTest();
    QVERIFY(!gate.isOpen());
    QVERIFY(!mainWindow.isVisible());
    timers.advance(49);
    QVERIFY(openTool() == nullptr);
    timers.advance(1);
    QVERIFY(openTool() != nullptr);
    QCOMPARE(host.restores, 0);

    openTool()->close();
    QVERIFY(gate.isOpen());
    QCOMPARE(host.restores, 1);
    QVERIFY(host.state.visible);
    QTRY_VERIFY(openTool() == nullptr);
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
    QCOMPARE(timers.activeTimers(), 0);
  }
};

QTEST_MAIN(ScreenTestControllerTest)
#include "ScreenTestControllerTest.moc"
