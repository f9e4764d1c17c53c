#include "app/FrmCountDown.h"

#include <QElapsedTimer>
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
    QElapsedTimer clock;
    clock.start();  // before the window: its ticks start with it
    auto* frm = new FrmCountDown(delay, position);
    QSignalSpy closed(frm, &FrmCountDown::closed);
    frm->show();
    QList<int> seen{frm->number()};
    while (closed.isEmpty() && clock.elapsed() < 10000) {
      QTest::qWait(20);
      if (!closed.isEmpty()) break;
      if (frm->number() != seen.last()) seen.append(frm->number());
    }
    QCOMPARE(seen, shown);
    QCOMPARE(closed.count(), 1);
    // One second a number, then half a second on 0.
    QVERIFY(clock.elapsed() >= (delay - 1) * 950 + 450);  // timers may fire a little early
  }

  void dropIsKeptAsTwips() {
    QPoint position(kNotPlacedTwips, kNotPlacedTwips);
    FrmCountDown frm(5, position);
    frm.show();
    QTest::mousePress(&frm, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&frm, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(position, frm.pos() * 15);
  }

 private:
  static constexpr int kNotPlacedTwips = -9000;
};

QTEST_MAIN(FrmCountDownTest)
#include "FrmCountDownTest.moc"
