/*
 * Runs the QtClipboard port against the application's real clipboard under QTest. A picture set on
 * it must read back with the same pixels, and a null picture must be refused. The change listener
 * must fire for the port's own writes and for plain text written through Qt, until an empty
 * listener replaces it.
 */
#include "platform/desktop/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace pictoly;

// The desktop clipboard port over the application's real clipboard.
class QtClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void aPictureGoesOnAndComesBackWithItsPixels() {
    QtClipboard clipboard;
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) picture.setPixel(x, y, qRgb(x * 30, y * 40, 0xFD));
    QVERIFY(clipboard.setImage(picture));
    QVERIFY(clipboard.hasImage());
    QCOMPARE(clipboard.image().convertToFormat(QImage::Format_RGB32), picture);
  }

  void aNullPictureIsRefused() {
    QtClipboard clipboard;
    QVERIFY(!clipboard.setImage(QImage()));
  }

  void theListenerHearsEveryChangeAndTextIsNoPicture() {
    QtClipboard clipboard;
    int changes = 0;
    clipboard.setChangeListener([&changes] { ++changes; });
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard.setImage(picture);
    // QTRY_VERIFY processes events until the change notification arrives or its timeout passes.
    QTRY_VERIFY(changes >= 1);
    const int before = changes;
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));  // another program's copy
    QTRY_VERIFY(changes > before);
    QVERIFY(!clipboard.hasImage());
    // An empty listener ends notification; one processEvents pass gives any pending change a
    // chance to arrive, and the count must stay the same.
    clipboard.setChangeListener({});
    const int stopped = changes;
    QGuiApplication::clipboard()->setText(QStringLiteral("more"));
    QCoreApplication::processEvents();
    QCOMPARE(changes, stopped);
  }
};

QTEST_MAIN(QtClipboardTest)
#include "QtClipboardTest.moc"
