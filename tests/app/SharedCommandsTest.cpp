/*
 * Checks that the main window and the tray menu share their commands through one ActionRegistry.
 * Program builds the settings, the BusyGate, the registry, the MainFrm and the tray's TipFrm. Its
 * record method swaps a command's handler for one that logs the command and the place it was
 * started from. Most shared commands are the very same QAction in both menus. Capture, open, help
 * and the snap modes have a separate tray action, which still follows the same checked state and
 * the gate.
 */
#include "actions/ActionRegistry.h"
#include "app/AppSettings.h"
#include "app/MainFrm.h"
#include "app/TipFrm.h"
#include "app/TrayMenu.h"
#include "core/BusyGate.h"
#include "platform/HandoffChannel.h"
#include "support/ManualTimerSource.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace pictoly;

// The main window and the tray show the same commands: one tick, one enabled state, one handler.
class SharedCommandsTest : public QObject {
  Q_OBJECT

  struct Program {
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    MainFrm frm{app.settings, actions};
    test::ManualTimerSource timers;
    TipFrm tip{app.settings, gate, actions, timers, nullptr};
    // Pairs of command and place, in the order the handlers ran.
    QList<QPair<ActionId, ActionPlace>> ran;

    void record(ActionId id) {
      // The id is captured by value, so each recorded handler logs its own command.
      actions.setPlacedHandler(id, [this, id](ActionPlace place) { ran.append({id, place}); });
    }
    QPushButton* button(const char* name) { return frm.findChild<QPushButton*>(name); }
  };

  // Collects a menu's actions depth first and descends into submenus, so a command under a submenu
  // still counts as present.
  static QList<QAction*> entries(const QWidget* menu) {
    QList<QAction*> all;
    for (QAction* action : menu->actions()) {
      all.append(action);
      if (action->menu()) all.append(entries(action->menu()));
    }
    return all;
  }

 private slots:
  void bothMenusHoldTheCommandsThemselves() {
    Program p;
    const QList<QAction*> mainMenu = entries(p.frm.menuBar());
    const QList<QAction*> tray = entries(&p.tip.menu());
    const ActionId shared[] = {ActionId::OpenCaptureFolder,
                               ActionId::SkinSettings,
                               ActionId::WithMouse,
                               ActionId::WithPreview,
                               ActionId::UpdateCheck,
                               ActionId::About,
                               ActionId::Exit,
                               outputAction(0),
                               outputAction(4)};
    for (ActionId id : shared) {
      // The same QAction pointer must sit in both menus, not just an action with the same text.
      // The text is printed if the check fails.
      QVERIFY2(mainMenu.contains(p.actions.action(id)), qPrintable(p.actions.action(id)->text()));
      QVERIFY2(tray.contains(p.actions.action(id)), qPrintable(p.actions.action(id)->text()));
    }
    for (ActionId id :
         {ActionId::Capture, ActionId::OpenImage, ActionId::Help, snapModeAction(SnapMode::WholeScreen)}) {
      QVERIFY(mainMenu.contains(p.actions.action(id)));
      // For these commands the tray holds the separate action from trayAction, while the main menu
      // holds the registry's main one.
      QVERIFY(tray.contains(p.actions.trayAction(id)));
    }
    // The tray window's capture entry is that same tray action.
    QCOMPARE(p.tip.tipMenuSnap(), p.actions.trayAction(ActionId::Capture));
  }

  void aChoiceOnOneSideIsTickedOnTheOther() {
    Program p;
    // As the chooser does: the mode is written, whichever side chose it.
    for (const SnapMode mode : allSnapModes()) {
      // The ticks are then expected to follow the stored mode, whichever button or menu entry set
      // it.
      p.actions.setHandler(snapModeAction(mode),
                           [&p, mode] { p.app.settings.setInt(keys::SnapMode, snapModeValue(mode)); });
    }
    // Clicking CmdSM3 stores FixedRegion, which must tick both the tray action and the main action
    // for that mode.
    p.button("CmdSM3")->click();
    QVERIFY(p.actions.trayAction(snapModeAction(SnapMode::FixedRegion))->isChecked());
    QVERIFY(p.actions.action(snapModeAction(SnapMode::FixedRegion))->isChecked());
    p.actions.trayAction(snapModeAction(SnapMode::ActiveWindow))->trigger();
    // Triggering the tray's ActiveWindow entry checks CmdSM1 and unchecks CmdSM3, so the main
    // window's buttons follow the same setting.
    QVERIFY(p.button("CmdSM1")->isChecked());
    QVERIFY(!p.button("CmdSM3")->isChecked());
    QVERIFY(p.actions.action(snapModeAction(SnapMode::ActiveWindow))->isChecked());
  }

  void theCaptureEntriesCloseWithTheGateTheButtonsTriggerTheCommand() {
    Program p;
    p.record(ActionId::Capture);
    // While the gate is held, both capture entries are disabled and a click on the capture button
    // runs no handler.
    p.gate.hold();
    QVERIFY(!p.tip.tipMenuSnap()->isEnabled());
    QVERIFY(!p.actions.action(ActionId::Capture)->isEnabled());
    p.button("CmdSnap")->click();
    QVERIFY(p.ran.isEmpty());
    p.gate.release();
    p.button("CmdSnap")->click();
    // After release, the click reaches the handler once, tagged as coming from the main window.
    const QList<QPair<ActionId, ActionPlace>> expected = {{ActionId::Capture, ActionPlace::MainWindow}};
    QCOMPARE(p.ran, expected);
  }

  void windowShortcutsTriggerTheirCommands() {
    Program p;
    p.record(ActionId::OpenImage);
    p.record(ActionId::Help);
    p.frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.frm));
    // Ctrl+O and F1 act as window shortcuts. The window is exposed first so that the key events
    // reach it.
    QTest::keyClick(&p.frm, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&p.frm, Qt::Key_F1);
    const QList<QPair<ActionId, ActionPlace>> expected = {{ActionId::OpenImage, ActionPlace::MainWindow},
                                                          {ActionId::Help, ActionPlace::MainWindow}};
    QCOMPARE(p.ran, expected);
  }
};

QTEST_MAIN(SharedCommandsTest)
#include "SharedCommandsTest.moc"
