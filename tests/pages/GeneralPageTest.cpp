/*
 * Qt Test suite for the general options page. It covers the check boxes, the fixed-region width
 * and height boxes with their reversed scroll bars, the web screen count, the web start combo and
 * the menu background swatch. Each test builds a Page that holds its own temporary settings world,
 * a BusyGate, a desktop size the test can change and a scripted colour dialog. Checks compare what
 * a control shows with what config.ini holds. They confirm that user edits are written at once,
 * while changes made through Settings elsewhere are only shown.
 */
#include "core/BusyGate.h"
#include "pages/GeneralPage.h"
#include "pages/PagesWorld.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace pictoly;
using test::control;

namespace {

// Members initialise in order, so the page is built last, after the settings are loaded. Its
// lambdas capture this, so later changes to desktop or answer take effect on the next call.
struct Page {
  explicit Page(const QByteArray& ini = {}) : w(ini) { page.show(); }

  QLineEdit* field(const char* name) const { return control<QLineEdit>(page, name); }
  // typeInto selects all first, so the typed text replaces the field's contents.
  void type(const char* name, const QString& text) const { test::typeInto(field(name), text); }

  test::PagesWorld w;
  BusyGate gate;
  QSize desktop{1920, 1080};
  // Every colour the page offers the dialog is appended here, in call order.
  QList<QColor> offered;
  // Returned by the dialog lambda. Leaving it empty acts as a cancelled dialog.
  std::optional<QColor> answer;
  // Records whether the gate was open while the dialog ran.
  bool gateOpenWhileAsked = true;
  GeneralPage page{w.settings, gate, [this] { return desktop; },
                   [this](QWidget*, const QColor& current) {
                     offered.append(current);
                     gateOpenWhileAsked = gate.isOpen();
                     return answer;
                   }};
};

}  // namespace

class GeneralPageTest : public QObject {
  Q_OBJECT

 private slots:
  // Columns: object name, key, stored form unticked, stored form ticked. Preview and cursor store
  // "False" when ticked.
  void checkBoxesStoreAndFollow_data() {
    test::addCheckBoxColumns();
    // The preview and cursor options are stored inverted.
    QTest::newRow("preview") << "Chk_WithPreview"
                             << "WithPreview"
                             << "True"
                             << "False";
    QTest::newRow("cursor") << "Chk_WithMouse"
                            << "WithMouse"
                            << "True"
                            << "False";
    QTest::newRow("region magnifier") << "Chk_FD"
                                      << "DispFD"
                                      << "0"
                                      << "1";
    QTest::newRow("fixed magnifier") << "Chk_FD1"
                                     << "DispFD1"
                                     << "0"
                                     << "1";
    QTest::newRow("guide lines") << "Chk_ShowCurLine"
                                 << "ShowCurLine"
                                 << "0"
                                 << "1";
    QTest::newRow("control flash") << "Chk_SS"
                                   << "ObjRectSS"
                                   << "0"
                                   << "1";
    QTest::newRow("web flash") << "Chk_SS1"
                               << "WebPageSS"
                               << "0"
                               << "1";
    QTest::newRow("cascaded menus") << "Chk_CM"
                                    << "CatchCM"
                                    << "False"
                                    << "True";
    QTest::newRow("web height limit") << "Chk_WPLHType"
                                      << "WPLHType"
                                      << "0"
                                      << "1";
  }
  // verifyCheckBoxRow checks the initial tick, two clicks, and three changes made elsewhere that
  // must not write back.
  void checkBoxesStoreAndFollow() {
    Page p;
    test::verifyCheckBoxRow(p.page, p.w);
  }

  // With no config file the preview box starts ticked and the cursor box does not.
  void freshSettingsShowPreviewAndHideCursor() {
    Page p;
    QVERIFY(control<QAbstractButton>(p.page, "Chk_WithPreview")->isChecked());
    QVERIFY(!control<QAbstractButton>(p.page, "Chk_WithMouse")->isChecked());
    QVERIFY(p.w.settings.withPreview());
  }

