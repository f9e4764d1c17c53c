#include "core/BusyGate.h"
#include "core/ColorChooser.h"
#include "editor/dialogs/ColourSwatch.h"
#include "editor/dialogs/FrmCanvas.h"
#include "editor/dialogs/FrmResize.h"
#include "editor/dialogs/FrmSide.h"
#include "editor/dialogs/RotateFrm.h"
#include "editor/dialogs/SizeBoxes.h"
#include "output/RecordingMessenger.h"
#include "widgets/NumberBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

using namespace pictoly;

namespace {

// Answers every colour request with answer, whatever the starting colour; an empty answer gives no
// colour.
struct FixedColours final : ColorChooser {
  std::optional<QColor> choose(QWidget*, const QColor&) override { return answer; }
  std::optional<QColor> answer;
};

// Replaces a box's text as a user does: select all, then type.
void retype(QLineEdit* box, const QString& text) {
  // Focus comes first so that the keys reach the box and so that leaving it later triggers the
  // box's checks.
  box->setFocus();
  box->selectAll();
  if (text.isEmpty()) {
    // An empty text is entered as Backspace over the selection, since typing nothing would leave
    // the old text in place.
    QTest::keyClick(box, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(box, text);
  }
}

QImage picture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  return image;
}

}  // namespace

class EditorDialogsTest : public QObject {
  Q_OBJECT

  BusyGate gate;
  FixedColours colours;
  RecordingMessenger messenger;
  QWidget editor;

 private slots:
  void init() {
    messenger.messages.clear();
    // The editor gets a known geometry so that centring can be checked.
    editor.setGeometry(100, 100, 800, 600);
  }

  void rotateBoxClampsAndKeepsTheOtherControlsInStep() {
    RotateFrm dialog(picture(40, 20), Qt::white, colours, gate, &editor);
    dialog.show();
    QVERIFY(!dialog.okButton()->isEnabled());  // 0.00
    // 200 is above the range and becomes 180. The fine bar holds hundredths of a degree (18000)
    // and the slider holds whole degrees.
    retype(dialog.angleBox(), QStringLiteral("200"));
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("180"));
    QCOMPARE(dialog.fineBar()->value(), 18000);
    QCOMPARE(dialog.slider()->value(), 180);
    QVERIFY(dialog.okButton()->isEnabled());

