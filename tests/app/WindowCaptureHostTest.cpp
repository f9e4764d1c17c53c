#include "app/AppSettings.h"
#include "app/BusyGate.h"
#include "app/MainFrm.h"
#include "app/TipFrm.h"
#include "app/WindowCaptureHost.h"
#include "capture/CapturePorts.h"
#include "platform/HandoffChannel.h"

#include <QTest>

using namespace pictoly;

Q_DECLARE_METATYPE(pictoly::MainWindowState)

// The real windows under the pipeline: what the user sees before, during and after a capture.
class WindowCaptureHostTest : public QObject {
  Q_OBJECT

  struct Windows {
    AppSettings app;
    BusyGate gate;
    MainFrm frm{app.settings};
    TipFrm tip{app.settings, gate, nullptr};
    QPoint countdownPosition{-9000, -9000};
    WindowCaptureHost host{frm, tip, countdownPosition};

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
};

QTEST_MAIN(WindowCaptureHostTest)
#include "WindowCaptureHostTest.moc"
