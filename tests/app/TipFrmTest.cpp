/*
 * Tests the tray object that turns outside commands and tray clicks into requests. Bytes sent
 * through a fake handoff endpoint become signals such as open, capture, repeat and exit; capture
 * commands are dropped while the BusyGate is held. A left click toggles the main window at once,
 * or waits out the double-click interval when double-click capture is on. The right-click menu
 * reloads its ticks from settings, writes settings back when its entries are triggered, and leaves
 * snap-mode entries to handlers placed through ActionRegistry. Host builds the settings, gate,
 * registry, manual timers and endpoint, and gives ownership of the endpoint to TipFrm.
 */
#include "actions/ActionRegistry.h"
#include "actions/CaptureChoices.h"
#include "app/AppSettings.h"
#include "app/HandoffProtocol.h"
#include "app/TipFrm.h"
#include "app/TrayMenu.h"
#include "core/BusyGate.h"
#include "fakes/FakeHandoffEndpoint.h"
#include "support/ManualTimerSource.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

class TipFrmTest : public QObject {
  Q_OBJECT

 private:
  struct Host {
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    test::ManualTimerSource timers;
    // The raw pointer is kept so tests can deliver bytes; the unique_ptr below gives ownership to
    // tip, which lives exactly as long as Host.
    FakeHandoffEndpoint* endpoint = new FakeHandoffEndpoint;
    TipFrm tip{app.settings, gate, actions, timers, std::unique_ptr<HandoffEndpoint>(endpoint)};
    // The menu's own toggles, or the commands it shows.
    QAction* action(const char* name) {
      // The menu's own toggles are its children, while command entries belong to the registry, so
      // a name is looked up in the menu first and then in the registry.
      QAction* own = tip.menu().findChild<QAction*>(name);
      return own ? own : actions.findChild<QAction*>(name);
    }
  };

