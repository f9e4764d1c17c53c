// The red frame around the page under the pointer at a scale factor: run at QT_SCALE_FACTOR 1, 1.5
// and 2. The page's place comes in device pixels; the frame must lie on it whatever the logical size.
#include "app/WebPageOutline.h"
#include "support/DeviceScreen.h"

#include <QApplication>
#include <QTest>
#include <QtMath>

using namespace pictoly;

class WebPageOutlineTest : public QObject {
  Q_OBJECT

 private slots:
  void frameLiesOnThePageInDevicePixels() {
    const QRect screen = deviceScreen();
    const DevicePixels scale = DevicePixels::ofApplication();
    for (const QRect& page : {QRect(screen.topLeft() + QPoint(120, 90), QSize(600, 420)),
                              QRect(screen.topLeft() + QPoint(301, 7), QSize(899, 651))}) {
      WebPageOutline outline;
      outline.showAround(page);
      QVERIFY(QTest::qWaitForWindowExposed(&outline));
      // Odd places cannot be met exactly in logical pixels at 1.5 or 2: each edge at most one logical pixel off.
      const int slack = scale.ratio() > 1 ? qCeil(scale.ratio()) : 0;
      const QPoint at = scale.toDeviceGlobal(outline.geometry().topLeft());
      const QSize size = scale.toDevice(outline.size());
      for (const int off : {at.x() - page.left(), at.y() - page.top(), at.x() + size.width() - page.right() - 1,
                            at.y() + size.height() - page.bottom() - 1})
        QVERIFY2(
            std::abs(off) <= slack,
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(size.width()).arg(size.height())));

      // The frame is the window's edge, about three device pixels wide; the page shows through inside.
      const QRegion mask = outline.mask();
      const QRect hole = scale.toDevice(QRegion(outline.rect()).subtracted(mask).boundingRect());
      QVERIFY(mask.contains(QPoint(0, 0)));
      QVERIFY(!mask.contains(outline.rect().center()));
      for (const int edge :
           {hole.left(), hole.top(), size.width() - 1 - hole.right(), size.height() - 1 - hole.bottom()})
        QVERIFY2(edge >= 2 && edge <= 4, qPrintable(QString::number(edge)));
    }
  }
};

QTEST_MAIN(WebPageOutlineTest)
#include "WebPageOutlineTest.moc"
