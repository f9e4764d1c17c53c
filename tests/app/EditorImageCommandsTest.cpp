/*
 * Checks that whole-image editor commands (right-angle turns, mirrors, grey, invert, free
 * rotation, resize, canvas size and outline) change the document as the matching transform would,
 * in exactly one history state, and write the expected settings. Editor opens a picture in the
 * controller of a test::EditorWorld. withDialog drives a command's modal dialog from a zero-delay
 * timer, which can only run inside the dialog's own event loop because actions.trigger blocks
 * until the dialog closes. While a dialog is up the busy gate must be closed, and it must be open
 * again once trigger returns. Expected images are built with rotatedRightAngle, mirrored, greyed
 * and inverted, so the tests check wiring, selection and history, not the pixel maths.
 */
#include "actions/ActionRegistry.h"
#include "app/EditorController.h"
#include "app/EditorWorld.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "core/ColorChooser.h"
#include "editor/EditorDocument.h"
#include "editor/FloatingSquare.h"
#include "editor/dialogs/ColourSwatch.h"
#include "editor/dialogs/FrmCanvas.h"
#include "editor/dialogs/FrmResize.h"
#include "editor/dialogs/FrmSide.h"
#include "editor/dialogs/RotateFrm.h"
#include "editor/dialogs/SizeBoxes.h"
#include "editor/transforms/ColourTransforms.h"
#include "editor/transforms/PixelMoves.h"
#include "fakes/FakeClipboard.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"
#include "support/ManualTimerSource.h"
#include "widgets/NumberBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace pictoly;

namespace {

// Every pixel different: red = x, green = y.
QImage ramp(int w, int h) {
  // qRgb keeps 8 bits per channel, so pixels are all distinct only while w and h stay at or below
  // 256, as every ramp here does. Blue 40 means no pixel is pure white or pure red, so a white or
  // red fill can't be mistaken for the picture.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y, 40));
  return image;
}

void replaceText(QLineEdit* box, const QString& text) {
  // Focus and select-all first, so the typed keys replace the box's current text instead of adding
  // to it.
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

}  // namespace

class EditorImageCommandsTest : public QObject {
  Q_OBJECT

