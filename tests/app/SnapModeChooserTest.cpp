/*
 * Exercises SnapModeChooser, which writes the chosen snap mode to the settings. For the
 * whole-screen mode with more than one monitor, it also offers a monitor menu whose choice is
 * stored as SnapMonitor and shown in the CmdSM0 caption. World supplies the monitor list through a
 * lambda over its own list and marks the main window ready. A chooser told that the window is not
 * ready offers no menu. When the choice comes from the tray, the menu waits on the hand-advanced
 * timers before it opens.
 */
#include "actions/ActionRegistry.h"
#include "app/AppSettings.h"
#include "app/MainFrm.h"
#include "app/MonitorChoiceMenu.h"
#include "app/SnapModeChooser.h"
#include "core/BusyGate.h"
#include "support/ManualTimerSource.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace pictoly;

class SnapModeChooserTest : public QObject {
  Q_OBJECT

  struct World {
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    MainFrm frm{app.settings, actions};
    QList<MonitorInfo> monitors;
    test::ManualTimerSource timers;
    // The lambda returns monitors as the list stands when it is called, not as it stood at
    // construction.
    SnapModeChooser chooser{app.settings, frm, timers, [this] { return monitors; }};
    World(int count) {
      // Ids start at 1 and the monitors sit side by side, 1920 wide, e.g. the second spans x 1920
      // to 3840. Only the first gets true in the third field.
      for (int i = 0; i < count; ++i) monitors.append({quint32(i + 1), QRect(i * 1920, 0, 1920, 1080), i == 0, {}});
      // The window is marked ready so that choose may open the menu.
      chooser.setMainWindowReady(true);
    }
    QString caption() { return frm.findChild<QPushButton*>("CmdSM0")->text(); }
  };

 private slots:
  void oneMonitorResetsTheChoice() {
    World w(1);
    // These stored values suit several monitors. With one monitor, choosing resets both to 0.
    w.app.settings.setInt(keys::SnapMode, 2);
    w.app.settings.setInt(keys::SnapMonitor, 99);
    QCOMPARE(w.caption(), QStringLiteral("整个屏幕W"));
    w.chooser.choose(SnapMode::WholeScreen, false);
    QCOMPARE(w.app.stored(keys::SnapMode), QStringLiteral("0"));
    QCOMPARE(w.app.stored(keys::SnapMonitor), QStringLiteral("0"));
    QCOMPARE(w.caption(), QStringLiteral("整个屏幕"));
    QVERIFY(!w.chooser.monitorMenu().isVisible());
  }

  void twoMonitorsOfferTheMenuWhoseChoiceIsWritten() {
    World w(2);
    w.chooser.choose(SnapMode::WholeScreen, false);
    QVERIFY(w.chooser.monitorMenu().isVisible());
    QAction* second = w.chooser.monitorMenu().findChild<QAction*>("MMM2");
    // The second monitor's entry is MMM2, and its text carries the monitor number, its size and an
    // &2 accelerator.
    QCOMPARE(second->text(), QStringLiteral("显示器2屏幕[副屏,1920*1080](&2)"));
    // With two monitors, an entry for a third exists but stays hidden.
    QVERIFY(!w.chooser.monitorMenu().findChild<QAction*>("MMM3")->isVisible());
    second->trigger();
    // The stored monitor 2 and the caption prefix 2 checked next come from the trigger, not from
    // closing the menu.
    w.chooser.monitorMenu().close();
    QCOMPARE(w.app.stored(keys::SnapMonitor), QStringLiteral("2"));
    QCOMPARE(w.caption(), QStringLiteral("2整个屏幕"));

    // From the tray the menu opens at the pointer after the tray menu has closed.
    w.chooser.choose(SnapMode::WholeScreen, true);
    // From the tray the menu opens 10 ms later on the manual timers: it is still closed at 9 and
    // open at 10.
    w.timers.advance(9);
    QVERIFY(!w.chooser.monitorMenu().isVisible());
    w.timers.advance(1);
    QVERIFY(w.chooser.monitorMenu().isVisible());
    QCOMPARE(w.chooser.monitorMenu().findChild<QAction*>("MMAuto")->text(),
             QStringLiteral("主窗口所在的显示器屏幕(&A)"));
    w.chooser.monitorMenu().close();
  }

  void otherModesAndAnEarlyChoiceOfferNoMenu() {
    World w(2);
    // Modes other than whole screen store their value, 3 for FixedRegion, and open no menu.
    w.chooser.choose(SnapMode::FixedRegion, false);
    QCOMPARE(w.app.stored(keys::SnapMode), QStringLiteral("3"));
    w.chooser.setMainWindowReady(false);
    w.chooser.choose(SnapMode::WholeScreen, false);
    QVERIFY(!w.chooser.monitorMenu().isVisible());
    // 9 names no mode, so the stored mode falls back to 0.
    w.chooser.choose(static_cast<SnapMode>(9), false);  // a stored value of no mode
    QCOMPARE(w.app.stored(keys::SnapMode), QStringLiteral("0"));
  }
};

QTEST_MAIN(SnapModeChooserTest)
#include "SnapModeChooserTest.moc"
