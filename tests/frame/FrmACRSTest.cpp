// The adjustable frame window driven by mouse and keys.
#include "frame/FrmACRS.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace pictoly;

namespace {

// The screen sits at the origin, so window coordinates and region text coordinates are the same
// numbers.
const QRect kScreen(0, 0, 400, 300);

// Red is fixed at 200 so that shading shows as a lower red value. Green and blue change with x and
// y, so a misplaced desktop pixel would not compare equal.
QImage desktopPattern() {
  QImage image(kScreen.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(200, (x * 3) & 0xff, (y * 5) & 0xff));
  return image;
}

}  // namespace

class FrmACRSTest : public QObject {
  Q_OBJECT

 private:
  // An open frame, shown as the task editor would show it.
  std::unique_ptr<FrmACRS> open(const QString& smRectXY) {
    // Returns nullptr if the window is never exposed, which is why every test QVERIFYs the result
    // before using it.
    auto frm = std::make_unique<FrmACRS>(desktopPattern(), kScreen, smRectXY);
    frm->show();
    if (!QTest::qWaitForWindowExposed(frm.get())) return nullptr;
    return frm;
  }
  // The bar and the readout label are found by object name, so renaming those children breaks
  // these helpers.
  static QWidget* bar(FrmACRS& frm) { return frm.findChild<QWidget*>(QStringLiteral("Frame1")); }
  static QString readOut(FrmACRS& frm) { return frm.findChild<QLabel*>(QStringLiteral("Txt_XYWH"))->text(); }
  static void click(FrmACRS& frm, const char* button) {
    QTest::mouseClick(frm.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  }

 private slots:
  // The bar's inclusive right is 300-1 = 299, and its top is the exclusive bottom 200 plus the
  // 3-pixel gap, giving 203. Return accepts the dialog and hands back the region text unchanged.
  void startsFromTheRegionTextAndEnterReturnsIt() {
    auto frm = open(QStringLiteral("100,50-300,200"));
    QVERIFY(frm);
    QVERIFY(bar(*frm)->isVisible());
    QCOMPARE(readOut(*frm), QStringLiteral("100,50 200×150"));
    QCOMPARE(bar(*frm)->geometry().right(), 299);  // right-aligned, 3 pixels below
    QCOMPARE(bar(*frm)->y(), 203);
    QTest::keyClick(frm.get(), Qt::Key_Return);
    QCOMPARE(frm->result(), int(QDialog::Accepted));
    QCOMPARE(frm->property("FrmACRSRtnval").toString(), QStringLiteral("100,50-300,200"));
  }

  // With no rectangle, Return is ignored and the dialog stays open. Escape rejects it and leaves
  // the return value empty.
  void withoutRectangleEnterDoesNothingAndEscReturnsNothing() {
    auto frm = open(QString());
    QVERIFY(frm);
    QVERIFY(!bar(*frm)->isVisible());
    QTest::keyClick(frm.get(), Qt::Key_Return);
    QVERIFY(frm->isVisible());
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    QVERIFY(!frm->isVisible());
    QCOMPARE(frm->result(), int(QDialog::Rejected));
    QVERIFY(frm->frmACRSRtnval().isEmpty());
  }

  // Press at (20,30) and release at (120,80) draw 100×50. The intermediate move at (70,50) gives
  // the drag a real motion before the final point.
  void drawnRectangleIsConfirmedWithOk() {
    auto frm = open(QString());
    QVERIFY(frm);
    QTest::mousePress(frm.get(), Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseMove(frm.get(), QPoint(70, 50));
    QTest::mouseMove(frm.get(), QPoint(120, 80));
    QTest::mouseRelease(frm.get(), Qt::LeftButton, {}, QPoint(120, 80));
    QCOMPARE(readOut(*frm), QStringLiteral("20,30 100×50"));
    click(*frm, "Cmd_OK");
    QCOMPARE(frm->frmACRSRtnval(), QStringLiteral("20,30-120,80"));
  }

  // Cancel rejects and returns nothing even though a rectangle was loaded from the text.
  void cancelReturnsNothingEvenWithARectangle() {
    auto frm = open(QStringLiteral("10,10-50,50"));
    QVERIFY(frm);
    click(*frm, "Cmd_Cancel");
    QCOMPARE(frm->result(), int(QDialog::Rejected));
    QVERIFY(frm->frmACRSRtnval().isEmpty());
  }

  // The first right click outside only removes the rectangle and hides the bar. The second, with
  // no rectangle left, closes the window with an empty result.
  void rightClickOutsideRemovesThenCloses() {
    auto frm = open(QStringLiteral("100,50-300,200"));
    QVERIFY(frm);
    QTest::mouseClick(frm.get(), Qt::RightButton, {}, QPoint(150, 100));  // inside: kept
    QVERIFY(frm->frame().rect());
    QTest::mouseClick(frm.get(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(!frm->frame().rect());
    QVERIFY(!bar(*frm)->isVisible());
    QVERIFY(frm->isVisible());
    QTest::mouseClick(frm.get(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(!frm->isVisible());
    QVERIFY(frm->frmACRSRtnval().isEmpty());
  }

  // Below the rectangle, 290+3 plus the bar's height passes 300, so the bar goes above it. Its
  // inclusive bottom is 200-3-1 = 196.
  void barGoesAboveARectangleAtTheBottom() {
    auto frm = open(QStringLiteral("100,200-300,290"));
    QVERIFY(frm);
    QCOMPARE(bar(*frm)->geometry().bottom(), 196);
  }

  void outsideIsShadedInsideIsTheDesktop() {
    auto frm = open(QStringLiteral("100,50-300,200"));
    QVERIFY(frm);
    // The grabbed window image is compared with the same pattern the frame was built from. The
    // border colour is checked on the rectangle's first row, y=50.
    const QImage shown = frm->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage desktop = desktopPattern();
    QCOMPARE(shown.pixel(150, 100), desktop.pixel(150, 100));
    QVERIFY(qRed(shown.pixel(50, 250)) < qRed(desktop.pixel(50, 250)));
    QCOMPARE(shown.pixelColor(150, 50), QColor(0xff, 0x80, 0x00));  // the border
  }

  // The handle points follow the 5×5 handle layout. For 100,50-300,200, the bottom-left handle
  // spans y 195..199, and the top-middle handle starts at x 100+(200-5)/2 = 197.
  void pointerShowsWhatAPressWouldDo_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("shape");
    QTest::newRow("no rectangle: draw") << QString() << QPoint(150, 100) << int(Qt::CrossCursor);
    QTest::newRow("inside: move") << "100,50-300,200" << QPoint(150, 100) << int(Qt::SizeAllCursor);
    QTest::newRow("outside") << "100,50-300,200" << QPoint(20, 20) << int(Qt::ArrowCursor);
    QTest::newRow("top-left handle") << "100,50-300,200" << QPoint(102, 52) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left handle") << "100,50-300,200" << QPoint(102, 197) << int(Qt::SizeBDiagCursor);
    QTest::newRow("top edge handle") << "100,50-300,200" << QPoint(199, 52) << int(Qt::SizeVerCursor);
  }

  void pointerShowsWhatAPressWouldDo() {
    QFETCH(QString, region);
    QFETCH(QPoint, at);
    QFETCH(int, shape);
    auto frm = open(region);
    QVERIFY(frm);
    // Moving one pixel away first makes the second move a real change, so it reaches the frame and
    // sets the cursor.
    QTest::mouseMove(frm.get(), at - QPoint(1, 1));  // a move to where the pointer already is is dropped
    QTest::mouseMove(frm.get(), at);
    QCOMPARE(int(frm->cursor().shape()), shape);
  }
};

QTEST_MAIN(FrmACRSTest)
#include "FrmACRSTest.moc"
