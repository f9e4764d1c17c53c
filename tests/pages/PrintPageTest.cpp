/*
 * Qt Test suite for the print options page. It checks that the nine position buttons, the
 * fit/actual-size buttons and the orientation buttons each store their setting and update the
 * preview's PrintOptions. Changes made through Settings elsewhere must move the buttons and the
 * preview layout without further writes. Page builds its settings world before the PrintPage that
 * reads it.
 */
#include "pages/PagePreview.h"
#include "pages/PagesWorld.h"
#include "pages/PrintPage.h"

using namespace pictoly;
using test::control;

namespace {

// The world is declared first so settings are loaded before the page reads them.
struct Page {
  explicit Page(const QByteArray& ini = {}) : w(ini) { page.show(); }

  test::PagesWorld w;
  PrintPage page{w.settings};
};

}  // namespace

class PrintPageTest : public QObject {
  Q_OBJECT

 private slots:
  // PPST0 starts ticked. Clicking PPSTi stores i as PrintPicPos and makes it the preview's
  // position.
  void eachPositionButtonPlacesThePicture() {
    Page p;
    QVERIFY(control<QAbstractButton>(p.page, "PPST0")->isChecked());
    for (int i = 0; i < 9; ++i) {
      control<QAbstractButton>(p.page, QStringLiteral("PPST%1").arg(i))->click();
      QCOMPARE(p.w.stored(keys::PrintPicPos), QString::number(i));
      QCOMPARE(p.page.preview()->options().position, i);
    }
  }

  // Columns: button name, key, and the value it stores.
  void sizeAndOrientationChoices_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("fit to page") << "ZOOM11"
                                 << "PrintScaleOption"
                                 << "1";
    QTest::newRow("actual size") << "ZOOM10"
                                 << "PrintScaleOption"
                                 << "0";
    QTest::newRow("landscape") << "PageDirection11"
                               << "PageDirection"
                               << "1";
    QTest::newRow("portrait") << "PageDirection10"
                              << "PageDirection"
                              << "0";
  }
  void sizeAndOrientationChoices() {
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    // Both options start at 1, so the fit and landscape rows click an already ticked button. That
    // still stores 1 and stays ticked.
    Page p("PrintScaleOption=1\nPageDirection=1\n");
    test::clickButton(p.page, name);
    QCOMPARE(p.w.stored(key.toLatin1().constData()), stored);
    QVERIFY(control<QAbstractButton>(p.page, name)->isChecked());
    const PrintOptions shown = p.page.preview()->options();
    // Scale rows are checked against fitToPage and direction rows against landscape.
    QCOMPARE(key == "PrintScaleOption" ? shown.fitToPage : shown.landscape, stored == "1");
  }

  void pageSetupChangesAreShownWithoutWritingBack() {
    Page p;
    QSignalSpy writes(&p.w.settings.notifier(), &SettingsSignals::changed);
    p.w.settings.setInt(keys::PageDirection, 1);
    p.w.settings.setInt(keys::PrintScaleOption, 1);
    p.w.settings.setInt(keys::PrintPicPos, 8);
    // Three changes are the test's own, so the page writes nothing back while following them.
    QCOMPARE(writes.count(), 3);
    QVERIFY(control<QAbstractButton>(p.page, "PageDirection11")->isChecked());
    QVERIFY(control<QAbstractButton>(p.page, "ZOOM11")->isChecked());
    QVERIFY(control<QAbstractButton>(p.page, "PPST8")->isChecked());
    const PagePreviewLayout layout = p.page.preview()->currentLayout();
    // Landscape turns the page preview wider than it is tall.
    QVERIFY(layout.page.width() > layout.page.height());
    // Fitted and in the bottom-right corner, give or take a rounded pixel.
    QVERIFY(layout.page.adjusted(-1, -1, 1, 1).contains(layout.picture));
    // The picture's bottom-right corner must lie within 2 pixels, measured in Manhattan distance,
    // of the page's corner.
    QVERIFY((layout.picture.bottomRight() - layout.page.bottomRight()).manhattanLength() <= 2);
  }

  // Every named control needs a status tip, and the minimum size must fit 560x380.
  void everyControlExplainsItselfAndThePageFits() {
    Page p;
    test::verifyStatusTipsAndSize(p.page);
    test::saveScreenshot(p.page, QStringLiteral("print"));
  }
};

// QTEST_MAIN supplies main. The moc include builds the Q_OBJECT class defined in this file.
QTEST_MAIN(PrintPageTest)
#include "PrintPageTest.moc"
