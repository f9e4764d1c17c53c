/*
 * Tests when MainWindowController shows, hides or raises the main window: the tray toggle, a busy
 * gate or running capture that blocks it, a tray host that vanishes and returns, a second start
 * before and after start-up, and an open region selector. World wires a real MainFrm, about window
 * and RegionSelectorHost over manual timers, and setCapture hands the controller a flag it reads
 * on each call.
 */
#include "actions/ActionRegistry.h"
#include "app/AboutController.h"
#include "app/AppSettings.h"
#include "app/FrmAbout.h"
#include "app/MainFrm.h"
#include "app/MainWindowController.h"
#include "core/BusyGate.h"
#include "fakes/FakeLauncher.h"
#include "selector/RegionSelectorHost.h"
#include "support/ManualTimerSource.h"

#include <QTest>

using namespace pictoly;

class MainWindowControllerTest : public QObject {
  Q_OBJECT

  struct World {
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    MainFrm frm{app.settings, actions};
    FakeLauncher launcher;
    AboutController about{launcher, frm};
    bool capturing = false;
    test::ManualTimerSource timers;
    RegionSelectorHost selector{app.settings, timers};
    MainWindowController controller{frm, gate, about};
    World() {
      controller.setCapture([this] { return capturing; }, &selector);
    }
    // A minimised window counts as not shown.
    bool shown() const { return frm.isVisible() && !frm.isMinimized(); }
  };

 private slots:
  void trayClickHidesAVisibleWindowAndBringsBackAHiddenOne() {
    World w;
    w.frm.show();
    w.about.showAbout();
    // Hiding the main window also hides the open about window.
    w.controller.toggleMainWindow();
    QVERIFY(!w.frm.isVisible());
    QVERIFY(!w.about.window()->isVisible());  // the about window goes with it
    w.controller.toggleMainWindow();
    QVERIFY(w.shown());

    w.frm.showMinimized();
    // A minimised window is brought back rather than hidden.
    w.controller.toggleMainWindow();
    QVERIFY(w.shown());
  }

  void aDialogOrACaptureKeepsTheWindowWhereItIs() {
    World w;
    w.frm.show();
    {
      // While the gate is held, the toggle leaves the window as it is.
      const BusyGateHold dialog(w.gate);
      w.controller.toggleMainWindow();
      QVERIFY(w.shown());
    }
    w.capturing = true;
    w.controller.toggleMainWindow();
    QVERIFY(w.shown());
  }

  void aWindowHiddenInAVanishedTrayWaitsMinimised() {
    World w;
    w.capturing = true;  // the capture brings the window back itself
    // The tray vanishing during a capture leaves the window hidden, and so does its return; only a
    // later vanishing outside a capture brings it back, minimised and visible, which QTRY waits
    // for.
    w.controller.followTrayHost(false);
    QVERIFY(!w.frm.isVisible());
    w.capturing = false;
    w.controller.followTrayHost(true);
    QVERIFY(!w.frm.isVisible());
    w.controller.followTrayHost(false);
    QTRY_VERIFY(w.frm.isVisible() && w.frm.isMinimized());
  }

  void aSecondStartBringsTheWindowOnceStartUpIsDone() {
    World w;
    // Before startupDone, a second start shows nothing.
    w.controller.bringToFront();
    QVERIFY(!w.frm.isVisible());
    w.controller.startupDone();
    w.controller.bringToFront();
    QVERIFY(w.shown());
  }

  void anOpenSelectorComesUpInsteadOfTheWindow() {
    World w;
    w.controller.startupDone();
    const QRect box(0, 0, 400, 300);
    QImage desktop(box.size(), QImage::Format_RGB32);
    desktop.fill(Qt::darkGreen);
    w.selector.open(desktop, box, SnapMode::Region, nullptr);
    QVERIFY(w.selector.isOpen());
    // The open selector stands in for the window, which stays hidden while the selector stays
    // open.
    w.controller.bringToFront();
    QVERIFY(!w.frm.isVisible());
    QVERIFY(w.selector.isOpen());
  }
};

QTEST_MAIN(MainWindowControllerTest)
#include "MainWindowControllerTest.moc"
