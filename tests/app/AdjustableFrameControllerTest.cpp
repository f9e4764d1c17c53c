/*
 * Checks that AdjustableFrameController shows a modal FrmACRS frame over a screen grab, keeps the
 * BusyGate closed while the frame is up, and returns the confirmed region text, or an empty string
 * on cancel or when there is no screen. openAdjustableFrame blocks inside the frame's modal loop.
 * So whenOpen queues its callback before the call, and the callback runs inside that loop. It
 * records the gate state and the frame's geometry, then presses Return or Escape to end the loop,
 * and the results are checked after the call returns.
 */
#include "app/AdjustableFrameController.h"
#include "core/BusyGate.h"
#include "fakes/FakeScreenSource.h"
#include "frame/FrmACRS.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace pictoly;

namespace {

// Runs `user` on the frame once it is open and waiting for the user.
void whenOpen(const std::function<void(FrmACRS&)>& user) {
  // A zero-delay single shot fires only once an event loop runs, which here is the controller's
  // modal loop; queuing it before the blocking call is what lets the callback find the frame.
  QTimer::singleShot(0, [user] {
    auto* frame = qobject_cast<FrmACRS*>(QApplication::activeModalWidget());
    // Without a frame there is nothing to close, so qFatal ends the whole run at this point.
    if (!frame) qFatal("no adjustable frame open");
    user(*frame);
  });
}

}  // namespace

class AdjustableFrameControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // One monitor: the primary screen; several: the box around them all. The frame stands over that
  // grab with the capture triggers closed, and gives back the region the user confirmed.
  void theFrameCoversTheGrabAndReturnsTheRegion_data() {
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("region");
    const QRect left(0, 0, 800, 600);
    const QRect right(800, 0, 640, 480);
    QTest::newRow("one monitor") << QList<QRect>{left} << left << true << "100,50-300,200";
    // The union of left (x 0 to 800, height 600) and right (x 800 to 1440, height 480) is QRect(0,
    // 0, 1440, 600).
    QTest::newRow("two monitors") << QList<QRect>{left, right} << QRect(0, 0, 1440, 600) << true << "100,50-300,200";
    QTest::newRow("cancelled") << QList<QRect>{left} << left << false << "";
  }
  void theFrameCoversTheGrabAndReturnsTheRegion() {
    QFETCH(QList<QRect>, monitors);
    QFETCH(QRect, area);
    QFETCH(bool, confirm);
    QFETCH(QString, region);
    FakeScreenSource screen;
    screen.setMonitors(monitors);
    // The image is sized for the widest layout, so every row grabs from the same picture.
    screen.desktop = QImage(QSize(1440, 600), QImage::Format_RGB32);
    screen.desktop.fill(Qt::darkCyan);
    BusyGate gate;
    AdjustableFrameController controller(&screen, gate);
    // This starts true, so the check below fails if the callback never ran.
    bool gateOpen = true;
    QRect shownOver;
    whenOpen([&](FrmACRS& frame) {
      gateOpen = gate.isOpen();
      shownOver = frame.geometry();
      QTest::keyClick(&frame, confirm ? Qt::Key_Return : Qt::Key_Escape);
    });
    // The call returns only after the queued key press has closed the frame; on confirm the
    // starting region text comes back unchanged.
    QCOMPARE(controller.openAdjustableFrame(QStringLiteral("100,50-300,200")), region);
    QVERIFY(!gateOpen);
    QVERIFY(gate.isOpen());
    QCOMPARE(shownOver, area);
    // value(0) gives an empty QRect when nothing was grabbed, so this check also fails if no grab
    // took place.
    QCOMPARE(screen.grabbed.value(0), area);
  }

  void withoutAScreenThereIsNoFrame() {
    BusyGate gate;
    // With a null screen the call returns at once and no frame opens, so no whenOpen callback is
    // queued.
    AdjustableFrameController controller(nullptr, gate);
    QVERIFY(controller.openAdjustableFrame(QStringLiteral("100,50-300,200")).isEmpty());
    QVERIFY(gate.isOpen());
  }
};

QTEST_MAIN(AdjustableFrameControllerTest)
#include "AdjustableFrameControllerTest.moc"
