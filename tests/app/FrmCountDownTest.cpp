/*
 * Checks the count-down window. Given a delay in seconds, a position in twips and a timer source,
 * it shows a number falling once a second from delay - 1 to 0. It then closes, deletes itself and
 * writes back where it was dropped. The manual timer source lets the test move time one
 * millisecond at a time.
 */
#include "app/FrmCountDown.h"
#include "support/ManualTimerSource.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

class FrmCountDownTest : public QObject {
  Q_OBJECT

 private slots:
  void countsDownToZeroThenCloses_data() {
    QTest::addColumn<int>("delay");
    QTest::addColumn<QList<int>>("shown");  // the number at 0 s, 1 s, 2 s ...
    QTest::newRow("one second shows 0 at once") << 1 << QList<int>{0};
    QTest::newRow("two seconds show 1, then 0") << 2 << QList<int>{1, 0};
    QTest::newRow("three seconds") << 3 << QList<int>{2, 1, 0};
  }

  void countsDownToZeroThenCloses() {
    QFETCH(int, delay);
    QFETCH(QList<int>, shown);
    QPoint position(kNotPlacedTwips, kNotPlacedTwips);
    test::ManualTimerSource timers;
    QPointer<FrmCountDown> frm = new FrmCountDown(delay, position, timers);
    QSignalSpy closed(frm, &FrmCountDown::closed);
    frm->show();
    QList<int> seen{frm->number()};
    QList<qint64> seenAt{0};
    // Time moves 1 ms per pass until the window closes or a 10 s cap is reached; each change of
    // number is logged with its time.
    while (closed.isEmpty() && timers.elapsed() < 10000) {
      timers.advance(1);
      if (!closed.isEmpty()) break;
      if (frm->number() != seen.last()) {
        seen.append(frm->number());
        seenAt.append(timers.elapsed());
      }
    }
    QCOMPARE(seen, shown);
    QCOMPARE(closed.count(), 1);
    // One second a number, then half a second on 0.
    for (int i = 0; i < seenAt.size(); ++i) QCOMPARE(seenAt.at(i), i * 1000);
    // For a delay of 3: 2 at 0 ms, 1 at 1000 ms, 0 at 2000 ms, and the close at 2500 ms = (3 - 1)
    // * 1000 + 500.
    QCOMPARE(timers.elapsed(), (delay - 1) * 1000 + 500);
    QTRY_VERIFY(frm.isNull());  // closing deletes it
  }

  void dropIsKeptAsTwips() {
    QPoint position(kNotPlacedTwips, kNotPlacedTwips);
    test::ManualTimerSource timers;
    FrmCountDown frm(5, position, timers);
    frm.show();
    QTest::mousePress(&frm, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&frm, Qt::LeftButton, {}, QPoint(10, 10));
    // Press and release store the window's position, scaled by 15, into the shared point,
    // replacing the start value.
    QCOMPARE(position, frm.pos() * 15);
  }

 private:
  static constexpr int kNotPlacedTwips = -9000;
};

QTEST_MAIN(FrmCountDownTest)
#include "FrmCountDownTest.moc"
