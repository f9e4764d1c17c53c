// The adjustable frame at a scale factor: run at QT_SCALE_FACTOR 1, 1.5 and 2. The region it returns
// and the desktop it shows are in device pixels, whatever the window's logical size.
#include "frame/FrmACRS.h"
#include "support/DeviceScreen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace pictoly;

namespace {

QImage desktopPattern(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(200, (x * 3) & 0xff, (y * 5) & 0xff));
  return image;
}

void mouse(QWidget* w, QEvent::Type type, QPoint device, Qt::MouseButtons held) {
  sendPointer(w->windowHandle(), type, device, held, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton);
}

}  // namespace

class FrmACRSScaledTest : public QObject {
  Q_OBJECT

 private slots:
  void drawnRegionAndPicturesAreInDevicePixels() {
    const QRect screen = deviceScreen();
    const QImage desktop = desktopPattern(screen.size());
    FrmACRS frm(desktop, screen, QString());
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    QCOMPARE(DevicePixels::ofApplication().toDevice(frm.size()), screen.size());

    mouse(&frm, QEvent::MouseButtonPress, QPoint(21, 31), Qt::LeftButton);
    mouse(&frm, QEvent::MouseMove, QPoint(90, 60), Qt::LeftButton);
    mouse(&frm, QEvent::MouseMove, QPoint(321, 181), Qt::LeftButton);
    mouse(&frm, QEvent::MouseButtonRelease, QPoint(321, 181), Qt::NoButton);
    const QImage shown = frm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), screen.size());
    // Inside the rectangle the desktop as it was, outside shaded; the border on the first row.
    for (const QPoint& inside : {QPoint(60, 100), QPoint(200, 100), QPoint(300, 170)})
      QCOMPARE(shown.pixel(inside), desktop.pixel(inside));
    QVERIFY(qRed(shown.pixel(20, 100)) < qRed(desktop.pixel(20, 100)));
    QCOMPARE(shown.pixelColor(200, 31), QColor(0xff, 0x80, 0x00));
    QCOMPARE(shown.pixel(200, 32), desktop.pixel(200, 32));

    QTest::keyClick(&frm, Qt::Key_Return);
    QCOMPARE(frm.frmACRSRtnval(), QStringLiteral("21,31-321,181"));
  }
};

QTEST_MAIN(FrmACRSScaledTest)
#include "FrmACRSScaledTest.moc"
