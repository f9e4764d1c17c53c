/*
 * Checks the screen test window, a borderless always-on-top window that shows full-screen colours
 * with a centred tip label. The test reads it through its background, tipColour, step and tip
 * accessors. Each left click, on the window or on the tip, moves to the next colour, and the ninth
 * closes the window with a single closed signal. A right click only hides the tip, and Escape
 * closes the window. The static placementFor chooses between the first listed monitor's rect and
 * the maximised primary screen, and the window uses that choice when shown.
 */
#include "app/FrmCheckScreen.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

class FrmCheckScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void opensRedWithTheWhiteTipCentred() {
    auto* frm = openOnTwoMonitors();
    QCOMPARE(frm->background(), QColor(Qt::red));
    QCOMPARE(frm->tipColour(), QColor(Qt::white));
    const QLabel* tip = frm->findChild<QLabel*>(QStringLiteral("Lbl_tip"));
    QVERIFY(tip);
    QCOMPARE(tip->text(), QStringLiteral("紫晶鹿屏幕检测工具 点击屏幕继续（鼠标右键隐藏此提示/ESC键退出）"));
    QVERIFY(tip->isVisible());
    // Centred by integer division: a 700 pixel window with a 500 pixel tip puts the tip at x =
    // 100.
    QCOMPARE(tip->x(), (frm->width() - tip->width()) / 2);
    QCOMPARE(tip->palette().color(QPalette::WindowText), QColor(Qt::white));
    frm->close();
  }

  void leftClicksStepThroughTheColoursThenClose() {
    struct Shown {
      QColor background;
      QColor tip;
    };
    // The window opens on red; each left click moves to the next row, with the tip black on light
    // backgrounds and white on dark ones.
    const Shown steps[] = {
        {Qt::green, Qt::black},
        {Qt::blue, Qt::white},
        {Qt::yellow, Qt::black},
        {Qt::cyan, Qt::black},
        {Qt::magenta, Qt::white},
        {Qt::white, Qt::black},
        {QColor(128, 128, 128), Qt::white},
        {Qt::black, Qt::white},
    };
    // QPointer lets the end of the test see that closing deleted the window.
    QPointer<FrmCheckScreen> frm = openOnTwoMonitors();
    QSignalSpy closed(frm.data(), &FrmCheckScreen::closed);
    const QLabel* tip = frm->tip();
    int click = 0;
    for (const Shown& s : steps) {
      ++click;
      QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(20, 200));
      QVERIFY2(frm->isVisible(), qPrintable(QStringLiteral("closed at click %1").arg(click)));
      // step() counts from 1 on opening, so after click n it reads n + 1.
      QCOMPARE(frm->step(), click + 1);
      QCOMPARE(frm->background(), s.background);
      QCOMPARE(frm->tipColour(), s.tip);
      QCOMPARE(tip->palette().color(QPalette::WindowText), s.tip);
    }
    QCOMPARE(closed.count(), 0);
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(20, 200));  // the ninth
    // Only the click past the last colour closes, emitting closed exactly once.
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(frm.isNull());
  }

  void clickOnTheTipCountsAsAClickOnTheScreen() {
    auto* frm = openOnTwoMonitors();
    const QLabel* tip = frm->tip();
    // A click on the tip's centre reaches the window as a step and turns red to green.
    QTest::mouseClick(frm, Qt::LeftButton, {}, tip->geometry().center());
    QCOMPARE(frm->background(), QColor(Qt::green));
    frm->close();
  }

  void rightClickHidesTheTipForGood() {
    auto* frm = openOnTwoMonitors();
    QTest::mouseClick(frm, Qt::RightButton, {}, QPoint(20, 200));
    QVERIFY(frm->tip()->isHidden());
    QCOMPARE(frm->step(), 1);  // a right click is no step
    QCOMPARE(frm->background(), QColor(Qt::red));
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(20, 200));
    QTest::mouseClick(frm, Qt::LeftButton, {}, QPoint(20, 200));
    // Two left clicks go from red to green to blue, and the hidden tip stays hidden across both
    // steps.
    QCOMPARE(frm->background(), QColor(Qt::blue));
    QVERIFY(frm->tip()->isHidden());
    QTest::mouseClick(frm, Qt::RightButton, {}, QPoint(20, 200));  // hides, never shows again
    QVERIFY(frm->tip()->isHidden());
    frm->close();
  }

  void escapeClosesOnce() {
    QPointer<FrmCheckScreen> frm = openOnTwoMonitors();
    QSignalSpy closed(frm.data(), &FrmCheckScreen::closed);
    // Keys other than Escape are ignored.
    QTest::keyClick(frm, Qt::Key_A);
    QVERIFY(frm->isVisible());
    QTest::keyClick(frm, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!frm->isVisible());
    QTRY_VERIFY(frm.isNull());
  }

  void placement_data() {
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("maximised");
    const QRect primary(0, 0, 1920, 1080);
    const QRect left(-1280, 0, 1280, 1024);
    // Zero or one listed monitor gives the primary screen, maximised; two or more give monitor 1's
    // rect, not maximised.
    QTest::newRow("no monitor listed: primary screen") << QList<QRect>{} << primary << true;
    QTest::newRow("one monitor: primary screen") << QList<QRect>{primary} << primary << true;
    // Monitor 1 is the first entry of the table, even when it is not the primary one.
    QTest::newRow("two monitors: monitor 1") << QList<QRect>{left, primary} << left << false;
    QTest::newRow("three monitors: monitor 1")
        << QList<QRect>{primary, left, QRect(1920, 0, 800, 600)} << primary << false;
  }

  void placement() {
    QFETCH(QList<QRect>, monitors);
    QFETCH(QRect, rect);
    QFETCH(bool, maximised);
    // The primary screen passed here is the 1920 by 1080 rect the rows expect.
    const FrmCheckScreen::Placement p = FrmCheckScreen::placementFor(monitors, QRect(0, 0, 1920, 1080));
    QCOMPARE(p.rect, rect);
    QCOMPARE(p.maximised, maximised);
  }

  void windowTakesItsPlacement() {
    const QRect monitor1(40, 30, 500, 400);
    auto* two = new FrmCheckScreen({monitor1, QRect(540, 30, 200, 200)}, QRect(0, 0, 800, 600));
    two->show();
    QVERIFY(QTest::qWaitForWindowExposed(two));
    // The window lands exactly on monitor 1's rect, including its offset.
    QCOMPARE(two->geometry(), monitor1);
    QVERIFY(!two->isMaximized());
    QVERIFY(two->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(two->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    two->close();

    auto* one = new FrmCheckScreen({QRect(0, 0, 800, 600)}, QRect(0, 0, 800, 600));
    one->show();
    QVERIFY(QTest::qWaitForWindowExposed(one));
    // A single monitor gives a maximised window instead of a fixed rect.
    QVERIFY(one->isMaximized());
    // Centred on whatever size the maximised window got.
    QCOMPARE(one->tip()->x(), (one->width() - one->tip()->width()) / 2);
    one->close();
  }

 private:
  static FrmCheckScreen* openOnTwoMonitors() {
    // With two monitors listed, the window takes the first one's 700 by 500 rect and does not
    // maximise.
    auto* frm = new FrmCheckScreen({QRect(0, 0, 700, 500), QRect(700, 0, 100, 500)}, QRect(0, 0, 800, 600));
    frm->show();
    // A window that is not exposed only raises a warning, so the failure shows up in the checks
    // that follow.
    if (!QTest::qWaitForWindowExposed(frm)) qWarning("screen test window not exposed");
    return frm;
  }
};

QTEST_MAIN(FrmCheckScreenTest)
#include "FrmCheckScreenTest.moc"