 private slots:
  void commandLineArrivesWhole() {
    Host host;
    QSignalSpy open(&host.tip, &TipFrm::openRequested);
    // The path includes quotes, spaces and non-ASCII text, and encode then deliver must hand it to
    // openRequested unchanged and in one signal.
    host.endpoint->deliver(handoff::encode(QStringLiteral("\"/tmp/a b/图片 ü.png\"")));
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).toString(), QStringLiteral("\"/tmp/a b/图片 ü.png\""));
  }

  void captureCommandsWaitForTheBusyGate() {
    Host host;
    QSignalSpy capture(&host.tip, &TipFrm::captureRequested);
    QSignalSpy repeat(&host.tip, &TipFrm::repeatCaptureRequested);
    host.gate.hold();
    QVERIFY(!host.tip.tipMenuSnap()->isEnabled());
    // Two command bytes arrive while the gate is held: neither the capture nor the repeat signal
    // fires, and the snap entry is disabled.
    host.endpoint->deliver({'C', 'L'});
    QCOMPARE(capture.count() + repeat.count(), 0);
    host.gate.release();
    QVERIFY(host.tip.tipMenuSnap()->isEnabled());
    // After the gate is released, the same two bytes give one capture request and one repeat
    // request.
    host.endpoint->deliver({'C', 'L'});
    QCOMPARE(capture.count(), 1);
    QCOMPARE(repeat.count(), 1);
  }

  void finishExitsOnceThroughTheTimer() {
    Host host;
    QSignalSpy exit(&host.tip, &TipFrm::exitRequested);
    // Two finish bytes arrive, yet the exit is emitted once, and only from a timer tick, not while
    // the sender's delivery is still running.
    host.endpoint->deliver({'F', 'F'});
    QCOMPARE(exit.count(), 0);  // not inside the sender's message
    host.timers.advance(1);
    QCOMPARE(exit.count(), 1);
    host.timers.advance(20);
    QCOMPARE(exit.count(), 1);
  }

  void singleClickTogglesAtOnceWithoutDoubleClickCapture() {
    Host host;
    QSignalSpy toggle(&host.tip, &TipFrm::toggleMainWindowRequested);
    QSignalSpy capture(&host.tip, &TipFrm::doubleClickCaptureRequested);
    // With double-click capture off, which is the default here, the press toggles at once, and a
    // later double click captures nothing.
    host.tip.onClick(TipFrm::Click::LeftDown);
    QCOMPARE(toggle.count(), 1);
    host.tip.onClick(TipFrm::Click::DoubleClick);
    QCOMPARE(capture.count(), 0);
  }

  void withDoubleClickCaptureASingleClickWaitsForTheDoubleClickTime() {
    Host host;
    host.app.settings.setBool(keys::DblClickCatch, true);
    QSignalSpy toggle(&host.tip, &TipFrm::toggleMainWindowRequested);
    QSignalSpy capture(&host.tip, &TipFrm::doubleClickCaptureRequested);
    // Whether a click waits is reported, its end only after the toggle it led to.
    QList<QString> reported;
    // The toggle and the pending-state changes go into one list, so the order in which they are
    // reported can be checked.
    connect(&host.tip, &TipFrm::toggleMainWindowRequested, this, [&] { reported.append(QStringLiteral("toggle")); });
    connect(&host.tip, &TipFrm::singleClickPendingChanged, this,
            [&](bool pending) { reported.append(pending ? QStringLiteral("pending") : QStringLiteral("none")); });
    host.tip.onClick(TipFrm::Click::LeftDown);
    QCOMPARE(toggle.count(), 0);
    QCOMPARE(reported, QList<QString>{QStringLiteral("pending")});
    // One millisecond short of the double-click interval, the single click is still waiting; the
    // last millisecond fires the toggle, and only after that is "none" reported.
    host.timers.advance(QApplication::doubleClickInterval() - 1);
    QCOMPARE(toggle.count(), 0);
    host.timers.advance(1);
    QCOMPARE(toggle.count(), 1);
    QCOMPARE(reported, (QList<QString>{QStringLiteral("pending"), QStringLiteral("toggle"), QStringLiteral("none")}));

    // A double click captures and takes back the single click its first press began.
    reported.clear();
    host.tip.onClick(TipFrm::Click::LeftDown);
    // The double click captures and withdraws the pending single click, which is why "none"
    // follows "pending" with no toggle between them.
    host.tip.onClick(TipFrm::Click::DoubleClick);
    QCOMPARE(capture.count(), 1);
    QCOMPARE(reported, (QList<QString>{QStringLiteral("pending"), QStringLiteral("none")}));
    host.timers.advance(QApplication::doubleClickInterval() * 2);
    QCOMPARE(toggle.count(), 1);
    // The busy gate stops it.
    host.gate.hold();
    // While the gate is held, a double click captures nothing.
    host.tip.onClick(TipFrm::Click::DoubleClick);
    QCOMPARE(capture.count(), 1);
    host.gate.release();

    // A second press within the time takes the pending single click back.
    host.tip.onClick(TipFrm::Click::LeftDown);
    // A second press within the interval withdraws the first one, and neither press toggles even
    // after twice the interval.
    host.tip.onClick(TipFrm::Click::LeftDown);
    host.timers.advance(QApplication::doubleClickInterval() * 2);
    QCOMPARE(toggle.count(), 1);
  }

  void rightClickShowsFreshTicksUnlessBusy() {
    Host host;
    Settings& s = host.app.settings;
    host.gate.hold();  // a dialog is open
    // These values are set while the gate is held, so the menu cannot open, yet its ticks must
    // still follow them when the right click arrives.
    s.setInt(keys::SnapMode, 3);
    s.setInt(keys::SaveType, 3);
    s.setInt(keys::ImgMM, 0);
    s.setBool(keys::PlayOK, true);
    s.setWithMouse(true);
    host.tip.onClick(TipFrm::Click::RightUp);
    QVERIFY(!host.tip.menu().isVisible());
    // The ticks are refreshed even when no menu shows.
    QVERIFY(host.action("tsm3")->isChecked());
    QVERIFY(!host.action("tsm0")->isChecked());
    // SaveType 3 ticks TipMenuST2 and ImgMM 0 ticks TipMenuFN0, so an entry's number need not
    // equal the stored value.
    QVERIFY(host.action("TipMenuST2")->isChecked());
    QVERIFY(host.action("TipMenuFN0")->isChecked());
    QVERIFY(host.action("Tip_PlayOK")->isChecked());
    // setWithMouse(true) leaves Tip_isWM unticked.
    QVERIFY(!host.action("Tip_isWM")->isChecked());

    host.gate.release();
    QSignalSpy opening(&host.tip, &TipFrm::menuOpening);
    host.tip.onClick(TipFrm::Click::RightUp);
    QCOMPARE(opening.count(), 1);
    QVERIFY(host.tip.menu().isVisible());
    // Once opened, the menu's default entry is the capture command.
    QCOMPARE(host.tip.menu().defaultAction(), host.tip.tipMenuSnap());
    // The menu is closed so it does not outlive the test.
    host.tip.menu().close();
  }

  void menuEntriesWriteTheirSettings() {
    Host host;
    struct Case {
      const char* action;
      const char* key;
      const char* stored;
    };
    const Case cases[] = {
        {"Tip_DblClickCatch", keys::DblClickCatch, "True"},
        {"Tip_IsDelay", keys::IsDelay, "True"},
        {"Tip_HideWin", keys::HideWin, "False"},  // on by default: the entry turns it off
        {"TipMenuCfmFN", keys::IsConfirmFileName, "False"},
        {"o_OT1", keys::OutMode, "1"},
        {"TipMenuST0", keys::SaveType, "1"},
        {"TipMenuFN0", keys::ImgMM, "0"},
    };
    // The ticks are loaded from the settings first, so each trigger below flips a checkable entry
    // away from its stored starting value.
    host.tip.menu().refreshTicks();
    for (const Case& c : cases) {
      QAction* action = host.action(c.action);
      QVERIFY2(action, c.action);
      action->trigger();
      QCOMPARE(host.app.stored(c.key), QString::fromLatin1(c.stored));
    }
    // The inverted pair stores the complement of what the menu shows.
    QVERIFY(!host.action("TipMenuCursor")->isChecked());
    host.action("TipMenuCursor")->trigger();
    QCOMPARE(host.app.stored(keys::WithMouse), QStringLiteral("False"));
    QVERIFY(host.action("TipMenuPreview")->isChecked());
    host.action("TipMenuPreview")->trigger();
    QCOMPARE(host.app.stored(keys::WithPreview), QStringLiteral("True"));
  }

  void modeEntriesAreReportedNotWritten() {
    Host host;
    QList<int> chosen;
    for (const SnapMode mode : allSnapModes()) {
      // Each snap-mode entry gets a handler that records the mode's number and checks that the
      // request came from the tray.
      host.actions.setPlacedHandler(snapModeAction(mode), [&chosen, mode](ActionPlace place) {
        QCOMPARE(place, ActionPlace::Tray);
        chosen.append(snapModeValue(mode));
      });
    }
    const QString before = host.app.stored(keys::SnapMode);
    host.action("tsm5")->trigger();
    QCOMPARE(chosen, QList<int>{5});
    // Triggering tsm5 reports mode 5 to its handler but leaves the stored SnapMode as it was.
    QCOMPARE(host.app.stored(keys::SnapMode), before);
    QVERIFY(!host.action("o_OT3")->isVisible());  // mail is offered nowhere
  }

  void captureEntryNamesTheGlobalHotkey() {
    Host host;
    host.actions.setGlobalHotkeyText(QStringLiteral("<CTRL><SHIFT><C>"));
    // The hotkey text follows the entry's label after a U+3000 ideographic space.
    QCOMPARE(host.tip.tipMenuSnap()->text(), QStringLiteral("捕捉图像(&C)\u3000<CTRL><SHIFT><C>"));
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TipFrmTest)
#include "TipFrmTest.moc"
