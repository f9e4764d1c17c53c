/*
 * Drives the mosaic and effects dialogs as a user would, with key presses, typed digits and mouse
 * clicks. It checks each dialog's value, its number box and the preview pane it shows. Every test
 * builds a Picture whose RedactionPreview the dialogs take. The pane's pixels are compared with
 * the image that same preview computes for the current setting, so the pane is held to the
 * preview's own mosaic, blur and sharpen results rather than to fixed pixels. Further tests pin
 * the size limits, the OK and Cancel results and the window flags.
 */
#include "editor/dialogs/EffectsDialog.h"
#include "editor/dialogs/MosaicDialog.h"
#include "editor/dialogs/RedactionDialogParts.h"
#include "editor/redaction/RedactionArea.h"
#include "editor/redaction/RedactionImages.h"
#include "editor/redaction/RedactionPreview.h"
#include "editor/tools/SelectionFrame.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

using namespace pictoly;

namespace {

// A picture larger than the preview box, with an elliptic selection, so that the preview is scaled.
struct Picture {
  // Members are built in declaration order, so image and selection exist before area reads them,
  // and area exists before preview is built from it.
  QImage image = test::noise(900, 500);
  SelectionFrame selection{{50, 20, 800, 460}, FrameShape::Ellipse};
  RedactionArea area = redactionArea(image.size(), &selection);
  RedactionPreview preview{image, area, RedactionPreviewPane::boxSize()};
};

template <typename T>
T* child(const QWidget& parent, const char* name) {
  // findChild searches all descendants by object name, and qFatal stops the whole run, so a
  // missing widget ends the test at once instead of handing null back to it.
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  if (!found) qFatal("no child %s", name);
  return found;
}

// The preview's pixels (the pane shows them one to one on the screen, whatever its scale factor).
QImage shown(const QWidget& dialog) {
  const RedactionPreviewPane* pane = child<RedactionPreviewPane>(dialog, "Preview");
  QImage pixels = pane->image();
  // After this check the ratio is set to 1, so the copy is compared with the preview's images as
  // plain pixels.
  if (pixels.devicePixelRatio() != pane->devicePixelRatioF()) qFatal("the preview is not shown one to one");
  pixels.setDevicePixelRatio(1.0);
  return pixels;
}

}  // namespace

class RedactionDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void theMosaicPreviewFollowsTheSliderAndTheNumberBox() {
    Picture p;
    MosaicDialog dialog(p.preview, 10, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(shown(dialog), p.preview.mosaic(10));
    QVERIFY(shown(dialog) != p.preview.original());

    auto* slider = child<QSlider>(dialog, "SldSize");
    slider->setFocus();
    // One right-arrow step moves the slider by one, from 10 to 11, and both the number box and the
    // preview must follow it.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(dialog.blockSize(), 11);
    QCOMPARE(child<QSpinBox>(dialog, "TxtSize")->text(), QStringLiteral("11"));
    QCOMPARE(shown(dialog), p.preview.mosaic(11));

    QSpinBox* box = child<QSpinBox>(dialog, "TxtSize");
    box->setFocus();
    box->selectAll();
    // "1" is below the smallest size but on the way to 16.
    QTest::keyClicks(box, QStringLiteral("16"));
    // The slider, not just the box, must reach 16, so an edit in the box has to travel on to the
    // slider and the preview.
    QCOMPARE(slider->value(), 16);
    QCOMPARE(shown(dialog), p.preview.mosaic(16));
  }

