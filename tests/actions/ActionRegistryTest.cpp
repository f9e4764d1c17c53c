/*
 * Tests ActionRegistry on real settings and a real busy gate. It checks that each command is one
 * named action with its tray face, that handlers run once and learn where they were chosen, that
 * ticks follow the settings whoever writes them, that capture commands follow the gate and a
 * running capture, and that each hotkey maps to its command. Registry builds a fresh registry per
 * test, and record makes each handler append to `ran`, so a test compares the runs in order.
 */
#include "actions/ActionRegistry.h"
#include "actions/CaptureChoices.h"
#include "actions/HotkeyCommands.h"
#include "app/AppSettings.h"
#include "core/BusyGate.h"

#include <QAction>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

class ActionRegistryTest : public QObject {
  Q_OBJECT

  struct Registry {
    AppSettings app;
    BusyGate gate;
    // Declared after app and gate, so both exist before the registry is built from them.
    ActionRegistry actions{app.settings, gate};
    QList<QPair<ActionId, ActionPlace>> ran;

    // A handler appends its id and place, so a doubled connection shows up as a repeated entry.
    void record(ActionId id) {
      actions.setPlacedHandler(id, [this, id](ActionPlace place) { ran.append({id, place}); });
    }
  };

 private slots:
  void eachCommandIsOneNamedAction() {
    Registry r;
    QSet<QAction*> seen;
    QSet<QString> names;
    // Casts each index to ActionId, so the test relies on the ids running from 0 without gaps.
    for (std::size_t i = 0; i < kActionCount; ++i) {
      QAction* action = r.actions.action(static_cast<ActionId>(i));
      QVERIFY(action);
      QVERIFY2(!action->objectName().isEmpty(), qPrintable(action->text()));
      seen.insert(action);
      names.insert(action->objectName());
    }
    // Equal counts prove no two ids share an action or an object name.
    QCOMPARE(seen.size(), static_cast<qsizetype>(kActionCount));
    QCOMPARE(names.size(), static_cast<qsizetype>(kActionCount));
    // The tray shows the command itself unless it shows or runs it otherwise.
    QCOMPARE(r.actions.trayAction(ActionId::OpenCaptureFolder), r.actions.action(ActionId::OpenCaptureFolder));
    QCOMPARE(r.actions.trayAction(outputAction(2)), r.actions.action(outputAction(2)));
    QVERIFY(r.actions.trayAction(ActionId::Capture) != r.actions.action(ActionId::Capture));
    // The main menu's text carries the shortcut after four U+3000 spaces; the tray's text leaves
    // it out.
    QCOMPARE(r.actions.action(ActionId::OpenImage)->text(),
             QStringLiteral("打开图像(&O)...\u3000\u3000\u3000\u3000Ctrl+O"));
    QCOMPARE(r.actions.trayAction(ActionId::OpenImage)->text(), QStringLiteral("打开图像(&O)..."));
    QVERIFY(!r.actions.action(ActionId::SkinSettings)->isEnabled());
  }

  // A handler is connected once and learns where the command was chosen.
  void handlersRunOnceFromEitherPlace() {
    Registry r;
    r.record(ActionId::Capture);
    r.record(ActionId::OpenImage);
    r.record(snapModeAction(SnapMode::Control));
    r.actions.action(ActionId::Capture)->trigger();
    r.actions.trayAction(ActionId::Capture)->trigger();
    r.actions.trigger(ActionId::OpenImage);
    r.actions.trayAction(ActionId::OpenImage)->trigger();
    r.actions.trayAction(snapModeAction(SnapMode::Control))->trigger();
    // With no handler set, triggering records nothing.
    r.actions.action(ActionId::Help)->trigger();  // no handler: nothing
    const QList<QPair<ActionId, ActionPlace>> expected = {{ActionId::Capture, ActionPlace::MainWindow},
                                                          {ActionId::Capture, ActionPlace::Tray},
                                                          {ActionId::OpenImage, ActionPlace::MainWindow},
                                                          {ActionId::OpenImage, ActionPlace::Tray},
                                                          {snapModeAction(SnapMode::Control), ActionPlace::Tray}};
    QCOMPARE(r.ran, expected);
  }

