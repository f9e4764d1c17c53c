/*
 * Tests ColourPickerController over a fake screen, host, clipboard and manual timers. World sets
 * up two monitors, a white desktop with two coloured pixels, and a visible main window. openPicker
 * closes the gate and hides the main window, then waits until the window system reports it off
 * screen or the longest wait passes. Only then does it grab the chosen monitor and show
 * FrmGetColor. Clicks copy a hex colour to the clipboard, and closing restores the main window's
 * earlier state and reopens the gate; the palette choice persists in settings.
 */
#include "app/AppSettings.h"
#include "app/ColourPickerController.h"
#include "app/StepAside.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeScreenSource.h"
#include "picker/FrmGetColor.h"
#include "picker/PickerPanel.h"
#include "support/ManualTimerSource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

using namespace pictoly;

namespace {

void moveAndClick(QWidget* target, QPoint at, Qt::MouseButton button) {
  // The move comes first so the picker sees the pointer over the pixel before the press and
  // release at the same point; the global positions come from mapToGlobal.
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace

class ColourPickerControllerTest : public QObject {
  Q_OBJECT

  struct World {
    FakeScreenSource screen;
    FakeHost host;
    BusyGate gate;
    QWidget mainWindow;
    test::ManualTimerSource timers;
    FakeClipboard clipboard;
    AppSettings app;
    // Declared last, so every part it refers to is built before it and destroyed after it.
    ColourPickerController controller{{&screen, host, gate, mainWindow, timers, clipboard, app.settings}};

    World() {
      // Monitor 1 lies left of the primary one: the picker covers it, not the primary.
      screen.setMonitors({QRect(-640, 0, 640, 480), QRect(0, 0, 800, 600)}, 1);
      // The image is 1440 wide to span both monitors from x -640; with the origin at -640, desktop
      // pixel (100, 20) is screen point (-540, 20), which is point (100, 20) inside a picker
      // covering monitor 1.
      screen.desktop = QImage(1440, 600, QImage::Format_RGB32);
      screen.desktop.fill(Qt::white);
      screen.desktop.setPixel(100, 20, qRgb(0, 15, 255));  // screen (-540, 20)
      screen.desktop.setPixel(101, 20, qRgb(255, 8, 0));
      screen.desktopOrigin = QPoint(-640, 0);
      // Visible and not minimised: this is the state the restore checks compare against.
      host.state = {true, false};
      mainWindow.show();
    }
  };

 private slots:
  void thePickerFreezesMonitorOneAndCopiesTheLastClickedColour() {
    World world;
    // With offScreenByHand the fake does not report the window gone by itself, so the test decides
    // when the snapshot may be taken.
    world.screen.offScreenByHand = true;
    world.controller.openPicker();
    QVERIFY(!world.gate.isOpen());
    QVERIFY(!world.mainWindow.isVisible());
    // The snapshot waits until the window system has taken the main window off the screen.
    QCOMPARE(world.screen.watchedWindows, QList<quintptr>{world.mainWindow.internalWinId()});
    // At one millisecond short of the longest wait, no picker is shown and nothing has been
    // grabbed yet.
    world.timers.advance(StepAside::kLongestWaitMs - 1);
    QVERIFY(world.controller.picker() == nullptr);
    QVERIFY(world.screen.grabbed.isEmpty());
    // The report ends the wait at once, before the timeout.
    world.screen.reportOffScreen();
    FrmGetColor* picker = world.controller.picker();
    QVERIFY(picker != nullptr);
    QCOMPARE(world.screen.grabbed, QList<QRect>{QRect(-640, 0, 640, 480)});

    moveAndClick(picker, {100, 20}, Qt::LeftButton);
    // qRgb(0, 15, 255) becomes 000FFF: each channel is written as two upper-case hex digits, 00,
    // 0F and FF.
    QCOMPARE(world.clipboard.text, QStringLiteral("000FFF"));
    moveAndClick(picker, {101, 20}, Qt::LeftButton);
    QCOMPARE(world.clipboard.text, QStringLiteral("FF0800"));
    QVERIFY(!world.gate.isOpen());

    // A second request while open does not open a second picker.
    world.controller.openPicker();
    // A second request while the picker is open is ignored, so the picker is the same one and
    // there is still one grab.
    world.timers.advance(50);
    QCOMPARE(world.controller.picker(), picker);
    QCOMPARE(world.screen.grabbed.size(), 1);

    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(world.gate.isOpen());
    QCOMPARE(world.host.restores, 1);
    QVERIFY(world.host.state.visible);
    // QTRY polls here, because the picker is not yet gone when the key press returns.
    QTRY_VERIFY(world.controller.picker() == nullptr);
  }

  void theMainWindowGetsBackItsOwnState() {
    World world;
    world.host.state = {false, true};  // hidden in the tray, minimised
    world.controller.openPicker();
    // Here the fake reports the window off screen by itself, so 50 ms is enough for the picker to
    // open.
    world.timers.advance(50);
    world.controller.picker()->close();
    QCOMPARE(world.host.restores, 1);
    QVERIFY(!world.host.state.visible);
    QVERIFY(world.host.state.minimized);
  }

  void theChosenPaletteIsStoredAndUsedNextTime() {
    World world;
    QCOMPARE(world.app.settings.intValue(keys::PaletteType), 0);
    world.controller.openPicker();
    world.timers.advance(50);
    // The third menu action stores 2 in PaletteType, both in settings and in config.ini.
    world.controller.picker()->panel()->paletteMenu()->actions().at(2)->trigger();
    QCOMPARE(world.app.settings.intValue(keys::PaletteType), 2);
    QCOMPARE(world.app.stored("PaletteType"), QStringLiteral("2"));
    world.controller.picker()->close();
    QTRY_VERIFY(world.controller.picker() == nullptr);

    world.controller.openPicker();
    world.timers.advance(50);
    // The reopened picker starts with the palette stored above.
    QCOMPARE(world.controller.picker()->panel()->palette(), PaletteKind::WindowsSystem);
    world.controller.picker()->close();
  }

  void withoutAScreenNothingHappens() {
    FakeHost host;
    BusyGate gate;
    QWidget mainWindow;
    mainWindow.show();
    test::ManualTimerSource timers;
    FakeClipboard clipboard;
    AppSettings app;
    // With a null screen source, openPicker does nothing: the gate stays open, the main window
    // stays shown, and no timer is started.
    ColourPickerController controller({nullptr, host, gate, mainWindow, timers, clipboard, app.settings});
    controller.openPicker();
    QVERIFY(gate.isOpen());
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(timers.activeTimers(), 0);
  }
};

QTEST_MAIN(ColourPickerControllerTest)
#include "ColourPickerControllerTest.moc"