  void theMosaicSizeStaysWithinItsLimits_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("shownSize");
    QTest::newRow("remembered") << 25 << 25;
    // Given 1 the dialog shows 2, and given 500 it shows 100, so the size is held within 2 to 100
    // from the constructor on.
    QTest::newRow("too small") << 1 << 2;
    QTest::newRow("too large") << 500 << 100;
  }
  void theMosaicSizeStaysWithinItsLimits() {
    QFETCH(int, given);
    QFETCH(int, shownSize);
    Picture p;
    MosaicDialog dialog(p.preview, given, nullptr);
    QCOMPARE(dialog.blockSize(), shownSize);
    QCOMPARE(child<QSpinBox>(dialog, "TxtSize")->text(), QString::number(shownSize));
  }

  void aDigitThatWouldPassTheLargestSizeIsRefused() {
    Picture p;
    MosaicDialog dialog(p.preview, 10, nullptr);
    dialog.show();
    QSpinBox* box = child<QSpinBox>(dialog, "TxtSize");
    box->setFocus();
    box->selectAll();
    // Typing 3 and 0 gives 30. The third digit would make 300, above the largest size of 100, so
    // the box refuses it and keeps 30 rather than jumping to 100.
    QTest::keyClicks(box, QStringLiteral("300"));
    QCOMPARE(dialog.blockSize(), 30);
    QCOMPARE(box->text(), QStringLiteral("30"));
    QCOMPARE(shown(dialog), p.preview.mosaic(30));
  }

  void theEffectsPreviewFollowsTheChoiceAndItsStrength() {
    Picture p;
    EffectsDialog dialog(p.preview, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.effect(), EffectsDialog::Effect::Blur);
    QCOMPARE(dialog.strength(), EffectsDialog::kDefaultRadius);
    QCOMPARE(shown(dialog), p.preview.blurred(EffectsDialog::kDefaultRadius));
    QVERIFY(child<QSlider>(dialog, "SldRadius")->isVisible());
    QVERIFY(!child<QSlider>(dialog, "SldAmount")->isVisible());

    auto* radius = child<QSlider>(dialog, "SldRadius");
    radius->setFocus();
    // End moves the radius slider to its maximum, which the test expects to be 50.
    QTest::keyClick(radius, Qt::Key_End);
    QCOMPARE(dialog.strength(), 50);
    QCOMPARE(shown(dialog), p.preview.blurred(50));

    auto* sharpen = child<QRadioButton>(dialog, "OptSharpen");
    // Choosing sharpen resets the strength to the sharpen default and swaps which slider is
    // visible, so each effect keeps its own control.
    QTest::mouseClick(sharpen, Qt::LeftButton, {}, sharpen->rect().center());
    QCOMPARE(dialog.effect(), EffectsDialog::Effect::Sharpen);
    QCOMPARE(dialog.strength(), EffectsDialog::kDefaultAmount);
    QCOMPARE(shown(dialog), p.preview.sharpened(EffectsDialog::kDefaultAmount));
    QVERIFY(child<QSlider>(dialog, "SldAmount")->isVisible());
    QVERIFY(!child<QSlider>(dialog, "SldRadius")->isVisible());

    QSpinBox* amount = child<QSpinBox>(dialog, "TxtAmount");
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("250"));
    QCOMPARE(dialog.strength(), 250);
    QCOMPARE(shown(dialog), p.preview.sharpened(250));
  }

  void okAcceptsAndCancelRejects_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << QStringLiteral("CmdOk") << int(QDialog::Accepted);
    QTest::newRow("Cancel") << QStringLiteral("CmdCancel") << int(QDialog::Rejected);
  }
  void okAcceptsAndCancelRejects() {
    QFETCH(QString, button);
    QFETCH(int, result);
    Picture p;
    MosaicDialog mosaic(p.preview, 10, nullptr);
    EffectsDialog effects(p.preview, nullptr);
    // Both dialogs share one preview and are checked in turn. The button is found by the object
    // name from the test row, and clicking it must set the dialog's result and hide the dialog.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&mosaic, &effects}) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      auto* b = dialog->findChild<QPushButton*>(button);
      QVERIFY(b);
      QTest::mouseClick(b, Qt::LeftButton);
      QCOMPARE(dialog->result(), result);
      QVERIFY(!dialog->isVisible());
    }
  }

  void theDialogsAreModalWithoutMinimiseOrMaximise() {
    Picture p;
    MosaicDialog mosaic(p.preview, 10, nullptr);
    EffectsDialog effects(p.preview, nullptr);
    QCOMPARE(mosaic.windowTitle(), QStringLiteral("马赛克"));
    QCOMPARE(effects.windowTitle(), QStringLiteral("特效"));
    // Modality and the title-bar hints are read from the flags without showing the dialogs: close
    // must be present, and minimise and maximise must be absent.
    for (const QDialog* dialog : std::initializer_list<const QDialog*>{&mosaic, &effects}) {
      QVERIFY(dialog->isModal());
      QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
      QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
      QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    }
  }
};

// QTEST_MAIN supplies main for this Qt Test class, and the .moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(RedactionDialogsTest)
#include "RedactionDialogsTest.moc"
