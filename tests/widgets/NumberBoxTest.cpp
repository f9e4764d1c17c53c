/*
 * Tests NumberBox, a line edit paired with a scroll bar that holds a whole number between a fixed
 * low and a high read from a function. The Box helper builds one inside a window, with its high
 * read from a member so a test can lower it while the box lives. Tests type keys as a user would,
 * move the bar, or call setValue and recheck, and watch valueEdited with a QSignalSpy. Most tests
 * run under both correction modes, AtOnce and SelectCorrected, to show where the two differ.
 */
#include "widgets/NumberBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace pictoly;
using Correction = NumberBox::Correction;

// Needed so Correction can serve as a QTest data column for addColumn and QFETCH.
Q_DECLARE_METATYPE(NumberBox::Correction)

namespace {

// A box in a window, its limit adjustable while it lives.
struct Box {
  // The high function reads limit through this pointer, so a change to limit counts at the next
  // recheck. A Box must stay where it was built, and the window, as parent, deletes the box.
  Box(Correction correction, int low, int high, int maxLength) : limit(high) {
    box = new NumberBox({.fieldName = "GW",
                         .barName = "VSW",
                         .low = low,
                         .high = [this] { return limit; },
                         .maxLength = maxLength,
                         .correction = correction},
                        &window);
    // Starts at the lowest number; as setValueShowsWithinTheLimitsWithoutReporting shows, setValue
    // emits no valueEdited.
    box->setValue(low);
  }
  // Replaces the text by typing, as a user does; an empty text is a backspace.
  void type(const QString& text) const {
    // With everything selected, typed keys replace the whole text and one backspace empties it.
    box->field()->selectAll();
    if (text.isEmpty())
      QTest::keyClick(box->field(), Qt::Key_Backspace);
    else
      QTest::keyClicks(box->field(), text);
  }
  QString text() const { return box->field()->text(); }

  QWidget window;
  int limit;
  NumberBox* box = nullptr;
};

}  // namespace

class NumberBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void typedNumbersStayWithinTheLimits_data() {
    QTest::addColumn<Correction>("correction");
    QTest::addColumn<int>("low");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("reported");
    // The file-name template's start value (0 to 10000) and the JPG quality (1 to 100).
    QTest::newRow("digits only, five at most") << Correction::AtOnce << 0 << "12a3456"
                                               << "10000" << 10000;
    QTest::newRow("in range") << Correction::AtOnce << 1 << "55"
                              << "55" << 55;
    QTest::newRow("above") << Correction::AtOnce << 1 << "150"
                           << "100" << 100;
    // AtOnce: "0" is below 1 and becomes "1"; the next "1" is appended after it, giving "11".
    QTest::newRow("zero below one, then a digit after it") << Correction::AtOnce << 1 << "01"
                                                           << "11" << 11;
    QTest::newRow("emptied: shown when editing ends") << Correction::AtOnce << 1 << ""
                                                      << "" << 1;
    // The settings pages' boxes (1 to 100 here).
    QTest::newRow("pages: in range") << Correction::SelectCorrected << 1 << "77"
                                     << "77" << 77;
    QTest::newRow("pages: above") << Correction::SelectCorrected << 1 << "250"
                                  << "100" << 100;
    // SelectCorrected: "0" becomes a selected "1", "4" replaces it, and "0" follows, giving "40".
    QTest::newRow("pages: zero, selected so the next digit replaces it") << Correction::SelectCorrected << 1 << "040"
                                                                         << "40" << 40;
    QTest::newRow("pages: emptied shows one at once") << Correction::SelectCorrected << 1 << ""
                                                      << "1" << 1;
    QTest::newRow("pages: letters are refused") << Correction::SelectCorrected << 1 << "x"
                                                << "1" << -1;
  }
  void typedNumbersStayWithinTheLimits() {
    QFETCH(Correction, correction);
    QFETCH(int, low);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, reported);
    // A low of 0 means the file-name start value (up to 10000); otherwise the limit is 100.
    const int high = low == 0 ? 10000 : 100;
    Box b(correction, low, high, 5);
    QSignalSpy edits(b.box, &NumberBox::valueEdited);
    b.type(typed);
    QCOMPARE(b.text(), shown);
    // A reported value below zero means no valueEdited may be emitted at all.
    if (reported < 0) {
      QCOMPARE(edits.count(), 0);
    } else {
      QVERIFY(!edits.isEmpty());
      QCOMPARE(edits.last().at(0).toInt(), reported);
      QCOMPARE(b.box->value(), reported);
    }
  }

  void anEmptiedBoxShowsItsLowestNumberWhenEditingEnds() {
    Box b(Correction::AtOnce, 0, 10000, 5);
    b.box->field()->clear();
    QCOMPARE(b.box->value(), 0);
    // Emitting editingFinished directly runs the end-of-edit handling without moving focus. The
    // empty field then shows 0.
    emit b.box->field()->editingFinished();
    QCOMPARE(b.text(), QStringLiteral("0"));
  }

  // The program's own change of the text is checked and reported too.
  void atOnceChecksTheProgramsChanges() {
    Box b(Correction::AtOnce, 1, 100, 3);
    QSignalSpy edits(b.box, &NumberBox::valueEdited);
    // Unlike setValue, a direct setText is corrected (150 to 100) and reported.
    b.box->field()->setText("150");
    QCOMPARE(b.text(), QStringLiteral("100"));
    QCOMPARE(edits.last().at(0).toInt(), 100);
  }

  // Both bars run reversed: a step towards the top counts up.
  void barsCountUpwards_data() {
    QTest::addColumn<Correction>("correction");
    QTest::addColumn<int>("barAtSeven");
    // AtOnce keeps the bar at the negated number (7 gives -7); SelectCorrected keeps it at the
    // high minus the number (100 - 7 = 93). Either way a lower bar value means a higher number.
    QTest::newRow("negated") << Correction::AtOnce << -7;
    QTest::newRow("from the limit down") << Correction::SelectCorrected << 100 - 7;
  }
  void barsCountUpwards() {
    QFETCH(Correction, correction);
    QFETCH(int, barAtSeven);
    Box b(correction, 1, 100, 3);
    b.type("7");
    QCOMPARE(b.box->bar()->value(), barAtSeven);
    QSignalSpy edits(b.box, &NumberBox::valueEdited);
    b.box->bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the upper arrow
    QCOMPARE(b.text(), QStringLiteral("8"));
    QCOMPARE(edits.last().at(0).toInt(), 8);
    // The bar's minimum is its top end and gives the high, 100; its maximum gives the low, 1.
    b.box->bar()->setValue(b.box->bar()->minimum());
    QCOMPARE(b.text(), QStringLiteral("100"));
    b.box->bar()->setValue(b.box->bar()->maximum());
    QCOMPARE(b.text(), QStringLiteral("1"));
    QCOMPARE(edits.last().at(0).toInt(), 1);
  }

  void setValueShowsWithinTheLimitsWithoutReporting_data() {
    QTest::addColumn<Correction>("correction");
    QTest::newRow("at once") << Correction::AtOnce;
    QTest::newRow("pages") << Correction::SelectCorrected;
  }
  void setValueShowsWithinTheLimitsWithoutReporting() {
    QFETCH(Correction, correction);
    Box b(correction, 1, 100, 3);
    QSignalSpy edits(b.box, &NumberBox::valueEdited);
    // 500 is held to 100, and 0 and -3 are held to 1, all without a signal.
    for (const auto& [value, shown] : {std::pair{55, "55"}, {500, "100"}, {0, "1"}, {-3, "1"}}) {
      b.box->setValue(value);
      QCOMPARE(b.text(), QString::fromLatin1(shown));
    }
    QCOMPARE(edits.count(), 0);
  }

  // A limit that follows the desktop: a smaller one corrects the number when rechecked, and reports it.
  void recheckAppliesAChangedLimit_data() {
    QTest::addColumn<Correction>("correction");
    QTest::newRow("at once") << Correction::AtOnce;
    QTest::newRow("pages") << Correction::SelectCorrected;
  }
  void recheckAppliesAChangedLimit() {
    QFETCH(Correction, correction);
    Box b(correction, 1, 1920, 5);
    b.type("1500");
    QSignalSpy edits(b.box, &NumberBox::valueEdited);
    // With an unchanged limit, recheck reports nothing.
    b.box->recheck();
    QCOMPARE(edits.count(), 0);
    b.limit = 1024;
    b.box->recheck();
    QCOMPARE(b.text(), QStringLiteral("1024"));
    // The bar's range must follow the new limit. AtOnce's range is negative and SelectCorrected's
    // is positive, so the larger of -minimum and maximum covers both.
    QCOMPARE(std::max(-b.box->bar()->minimum(), b.box->bar()->maximum()), 1024);
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.last().at(0).toInt(), 1024);
  }

  // The names let findChild find the parts, the hint becomes the status tip of both parts, and
  // fieldWidth and maxLength reach the line edit.
  void partsCarryTheirNamesAndHint() {
    QWidget window;
    NumberBox box({.fieldName = "delayn",
                   .barName = "VScroll1",
                   .low = 1,
                   .high = [] { return 60; },
                   .maxLength = 2,
                   .correction = Correction::SelectCorrected,
                   .hint = QStringLiteral("延迟时间"),
                   .fieldWidth = 52},
                  &window);
    QCOMPARE(window.findChild<QLineEdit*>("delayn"), box.field());
    QCOMPARE(window.findChild<QScrollBar*>("VScroll1"), box.bar());
    QCOMPARE(box.field()->statusTip(), QStringLiteral("延迟时间"));
    QCOMPARE(box.bar()->statusTip(), QStringLiteral("延迟时间"));
    QCOMPARE(box.field()->width(), 52);
    QCOMPARE(box.field()->maxLength(), 2);
  }
};

// QTEST_MAIN creates the QApplication that widgets need and runs every private slot. The class has
// Q_OBJECT and is defined in this .cpp, so the included moc file is required.
QTEST_MAIN(NumberBoxTest)
#include "NumberBoxTest.moc"
