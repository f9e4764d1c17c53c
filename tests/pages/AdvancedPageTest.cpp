/*
 * GUI tests for the advanced settings page. Each test builds a Page from optional settings-file
 * text, with a fake autostart that records what it was asked to do and a fixed program path. The
 * tests click check boxes, type into fields and move the delay bar, then compare the text stored
 * in the settings. Several tests change settings directly to check that the page follows changes
 * made elsewhere, such as from the tray.
 */
#include "fakes/FakeAutostart.h"
#include "pages/AdvancedPage.h"
#include "pages/PagesWorld.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace pictoly;
using test::control;

namespace {

struct Page {
  // The ini text seeds the settings file before the page reads it, so each test can start from
  // chosen values or from unreadable ones.
  explicit Page(const QByteArray& ini = {}) : w(ini) { page.show(); }

  QAbstractButton* button(const char* name) const { return control<QAbstractButton>(page, name); }

  test::PagesWorld w;
  FakeAutostart autostart;
  // This program path is the one the fake autostart is expected to receive.
  AdvancedPage page{w.settings, autostart, QStringLiteral("/opt/Pictoly/Pictoly")};
};

}  // namespace

class AdvancedPageTest : public QObject {
  Q_OBJECT

 private slots:
  void checkBoxesStoreAndFollow_data() {
    test::addCheckBoxColumns();
    // Each row gives the control's object name, its settings key, and the stored text for off and
    // for on. ClsBtnExit is stored as 0 or 1, and the rest as False or True.
    QTest::newRow("autostart") << "Chk_AutoRun"
                               << "AutoRun"
                               << "False"
                               << "True";
    QTest::newRow("start in tray") << "Chk_MinStart"
                                   << "MinStart"
                                   << "False"
                                   << "True";
    QTest::newRow("close button exits") << "Chk_ClsBtnExit"
                                        << "ClsBtnExit"
                                        << "0"
                                        << "1";
    QTest::newRow("tray double-click") << "Chk_DblClickCatch"
                                       << "DblClickCatch"
                                       << "False"
                                       << "True";
    QTest::newRow("region double-click") << "Chk_DblClickRegion"
                                         << "DblClickRegion"
                                         << "False"
                                         << "True";
    QTest::newRow("delay") << "Chk_DC"
                           << "IsDelay"
                           << "False"
                           << "True";
    QTest::newRow("countdown") << "Chk_SCD"
                               << "ShowCountDown"
                               << "False"
                               << "True";
    QTest::newRow("hide window") << "Chk_HW"
                                 << "HideWin"
                                 << "False"
                                 << "True";
    QTest::newRow("sound") << "Chk_PlayOK"
                           << "PlayOK"
                           << "False"
                           << "True";
    QTest::newRow("watermark") << "Chk_isWM"
                               << "isWM"
                               << "False"
                               << "True";
  }
  void checkBoxesStoreAndFollow() {
    Page p("IsDelay=True\n");  // the countdown box is usable only with the delay on
    test::verifyCheckBoxRow(p.page, p.w);
  }

  void autostartEntryFollowsTheBox() {
    Page p;
    // Each click switches the autostart entry on or off.
    p.button("Chk_AutoRun")->click();
    QVERIFY(p.autostart.enabled);
    QCOMPARE(p.autostart.programPath, QStringLiteral("/opt/Pictoly/Pictoly"));
    p.button("Chk_AutoRun")->click();
    QVERIFY(!p.autostart.enabled);

    // Without rights to the autostart folder the choice is still kept.
    p.autostart.failing = true;
    p.button("Chk_AutoRun")->click();
    QCOMPARE(p.w.stored(keys::AutoRun), QStringLiteral("True"));
    QVERIFY(p.button("Chk_AutoRun")->isChecked());
  }

  void turningRegionDoubleClickOnShowsTheTipsAgain() {
    // Turning region double-click on resets both tip flags to False, so the tips are shown again.
    Page p("Fm1_2=True\nFm1_3=True\n");
    p.button("Chk_DblClickRegion")->click();
    QCOMPARE(p.w.stored(keys::Fm1_2), QStringLiteral("False"));
    QCOMPARE(p.w.stored(keys::Fm1_3), QStringLiteral("False"));

    p.w.settings.setBool(keys::Fm1_2, true);
    p.w.settings.setBool(keys::Fm1_3, true);
    // Turning it off, or turning it on through the settings rather than the box, leaves the flags
    // alone.
    p.button("Chk_DblClickRegion")->click();           // off
    p.w.settings.setBool(keys::DblClickRegion, true);  // elsewhere
    QCOMPARE(p.w.stored(keys::Fm1_2), QStringLiteral("True"));
    QCOMPARE(p.w.stored(keys::Fm1_3), QStringLiteral("True"));
  }

