#include "actions/ActionRegistry.h"
#include "app/AppSettings.h"
#include "app/FrmAbout.h"
#include "app/MainFrm.h"
#include "app/TipFrm.h"
#include "app/WindowCaptureHost.h"
#include "capture/CapturePorts.h"
#include "core/BusyGate.h"
#include "platform/HandoffChannel.h"
#include "support/ManualTimerSource.h"

#include <QPointer>
#include <QTest>

using namespace pictoly;

Q_DECLARE_METATYPE(pictoly::MainWindowState)

// The real windows under the pipeline: what the user sees before, during and after a capture.
class WindowCaptureHostTest : public QObject {
  Q_OBJECT

  struct Windows {
    AppSettings app;
    BusyGate gate;
    test::ManualTimerSource timers;
    ActionRegistry actions{app.settings, gate};
    MainFrm frm{app.settings, actions};
    TipFrm tip{app.settings, gate, actions, timers, nullptr};
    QPoint countdownPosition{-9000, -9000};
    WindowCaptureHost host{frm, tip, countdownPosition, timers};

    void put(const MainWindowState& state) {
      if (!state.visible) return frm.hide();
      if (state.minimized) return frm.showMinimized();
      frm.showNormal();
    }
  };

 private slots:
  // A file capture with the name dialog: hidden for the grab, brought up as the dialog's owner, and
  // then given back exactly as it was, a window that lived in the tray included.
  void restoreGivesBackTheStateOfBeforeTheCapture_data() {
    QTest::addColumn<MainWindowState>("before");
    QTest::newRow("shown") << MainWindowState{true, false};
    QTest::newRow("minimised") << MainWindowState{true, true};
    QTest::newRow("hidden in the tray") << MainWindowState{false, false};
  }
  void restoreGivesBackTheStateOfBeforeTheCapture() {
    QFETCH(MainWindowState, before);
    Windows w;
    w.put(before);
    const MainWindowState saved = w.host.mainWindowState();
    QCOMPARE(saved.visible, before.visible);
    w.host.hideForCapture();
    QVERIFY(!w.frm.isVisible());
    w.host.raiseForDialog(saved.visible);
    QVERIFY(w.frm.isVisible());
    w.host.restoreMainWindow(saved);
    QCOMPARE(w.frm.isVisible(), before.visible);
    if (before.visible) QCOMPARE(w.frm.isMinimized(), before.minimized);
  }

  // The about window would otherwise be in the picture; opened from the tray it has no owner.
  void theAboutWindowLeavesBeforeTheGrab_data() {
    QTest::addColumn<bool>("mainWindowShown");
    QTest::newRow("over the main window") << true;
    QTest::newRow("from the tray") << false;
  }
  void theAboutWindowLeavesBeforeTheGrab() {
    QFETCH(bool, mainWindowShown);
    Windows w;
    w.put({mainWindowShown, false});
    QPointer<FrmAbout> about = new FrmAbout(QUrl(), mainWindowShown ? &w.frm : nullptr);
    w.host.setAboutWindow(about);
    about->show();
    w.host.hideForCapture();
    QVERIFY(!about || !about->isVisible());
    delete about;
  }

  // The pipeline polls the countdown window: finished once it reads 0, gone half a second later.
  void theCountdownTicksOnTheGivenTimers() {
    Windows w;
    w.host.openCountdown(2);
    QVERIFY(w.host.countdownOpen());
    QVERIFY(!w.host.countdownFinished());
    w.timers.advance(999);
    QVERIFY(!w.host.countdownFinished());
    w.timers.advance(1);
    QVERIFY(w.host.countdownFinished());
    w.timers.advance(499);
    QVERIFY(w.host.countdownOpen());
    w.timers.advance(1);
    QVERIFY(!w.host.countdownOpen());
  }
};

QTEST_MAIN(WindowCaptureHostTest)
#include "WindowCaptureHostTest.moc"