  void ticksFollowTheSettingsWhoeverChangesThem() {
    Registry r;
    Settings& s = r.app.settings;
    auto checkedModes = [&](bool tray) {
      QList<int> modes;
      for (const SnapMode mode : allSnapModes()) {
        QAction* a = tray ? r.actions.trayAction(snapModeAction(mode)) : r.actions.action(snapModeAction(mode));
        if (a->isChecked()) modes.append(snapModeValue(mode));
      }
      return modes;
    };
    // Snap mode 0 is ticked in both menus before anything is written.
    QCOMPARE(checkedModes(false), QList<int>{0});
    QCOMPARE(checkedModes(true), QList<int>{0});
    // The settings change (a page, the chooser): both faces tick.
    s.setInt(keys::SnapMode, 3);
    QCOMPARE(checkedModes(false), QList<int>{3});
    QCOMPARE(checkedModes(true), QList<int>{3});
    // A choice in the main menu ticks the tray's entry at once.
    r.actions.action(snapModeAction(SnapMode::Menu))->trigger();
    // The Menu mode's value is 5, ticked in the tray though it was chosen in the main menu.
    QCOMPARE(checkedModes(true), QList<int>{5});
    // The entries that are settings write them, and a write from elsewhere ticks them.
    r.actions.action(outputAction(4))->trigger();
    // The setting is stored as text, "4".
    QCOMPARE(r.app.stored(keys::OutMode), QStringLiteral("4"));
    s.setInt(keys::OutMode, 1);
    QVERIFY(r.actions.trayAction(outputAction(1))->isChecked());
    QVERIFY(!r.actions.action(outputAction(4))->isChecked());
    QVERIFY(r.actions.action(ActionId::WithPreview)->isChecked());
    // The spy counts change signals, so one trigger must write the setting once, although both
    // faces show it.
    QSignalSpy written(&s.notifier(), &SettingsSignals::changed);
    r.actions.trayAction(ActionId::WithPreview)->trigger();
    QCOMPARE(written.count(), 1);                                       // once, by the one command
    QCOMPARE(r.app.stored(keys::WithPreview), QStringLiteral("True"));  // stored inverted
    s.setWithMouse(true);
    QVERIFY(r.actions.action(ActionId::WithMouse)->isChecked());
    // The tray's options too: a page's write shows without reopening the menu.
    s.setBool(keys::PlayOK, true);
    QVERIFY(r.actions.action(ActionId::SoundAfterCapture)->isChecked());
    s.setInt(keys::SaveType, 5);
    // The format entries are numbered one below the stored value: stored 5 ticks entry 4, and
    // entry 0 stores 1.
    QVERIFY(r.actions.action(formatAction(4))->isChecked());
    r.actions.action(formatAction(0))->trigger();
    QCOMPARE(r.app.stored(keys::SaveType), QStringLiteral("1"));
  }

  void captureCommandsFollowTheGateAndTheWindowAlsoTheCapture() {
    Registry r;
    r.record(ActionId::Capture);
    r.record(ActionId::RepeatCapture);
    r.record(ActionId::ShowHideMainWindow);
    const ActionId captures[] = {ActionId::Capture,
                                 ActionId::RepeatCapture,
                                 ActionId::CaptureWholeScreen,
                                 ActionId::CaptureActiveWindow,
                                 ActionId::CaptureRegion,
                                 ActionId::CaptureFixedRegion};
    // Holding the gate disables the capture commands and showing or hiding the window, but not
    // opening an image.
    r.gate.hold();
    for (ActionId id : captures) QVERIFY(!r.actions.action(id)->isEnabled());
    QVERIFY(!r.actions.trayAction(ActionId::Capture)->isEnabled());
    QVERIFY(!r.actions.action(ActionId::ShowHideMainWindow)->isEnabled());
    QVERIFY(r.actions.action(ActionId::OpenImage)->isEnabled());
    r.actions.trigger(ActionId::Capture);
    r.actions.trigger(ActionId::ShowHideMainWindow);
    r.actions.trayAction(ActionId::Capture)->trigger();
    // Nothing ran while the gate was held, from the main menu or the tray.
    QVERIFY(r.ran.isEmpty());
    r.gate.release();
    for (ActionId id : captures) QVERIFY(r.actions.action(id)->isEnabled());
    QVERIFY(r.actions.trayAction(ActionId::Capture)->isEnabled());

    // A running capture keeps the window where it is; another capture restarts its delay.
    r.actions.setCaptureInProgress(true);
    QVERIFY(!r.actions.action(ActionId::ShowHideMainWindow)->isEnabled());
    r.actions.trigger(ActionId::ShowHideMainWindow);
    r.actions.trigger(ActionId::RepeatCapture);
    r.actions.setCaptureInProgress(false);
    r.actions.trigger(ActionId::ShowHideMainWindow);
    const QList<QPair<ActionId, ActionPlace>> expected = {{ActionId::RepeatCapture, ActionPlace::MainWindow},
                                                          {ActionId::ShowHideMainWindow, ActionPlace::MainWindow}};
    // Only RepeatCapture ran during the capture; ShowHideMainWindow ran once the capture had
    // ended.
    QCOMPARE(r.ran, expected);
  }

  void captureEntriesNameTheGlobalHotkey() {
    Registry r;
    // With no hotkey text set, the entry shows the caption for an empty hotkey.
    QCOMPARE(r.actions.action(ActionId::Capture)->text(), choices::captureMenuCaption({}));
    r.actions.setGlobalHotkeyText(QStringLiteral("<CTRL><SHIFT><C>"));
    // Both faces get the same caption, the hotkey text following a U+3000 space.
    for (QAction* a : {r.actions.action(ActionId::Capture), r.actions.trayAction(ActionId::Capture)})
      QCOMPARE(a->text(), QStringLiteral("捕捉图像(&C)\u3000<CTRL><SHIFT><C>"));
  }

  void eachHotkeyStartsItsCommand() {
    const QPair<HotkeyAction, ActionId> cases[] = {
        {HotkeyAction::CaptureCurrentMode, ActionId::Capture},
        {HotkeyAction::RepeatLastCapture, ActionId::RepeatCapture},
        {HotkeyAction::CaptureFullScreen, ActionId::CaptureWholeScreen},
        {HotkeyAction::CaptureActiveWindow, ActionId::CaptureActiveWindow},
        {HotkeyAction::CaptureSelectedRegion, ActionId::CaptureRegion},
        {HotkeyAction::CaptureFixedRegion, ActionId::CaptureFixedRegion},
    };
    // Each case is checked independently of the registry, through commandOfHotkey alone.
    for (const auto& [hotkey, command] : cases) QCOMPARE(commandOfHotkey(hotkey), command);
  }
};

QTEST_MAIN(ActionRegistryTest)
#include "ActionRegistryTest.moc"