  // Zero and empty widths become 1, and sizes past the 1920x1080 desktop are cut to it.
  void fixedRegionStaysOnTheDesktop_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("key");
    QTest::newRow("width") << "GW"
                           << "300"
                           << "300"
                           << "gw";
    QTest::newRow("zero width") << "GW"
                                << "0"
                                << "1"
                                << "gw";
    QTest::newRow("emptied width") << "GW"
                                   << ""
                                   << "1"
                                   << "gw";
    QTest::newRow("wider than the desktop") << "GW"
                                            << "5000"
                                            << "1920"
                                            << "gw";
    QTest::newRow("taller than the desktop") << "GH"
                                             << "1200"
                                             << "1080"
                                             << "gh";
    QTest::newRow("height") << "GH"
                            << "77"
                            << "77"
                            << "gh";
  }
  // Both the field and the file must hold the corrected value, so a correction is written as well
  // as shown.
  void fixedRegionStaysOnTheDesktop() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    Page p;
    // The byte array is kept alive so constData stays valid across both calls.
    const QByteArray name = box.toLatin1();
    p.type(name.constData(), typed);
    QCOMPARE(p.field(name.constData())->text(), shown);
    QCOMPARE(p.w.stored(key.toLatin1().constData()), shown);
  }

  // After "0" is corrected to "1", typing "40" gives "40", not "140". The corrected text must
  // therefore be left selected.
  void aCorrectedNumberIsSelectedSoTheNextDigitReplacesIt() {
    Page p;
    p.type("GW", "0");
    QCOMPARE(p.field("GW")->text(), QStringLiteral("1"));
    QTest::keyClicks(p.field("GW"), "40");
    QCOMPARE(p.field("GW")->text(), QStringLiteral("40"));
    QCOMPARE(p.w.stored(keys::gw), QStringLiteral("40"));
  }

  // The bar runs from desktop width down: value = maximum - width. The starting value 1895 means
  // width 25, and one step up (value 1894) gives 26.
  void sizeBarsRunReversed() {
    Page p;
    auto* bar = control<QScrollBar>(p.page, "VSW");
    QCOMPARE(bar->maximum(), 1920);
    QCOMPARE(bar->value(), 1920 - 25);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the upper arrow
    QCOMPARE(p.field("GW")->text(), QStringLiteral("26"));
    QCOMPARE(p.w.stored(keys::gw), QStringLiteral("26"));
    // The bar at its maximum means width 0, which is stored as the minimum 1.
    bar->setValue(bar->maximum());
    QCOMPARE(p.w.stored(keys::gw), QStringLiteral("1"));
  }

  // After the desktop shrinks, recheckFixedRegion clamps width 1500 to 1024. It keeps height 500,
  // still under 768, and sets the bar maximum to the new width.
  void aSmallerDesktopCorrectsTheSizeWhenRechecked() {
    Page p;
    p.type("GW", "1500");
    p.type("GH", "500");
    p.desktop = QSize(1024, 768);
    p.page.recheckFixedRegion();
    QCOMPARE(p.field("GW")->text(), QStringLiteral("1024"));
    QCOMPARE(p.w.stored(keys::gw), QStringLiteral("1024"));
    QCOMPARE(p.w.stored(keys::gh), QStringLiteral("500"));
    QCOMPARE(control<QScrollBar>(p.page, "VSW")->maximum(), 1024);
  }

  // The count runs 1 to 10. A letter is refused, so the field keeps its starting "2".
  void webScreensStayFromOneToTen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in range") << "7"
                              << "7";
    QTest::newRow("zero") << "0"
                          << "1";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("too many") << "11"
                              << "10";
    QTest::newRow("letters are refused") << "x"
                                         << "2";
  }
  void webScreensStayFromOneToTen() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Page p;
    p.type("LH", typed);
    QCOMPARE(p.field("LH")->text(), shown);
    QCOMPARE(p.w.stored(keys::WPLHPages), shown);
  }

  void webStartFollowsTheComboAndOtherWindows() {
    Page p;
    auto* combo = control<QComboBox>(p.page, "Cmb_wps");
    QCOMPARE(combo->currentText(), QStringLiteral("选定"));
    combo->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // test emits it to act as the user.
    emit combo->activated(0);
    QCOMPARE(p.w.stored(keys::WPStart), QStringLiteral("0"));
    // A change made elsewhere moves the combo back to the entry it showed at start.
    p.w.settings.setInt(keys::WPStart, 1);
    QCOMPARE(combo->currentText(), QStringLiteral("选定"));
  }

  void numbersFollowChangesMadeElsewhere() {
    Page p;
    // Exactly two changes means the page's refresh of its fields writes nothing back.
    QSignalSpy writes(&p.w.settings.notifier(), &SettingsSignals::changed);
    p.w.settings.setText(keys::gw, QStringLiteral("640"));
    p.w.settings.setInt(keys::WPLHPages, 4);
    QCOMPARE(p.field("GW")->text(), QStringLiteral("640"));
    QCOMPARE(p.field("LH")->text(), QStringLiteral("4"));
    QCOMPARE(writes.count(), 2);
  }

  // Out-of-range or non-numeric values in the file must show within range. The file must keep them
  // until the user edits.
  void garbageInTheFileShowsInRangeAndIsNotWritten() {
    const QByteArray ini = "gw=abc\ngh=99999999999\nWPLHPages=500\nWPStart=7\nCMBGColor=blue\nDispFD=9\n";
    Page p(ini);
    for (const char* box : {"GW", "GH", "LH"}) {
      const int shown = p.field(box)->text().toInt();
      QVERIFY2(shown >= 1, box);
    }
    // 500 screens is shown as the upper limit 10.
    QCOMPARE(p.field("LH")->text(), QStringLiteral("10"));
    // Showing corrects nothing in the file; only the user's change does.
    QCOMPARE(p.w.stored(keys::gw), QStringLiteral("abc"));
    QCOMPARE(p.w.stored(keys::gh), QStringLiteral("99999999999"));
    QCOMPARE(p.w.stored(keys::WPLHPages), QStringLiteral("500"));
    QCOMPARE(p.w.stored(keys::CMBGColor), QStringLiteral("blue"));
  }

  // The dialog is offered the stored colour, white when none is set. The gate is closed while it
  // runs and reopened after.
  void swatchPicksTheMenuBackground() {
    Page p;
    auto* swatch = control<QPushButton>(p.page, "ColorFlat");
    p.answer = QColor(0, 0, 255);
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(p.offered.value(0), QColor(Qt::white));  // edBackColor's default
    QVERIFY(!p.gateOpenWhileAsked);
    QVERIFY(p.gate.isOpen());
    // Blue is stored as BGR: 0,0,255 gives 255 << 16 = 16711680.
    QCOMPARE(p.w.stored(keys::CMBGColor), QStringLiteral("16711680"));
    QVERIFY(swatch->styleSheet().contains(QStringLiteral("#0000ff")));

    // A cancelled dialog is still offered the current blue, and the stored value stays unchanged.
    p.answer.reset();
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(p.offered.value(1), QColor(0, 0, 255));
    QCOMPARE(p.w.stored(keys::CMBGColor), QStringLiteral("16711680"));

    // 255 as BGR is red, and the swatch follows a change made elsewhere.
    p.w.settings.setInt(keys::CMBGColor, 255);
    QVERIFY(swatch->styleSheet().contains(QStringLiteral("#ff0000")));
  }

  // Every named control needs a status tip, and the page's minimum size must fit 560x380.
  void everyControlExplainsItselfAndThePageFits() {
    Page p;
    test::verifyStatusTipsAndSize(p.page);
    test::saveScreenshot(p.page, QStringLiteral("general"));
  }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class lives in this
// .cpp file.
QTEST_MAIN(GeneralPageTest)
#include "GeneralPageTest.moc"