    retype(dialog.angleBox(), QStringLiteral("-12a.b"));  // letters and the point do not go in
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("-12"));
    // -12 degrees is -1200 hundredths on the fine bar.
    QCOMPARE(dialog.fineBar()->value(), -1200);
    QCOMPARE(dialog.slider()->value(), -12);

    dialog.slider()->setFocus();
    // Moving the slider rewrites the box with two decimals, unlike typed text, which stays as
    // typed.
    QTest::keyClick(dialog.slider(), Qt::Key_Right);  // one degree up
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("-11.00"));
    QCOMPARE(dialog.fineBar()->value(), -1100);

    // One single step of the fine bar is 10 hundredths; the slider stays at -11.
    dialog.fineBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // a small step: a tenth
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("-10.90"));
    QCOMPARE(dialog.slider()->value(), -11);

    retype(dialog.angleBox(), QStringLiteral("0"));
    QVERIFY(!dialog.okButton()->isEnabled());
    // OK is disabled at zero, so the click does nothing and the dialog stays open.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
  }

  void rotateBoxTakesTwoDecimalsAtMostAndAnEmptyBoxIsZero() {
    RotateFrm dialog(picture(40, 20), Qt::white, colours, gate, &editor);
    dialog.show();
    // The wait makes the window active, so the focus changes below take effect.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.fineBar()->setValue(1234);
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("12.34"));
    dialog.angleBox()->setFocus();
    // end(false) moves the caret after the last character without selecting, so the 5 would be a
    // third decimal and is refused.
    dialog.angleBox()->end(false);
    QTest::keyClick(dialog.angleBox(), Qt::Key_5);  // a third decimal
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("12.34"));
    QTest::keyClick(dialog.angleBox(), Qt::Key_Backspace);
    QTest::keyClick(dialog.angleBox(), Qt::Key_9);
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("12.39"));
    QCOMPARE(dialog.fineBar()->value(), 1239);
    retype(dialog.angleBox(), QString());
    dialog.slider()->setFocus();
    // The empty box reads as zero once focus leaves it, and is shown as "0.0".
    QCOMPARE(dialog.angleBox()->text(), QStringLiteral("0.0"));
  }

  void rotateOkGivesTheAngleAndTheFill() {
    colours.answer = QColor(Qt::red);
    RotateFrm dialog(picture(40, 20), Qt::white, colours, gate, &editor);
    dialog.show();
    // Showing the dialog closes the gate until the dialog ends.
    QVERIFY(!gate.isOpen());
    const QImage still = dialog.preview();
    retype(dialog.angleBox(), QStringLiteral("30"));
    QVERIFY(dialog.preview() != still);  // drawn again for the angle
    const QImage turned = dialog.preview();
    // The swatch click asks FixedColours, which answers red. The preview changes, and its corner
    // pixel shows the new fill.
    QTest::mouseClick(dialog.swatch(), Qt::LeftButton);
    QVERIFY(dialog.fillChanged());
    QVERIFY(dialog.preview() != turned);  // and for the fill
    QCOMPARE(dialog.preview().pixel(0, 0), qRgb(255, 0, 0));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.angle(), 30.0);
    QCOMPARE(dialog.fill(), QColor(Qt::red));
    QVERIFY(gate.isOpen());
    // colours is shared by later slots, so the answer is cleared.
    colours.answer.reset();
  }

  void rotateCancelGivesNoAngle() {
    RotateFrm dialog(picture(40, 20), Qt::white, colours, gate, &editor);
    dialog.show();
    retype(dialog.angleBox(), QStringLiteral("30"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    // Cancel gives an angle of 0 even though 30 was typed.
    QCOMPARE(dialog.angle(), 0.0);
    QVERIFY(!dialog.fillChanged());
  }

  void resizeInCentimetres() {
    FrmResize dialog(QSize(800, 600), messenger, gate, &editor);
    dialog.show();
    // The dialog opens showing the size in pixels.
    QCOMPARE(dialog.boxes()->widthBox()->text(), QStringLiteral("800"));
    // The ratio box goes off first, so typing one box does not rewrite the other.
    QTest::mouseClick(dialog.boxes()->ratioBox(), Qt::LeftButton);  // off
    QTest::mouseClick(dialog.boxes()->centimetresOption(), Qt::LeftButton);
    // 800 by 600 pixels show as 32 by 24 cm, which is 25 pixels a centimetre. That is why 4 by 2
    // cm come back below as 100 by 50 pixels.
    QCOMPARE(dialog.boxes()->widthBox()->text(), QStringLiteral("32"));
    QCOMPARE(dialog.boxes()->heightBox()->text(), QStringLiteral("24"));
    retype(dialog.boxes()->widthBox(), QStringLiteral("4"));
    // Tab makes the width box check itself before the height is typed.
    QTest::keyClick(dialog.boxes()->widthBox(), Qt::Key_Tab);
    retype(dialog.boxes()->heightBox(), QStringLiteral("2"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenSize(), QSize(100, 50));
    QVERIFY(messenger.messages.isEmpty());
  }

  void resizeKeepsTheRatio() {
    FrmResize dialog(QSize(800, 600), messenger, gate, &editor);
    dialog.show();
    QVERIFY(dialog.boxes()->ratioBox()->isChecked());
    retype(dialog.boxes()->widthBox(), QStringLiteral("400"));
    // With the ratio kept at 800:600, a width of 400 gives a height of 300, and a height of 150
    // gives a width of 200.
    QCOMPARE(dialog.boxes()->heightBox()->text(), QStringLiteral("300"));
    retype(dialog.boxes()->heightBox(), QStringLiteral("150"));
    QCOMPARE(dialog.boxes()->widthBox()->text(), QStringLiteral("200"));
    // Switching the box on again starts from the current size.
    QTest::mouseClick(dialog.boxes()->ratioBox(), Qt::LeftButton);
    QTest::mouseClick(dialog.boxes()->ratioBox(), Qt::LeftButton);
    // Here the boxes go back to the picture's 800 by 600, not the 200 by 150 typed.
    QCOMPARE(dialog.boxes()->widthBox()->text(), QStringLiteral("800"));
    QCOMPARE(dialog.boxes()->heightBox()->text(), QStringLiteral("600"));
  }

  // Pixel boxes take whole numbers from 1 to 5000, and centimetre boxes take decimals from 0.04 to
  // 200. At 25 pixels a centimetre, 0.04 × 25 = 1 and 200 × 25 = 5000.
  void leavingABadBoxWarnsAndTakesTheFocusBack_data() {
    QTest::addColumn<bool>("centimetres");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("too big") << false << "6000"
                             << "要求输入 1 和 5000 之间的整数。";
    QTest::newRow("letters") << false << "12x"
                             << "要求输入 1 和 5000 之间的整数。";
    QTest::newRow("empty") << false << ""
                           << "要求输入 1 和 5000 之间的整数。";
    QTest::newRow("a point in pixels") << false << "1.5"
                                       << "要求输入 1 和 5000 之间的整数。";
    QTest::newRow("too small, cm") << true << "0.01"
                                   << "要求输入 0.04 和 200 之间的数值。";
    QTest::newRow("two points, cm") << true << "1.2.3"
                                    << "要求输入 0.04 和 200 之间的数值。";
  }
  void leavingABadBoxWarnsAndTakesTheFocusBack() {
    QFETCH(bool, centimetres);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    FrmResize dialog(QSize(800, 600), messenger, gate, &editor);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    if (centimetres) QTest::mouseClick(dialog.boxes()->centimetresOption(), Qt::LeftButton);
    retype(dialog.boxes()->widthBox(), typed);
    QTest::keyClick(dialog.boxes()->widthBox(), Qt::Key_Tab);
    // QTRY_COMPARE waits, because the warning may come through the event loop after the focus
    // change.
    QTRY_COMPARE(messenger.messages.size(), 1);
    QCOMPARE(messenger.messages[0].text, message);
    QCOMPARE(messenger.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(messenger.messages[0].title, QStringLiteral("紫晶鹿截屏"));
    // The box gets the focus back with its text selected, ready to be typed over.
    QVERIFY(dialog.boxes()->widthBox()->hasFocus());
    QCOMPARE(dialog.boxes()->widthBox()->selectedText(), typed);
    QCoreApplication::processEvents();  // a box that holds the focus again is not checked again
    QCOMPARE(messenger.messages.size(), 1);
  }

  void okClampsWhatTheBoxesHold() {
    FrmResize dialog(QSize(800, 600), messenger, gate, &editor);
    dialog.show();
    QTest::mouseClick(dialog.boxes()->ratioBox(), Qt::LeftButton);
    // Return accepts without a focus change, so the empty height and the 9999 width are never
    // checked on leaving. OK clamps them to 1 and 5000.
    retype(dialog.boxes()->heightBox(), QString());
    retype(dialog.boxes()->widthBox(), QStringLiteral("9999"));
    QTest::keyClick(dialog.boxes()->widthBox(), Qt::Key_Return);  // OK by the default button, no focus change
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenSize(), QSize(5000, 1));
  }

  void canvasAsksBeforeCroppingAndNoKeepsItOpen() {
    QStringList questions;
    bool answer = false;
    // The asker records the title and text and returns answer, in place of a yes/no question box.
    FrmCanvas dialog(
        QSize(10, 10), messenger,
        [&](const QString& title, const QString& text) {
          questions.append(title + '|' + text);
          return answer;
        },
        gate, &editor);
    dialog.show();
    // Option 4 is the anchor checked at start.
    QVERIFY(dialog.anchorOption(4)->isChecked());
    retype(dialog.boxes()->widthBox(), QStringLiteral("7"));
    QTest::mouseClick(dialog.anchorOption(8), Qt::LeftButton);
    // A width of 7 is below the current 10, so OK asks first. Answering no keeps the dialog open
    // and the gate closed.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(questions,
             QStringList{QStringLiteral("画布尺寸|新画布尺寸小于当前画布尺寸，将进行一些裁切，是否确定要继续？")});
    QVERIFY(dialog.isVisible());
    QVERIFY(!gate.isOpen());
    answer = true;
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenSize(), QSize(7, 10));
    QCOMPARE(dialog.anchor(), 8);
  }

  void canvasOfTheSameSizeOrBiggerDoesNotAsk() {
    int asked = 0;
    const auto ask = [&](const QString&, const QString&) { return ++asked, true; };
    FrmCanvas same(QSize(10, 10), messenger, ask, gate, &editor);
    same.show();
    QTest::mouseClick(same.okButton(), Qt::LeftButton);
    // OK at the same size rejects instead of accepting.
    QCOMPARE(same.result(), int(QDialog::Rejected));  // nothing to change
    FrmCanvas bigger(QSize(10, 10), messenger, ask, gate, &editor);
    bigger.show();
    retype(bigger.boxes()->heightBox(), QStringLiteral("15"));
    QTest::mouseClick(bigger.okButton(), Qt::LeftButton);
    QCOMPARE(bigger.result(), int(QDialog::Accepted));
    QCOMPARE(bigger.chosenSize(), QSize(10, 15));
    // A bigger canvas crops nothing, so the asker is never called.
    QCOMPARE(asked, 0);
  }

  void outlineWithoutASelectionIsInside() {
    // Place 2 is asked for, but without a selection only option 0 is allowed and checked.
    FrmSide dialog({.width = 7, .place = 2, .colour = Qt::green, .selection = false}, colours, gate, &editor);
    dialog.show();
    QVERIFY(dialog.placeOption(0)->isChecked());
    QVERIFY(!dialog.placeOption(1)->isEnabled());
    QVERIFY(!dialog.placeOption(2)->isEnabled());
    QCOMPARE(dialog.outlineWidth(), 7);
    QCOMPARE(dialog.colour(), QColor(Qt::green));
  }

  void outlineWidthStaysWithinItsRange() {
    FrmSide dialog({.width = 2, .place = 2, .colour = Qt::black, .selection = true}, colours, gate, &editor);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.placeOption(2)->isChecked());
    retype(dialog.widthBox()->field(), QStringLiteral("300"));
    // 300 is clamped to 250, and an empty box reads as 1, the lower end.
    QCOMPARE(dialog.outlineWidth(), 250);
    retype(dialog.widthBox()->field(), QString());
    QCOMPARE(dialog.outlineWidth(), 1);
    dialog.widthBox()->field()->setFocus();
    QTest::keyClick(dialog.widthBox()->field(), Qt::Key_Tab);
    // Leaving the empty box writes the 1 into it.
    QCOMPARE(dialog.widthBox()->field()->text(), QStringLiteral("1"));
  }

  void dialogsHoldTheGateAndSitOnTheEditor() {
    editor.show();
    FrmResize dialog(QSize(800, 600), messenger, gate, &editor);
    // Building the dialog leaves the gate open; only showing it closes it.
    QVERIFY(gate.isOpen());
    dialog.show();
    QVERIFY(!gate.isOpen());
    QVERIFY(dialog.isModal());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog.parentWidget(), &editor);
    // The dialog is centred on the editor to within two pixels.
    QVERIFY((dialog.frameGeometry().center() - editor.frameGeometry().center()).manhattanLength() <= 2);
    dialog.reject();
    QVERIFY(gate.isOpen());
    editor.hide();
  }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot, with init before
// each one.
QTEST_MAIN(EditorDialogsTest)
#include "EditorDialogsTest.moc"