  struct Editor : test::EditorWorld {
    explicit Editor(const QImage& picture) { controller.open(picture, {true, false}); }
    EditorDocument& document() { return *controller.document(); }
    // Runs a command whose dialog `drive` works with, as the user would, while it is open.
    template <typename Dialog>
    void withDialog(ActionId id, const std::function<void(Dialog&)>& drive) {
      bool driven = false;
      // The timer can only fire once the dialog's event loop runs. A QVERIFY failing in here
      // returns from the lambda alone, so driven stays false and the check after trigger fails.
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(!gate.isOpen());
        // drive may close or delete the dialog (closing the editor does), so the QPointer guards
        // the reject. Rejecting a dialog still left open keeps trigger from blocking for ever.
        QPointer<Dialog> alive = dialog;
        drive(*dialog);
        driven = true;
        if (alive && alive->isVisible()) alive->reject();
      });
      actions.trigger(id);
      QVERIFY(driven);
      QVERIFY(gate.isOpen());
    }
  };

 private slots:
  // selectionStays: the turns drop a selection, mirrors of a selection keep it, grey runs without
  // one and invert needs one.
  void turnsAndMirrorsAreOneStateEach_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<bool>("selectionStays");
    QTest::newRow("180") << int(ActionId::Rotate180) << true << false;
    QTest::newRow("90 clockwise") << int(ActionId::RotateClockwise) << true << false;
    QTest::newRow("90 counter-clockwise") << int(ActionId::RotateCounterClockwise) << true << false;
    QTest::newRow("horizontal mirror") << int(ActionId::MirrorHorizontal) << false << false;
    QTest::newRow("vertical mirror") << int(ActionId::MirrorVertical) << false << false;
    QTest::newRow("horizontal mirror of the selection") << int(ActionId::MirrorHorizontal) << true << true;
    QTest::newRow("vertical mirror of the selection") << int(ActionId::MirrorVertical) << true << true;
    QTest::newRow("grey") << int(ActionId::Decolour) << false << false;
    QTest::newRow("invert") << int(ActionId::Invert) << true << true;
  }
  void turnsAndMirrorsAreOneStateEach() {
    QFETCH(int, command);
    QFETCH(bool, withSelection);
    QFETCH(bool, selectionStays);
    const QImage before = ramp(30, 20);
    const SelectionFrame frame{QRect(3, 2, 12, 9), FrameShape::Ellipse};
    // mirrored gets the optional selection, so the expected mirror covers only the frame when one
    // is set. Invert always gets the frame because its only row has a selection.
    const std::optional<SelectionFrame> selection = withSelection ? std::optional(frame) : std::nullopt;
    // Lambdas, so only the transform for this row's command is computed.
    const std::map<ActionId, std::function<QImage()>> expected = {
        {ActionId::Rotate180, [&] { return rotatedRightAngle(before, RightAngle::Half); }},
        {ActionId::RotateClockwise, [&] { return rotatedRightAngle(before, RightAngle::Clockwise); }},
        {ActionId::RotateCounterClockwise, [&] { return rotatedRightAngle(before, RightAngle::CounterClockwise); }},
        {ActionId::MirrorHorizontal, [&] { return mirrored(before, MirrorAxis::Horizontal, selection); }},
        {ActionId::MirrorVertical, [&] { return mirrored(before, MirrorAxis::Vertical, selection); }},
        {ActionId::Decolour, [&] { return greyed(before); }},
        {ActionId::Invert, [&] { return inverted(before, frame); }},
    };
    Editor e(before);
    if (withSelection) e.document().setSelection(frame);
    // Counted after the selection is set, so only the command's own change is measured.
    const int states = e.document().history().histIdx();
    e.actions.trigger(ActionId(command));
    QCOMPARE(e.document().image(), expected.at(ActionId(command))());
    QCOMPARE(e.document().history().histIdx(), states + 1);
    QCOMPARE(e.document().isSel(), selectionStays);
    // Undo bringing back the exact original shows that the single state holds the whole change.
    e.actions.trigger(ActionId::Undo);
    QCOMPARE(e.document().image(), before);
  }

  void greyWaitsForNoSelectionAndInvertForOne() {
    const QImage before = ramp(10, 10);
    Editor e(before);
    // With no selection, grey is enabled and invert is not. Triggering the disabled invert must
    // leave the image as it was.
    QVERIFY(e.actions.action(ActionId::Decolour)->isEnabled());
    QVERIFY(!e.actions.action(ActionId::Invert)->isEnabled());
    e.actions.trigger(ActionId::Invert);
    QCOMPARE(e.document().image(), before);
    e.document().setSelection(QRect(1, 1, 4, 4), FrameShape::Rect);
    QVERIFY(!e.actions.action(ActionId::Decolour)->isEnabled());
    QVERIFY(e.actions.action(ActionId::Invert)->isEnabled());
    e.actions.trigger(ActionId::Decolour);
    QCOMPARE(e.document().image(), before);
  }

  // Expected history: the open picture (1), the merge of the floating square (2), the turn (3). A
  // clockwise turn of 10 x 6 maps (x, y) to (5 - y, x), so the square's corner (0, 0) lands at (5,
  // 0) of the 6 x 10 result.
  void theFloatingObjectIsMergedBeforeTheTurn() {
    Editor e(ramp(10, 6));
    test::FloatingSquare square(e.document(), 4);
    e.actions.trigger(ActionId::RotateClockwise);
    QVERIFY(!square.floating);
    // The square at the top-left went to the top-right with the turn.
    QCOMPARE(e.document().size(), QSize(6, 10));
    QCOMPARE(e.document().image().pixel(5, 0), qRgb(255, 255, 255));
    QCOMPARE(e.document().history().histIdx(), 3);
  }

  // A 30° turn of 200 x 100 needs a box 200·cos30 + 100·sin30 ≈ 223.2 wide and 200·sin30 +
  // 100·cos30 ≈ 186.6 high, checked as 223 x 187. Its corners lie outside the turned picture, so
  // they take the chosen red fill. Red is stored as 255: the settings keep red in the low byte.
  void freeRotationThroughItsDialog() {
    Editor e(ramp(200, 100));
    e.document().setSelection(QRect(5, 5, 20, 20), FrameShape::Rect);
    e.colours.answer = QColor(Qt::red);
    e.withDialog<RotateFrm>(ActionId::RotateFree, [](RotateFrm& d) {
      replaceText(d.angleBox(), QStringLiteral("30"));
      QTest::mouseClick(d.swatch(), Qt::LeftButton);
      QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QCOMPARE(e.document().size(), QSize(223, 187));
    for (const QPoint corner : {QPoint(0, 0), QPoint(222, 0), QPoint(0, 186), QPoint(222, 186)})
      QCOMPARE(e.document().image().pixel(corner), qRgb(255, 0, 0));
    QVERIFY(!e.document().isSel());
    QCOMPARE(e.document().history().histIdx(), 2);
    // The changed fill is the editor's background colour from now on.
    QCOMPARE(e.w.settings.intValue(keys::RPBGColor), 255);
    QCOMPARE(e.w.settings.intValue(keys::edBackColor), 255);
  }

  // -90 typed in the dialog must equal the exact counter-clockwise turn, with no resampling. The
  // cancelled 45° run then leaves history at 2 and the fill setting unchanged.
  void rightAnglesInTheDialogAreExactTurnsAndCancelDoesNothing() {
    const QImage before = ramp(7, 3);
    Editor e(before);
    e.withDialog<RotateFrm>(ActionId::RotateFree, [](RotateFrm& d) {
      replaceText(d.angleBox(), QStringLiteral("-90"));
      QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QCOMPARE(e.document().image(), rotatedRightAngle(before, RightAngle::CounterClockwise));
    const int fill = e.w.settings.intValue(keys::RPBGColor);
    e.withDialog<RotateFrm>(ActionId::RotateFree, [](RotateFrm& d) {
      replaceText(d.angleBox(), QStringLiteral("45"));
      QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(e.document().history().histIdx(), 2);
    QCOMPARE(e.w.settings.intValue(keys::RPBGColor), fill);
  }

  // The result is 2:1 while the picture is 4:3, so width and height are taken separately once the
  // ratio box is clicked. 4 cm and 2 cm give 100 x 50, which is 25 pixels per centimetre here.
  void resizeInCentimetres() {
    Editor e(ramp(80, 60));
    e.withDialog<FrmResize>(ActionId::ResizeImage, [](FrmResize& d) {
      QTest::mouseClick(d.boxes()->ratioBox(), Qt::LeftButton);
      QTest::mouseClick(d.boxes()->centimetresOption(), Qt::LeftButton);
      replaceText(d.boxes()->widthBox(), QStringLiteral("4"));
      replaceText(d.boxes()->heightBox(), QStringLiteral("2"));
      QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QCOMPARE(e.document().size(), QSize(100, 50));
  }

  void aSmallerCanvasAsksAndNoKeepsTheDialogAndTheImage() {
    const QImage before = ramp(10, 10);
    Editor e(before);
    // Settings colours keep red in the low byte, so 0xff0000 shows as qRgb(0, 0, 255) in the
    // checks below.
    e.w.settings.setInt(keys::edBackColor, 0xff0000);  // blue
    // First answer no: the dialog must stay open and the image untouched. Second answer yes: the
    // new canvas is applied.
    e.answers = {false, true};
    e.withDialog<FrmCanvas>(ActionId::CanvasSize, [&](FrmCanvas& d) {
      replaceText(d.boxes()->widthBox(), QStringLiteral("8"));
      replaceText(d.boxes()->heightBox(), QStringLiteral("13"));
      QTest::mouseClick(d.okButton(), Qt::LeftButton);
      QVERIFY(d.isVisible());
      QCOMPARE(e.document().image(), before);
      QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QCOMPARE(e.questions.size(), 2);
    // Width 10 → 8 and height 10 → 13, so the picture's column 1 becomes column 0 and its row 0
    // becomes row 2.
    QCOMPARE(e.document().size(), QSize(8, 13));
    // Centred: 1 column cropped on the left (-1), two rows of the fill above (1.5 rounds to 2).
    QCOMPARE(e.document().image().pixel(0, 2), before.pixel(1, 0));
    QCOMPARE(e.document().image().pixel(0, 1), qRgb(0, 0, 255));
    QCOMPARE(e.document().history().histIdx(), 2);
  }

  // Closing the editor while its dialog is open must also close the dialog. QTRY_VERIFY waits
  // because the dialog may go away only after later events. withDialog's QPointer check then skips
  // the reject.
  void closingTheEditorClosesItsDialog() {
    Editor e(ramp(40, 30));
    QPointer<QDialog> open;
    e.withDialog<FrmCanvas>(ActionId::CanvasSize, [&](FrmCanvas& d) {
      open = &d;
      replaceText(d.boxes()->widthBox(), QStringLiteral("60"));
      e.controller.close();
    });
    QTRY_VERIFY(!open);
    QVERIFY(!e.controller.isOpen());
  }

  void outlineWritesItsSettingsAndDraws_data() {
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("no selection") << false;
    QTest::newRow("selection") << true;
  }
  // sideType starts at 1. Place option 2 is enabled, clicked and saved only when there is a
  // selection; without one the setting stays 1. Green is 0x00ff00 in either byte order.
  void outlineWritesItsSettingsAndDraws() {
    QFETCH(bool, withSelection);
    const QImage before = ramp(20, 20);
    Editor e(before);
    e.w.settings.setInt(keys::sideType, 1);
    if (withSelection) e.document().setSelection(QRect(5, 5, 10, 10), FrameShape::Rect);
    e.colours.answer = QColor(Qt::green);
    e.withDialog<FrmSide>(ActionId::Border, [](FrmSide& d) {
      replaceText(d.widthBox()->field(), QStringLiteral("3"));
      QTest::mouseClick(d.swatch(), Qt::LeftButton);
      if (d.placeOption(2)->isEnabled()) QTest::mouseClick(d.placeOption(2), Qt::LeftButton);
      QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QCOMPARE(e.w.settings.intValue(keys::sideWidth), 3);
    QCOMPARE(e.w.settings.intValue(keys::sideType), withSelection ? 2 : 1);
    QCOMPARE(e.w.settings.intValue(keys::edForeColor), 0x00ff00);
    const QRgb green = qRgb(0, 255, 0);
    // With the frame at x = 5, a 3-pixel outline outside it covers x 2..4. Pixel 1 and the frame's
    // own pixel 5 stay as they were. Without a selection the outline runs inside the image edge,
    // over x 0..2.
    if (withSelection) {
      // Just outside the selection, three pixels wide.
      QCOMPARE(e.document().image().pixel(4, 10), green);
      QCOMPARE(e.document().image().pixel(2, 10), green);
      QCOMPARE(e.document().image().pixel(1, 10), before.pixel(1, 10));
      QCOMPARE(e.document().image().pixel(5, 10), before.pixel(5, 10));
      QVERIFY(e.document().isSel());
    } else {
      QCOMPARE(e.document().image().pixel(2, 10), green);
      QCOMPARE(e.document().image().pixel(3, 10), before.pixel(3, 10));
    }
  }
};

QTEST_MAIN(EditorImageCommandsTest)
#include "EditorImageCommandsTest.moc"