  void delayControlsAreUsableOnlyWithTheDelay() {
    Page p;
    // The delay field, its scroll bar and the countdown box are enabled only while IsDelay is on,
    // and they also follow a change made directly in the settings.
    const char* const parts[] = {"delayn", "VScroll1", "Chk_SCD"};
    for (const char* name : parts) QVERIFY2(!control<QWidget>(p.page, name)->isEnabled(), name);
    p.button("Chk_DC")->click();
    for (const char* name : parts) QVERIFY2(control<QWidget>(p.page, name)->isEnabled(), name);
    p.w.settings.setBool(keys::IsDelay, false);  // the tray entry
    for (const char* name : parts) QVERIFY2(!control<QWidget>(p.page, name)->isEnabled(), name);
  }

  void delayStaysFromOneToSixtySeconds_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in range") << "15"
                              << "15";
    // Zero and an empty field both become 1; 61 is cut to 60.
    QTest::newRow("zero") << "0"
                          << "1";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("too long") << "61"
                              << "60";
  }
  void delayStaysFromOneToSixtySeconds() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Page p("IsDelay=True\n");
    auto* field = control<QLineEdit>(p.page, "delayn");
    QCOMPARE(field->text(), QStringLiteral("6"));
    test::typeInto(field, typed);
    QCOMPARE(field->text(), shown);
    QCOMPARE(p.w.stored(keys::DelayTime), shown);
    // The bar holds 60 minus the delay, so 15 seconds sits at 45 and a lower bar value means a
    // longer delay.
    QCOMPARE(control<QScrollBar>(p.page, "VScroll1")->value(), 60 - shown.toInt());
  }

  void delayBarCountsUpwards() {
    Page p("IsDelay=True\nDelayTime=59\n");
    auto* bar = control<QScrollBar>(p.page, "VScroll1");
    // A delay of 59 puts the bar at 1; one step down gives 0, a delay of 60, and a further step
    // leaves it at 60.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(p.w.stored(keys::DelayTime), QStringLiteral("60"));
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(p.w.stored(keys::DelayTime), QStringLiteral("60"));
  }

  void closeButtonRuleIsHandedOn() {
    Page p;
    QSignalSpy rule(&p.page, &AdvancedPage::closeButtonRuleChanged);
    // The signal fires for the click and again for the change made through the settings, carrying
    // the new rule as a bool each time: first true, then false.
    p.button("Chk_ClsBtnExit")->click();
    p.w.settings.setInt(keys::ClsBtnExit, 0);
    QCOMPARE(rule.count(), 2);
    QCOMPARE(rule.at(0).at(0).toBool(), true);
    QCOMPARE(rule.at(1).at(0).toBool(), false);
  }

  void watermarkSettingsOpenFromTheBoxAndTheButton() {
    Page p;
    QSignalSpy requests(&p.page, &AdvancedPage::watermarkSettingsRequested);
    auto* setButton = control<QPushButton>(p.page, "Cmd_SetWM");
    QVERIFY(!setButton->isEnabled());

    // Turning the watermark on asks for its settings once and enables the set button. The button
    // asks again. Turning it off asks nothing and disables the button.
    p.button("Chk_isWM")->click();
    QCOMPARE(requests.count(), 1);
    QVERIFY(setButton->isEnabled());
    setButton->click();
    QCOMPARE(requests.count(), 2);
    p.button("Chk_isWM")->click();  // off: nothing to set
    QCOMPARE(requests.count(), 2);
    QVERIFY(!setButton->isEnabled());

    // The tray entry only toggles the switch; the watermark window clears it when no mark is left.
    p.w.settings.setBool(keys::isWM, true);
    QVERIFY(setButton->isEnabled());
    p.w.settings.setBool(keys::isWM, false);
    QVERIFY(!p.button("Chk_isWM")->isChecked());
    QCOMPARE(requests.count(), 2);
  }

  void garbageInTheFileDoesNotBreakThePage() {
    // Unreadable values still give a delay from 1 to 60 on the page, while the stored text stays
    // untouched until the user edits the field.
    Page p("DelayTime=abc\nClsBtnExit=7\nIsDelay=maybe\n");
    const int delay = control<QLineEdit>(p.page, "delayn")->text().toInt();
    QVERIFY(delay >= 1 && delay <= 60);
    QCOMPARE(p.w.stored(keys::DelayTime), QStringLiteral("abc"));
  }

  void everyControlExplainsItselfAndThePageFits() {
    Page p;
    test::verifyStatusTipsAndSize(p.page);
    test::saveScreenshot(p.page, QStringLiteral("advanced"));
  }
};

QTEST_MAIN(AdvancedPageTest)
#include "AdvancedPageTest.moc"
