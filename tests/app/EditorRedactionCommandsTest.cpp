/*
 * Checks the mosaic and effects commands of EditorRedactionCommands against a hand-built World: a
 * temporary config store, settings, busy gate, action registry, owner widget and document, with
 * the commands given lambdas that return the document and the owner. whenOpen polls for the modal
 * dialog of the wanted type, because trigger blocks inside the dialog's loop, and then drives it
 * by child object names through click and type. Expected images come from mosaicOf, gaussianBlurOf
 * and sharpenOf over the redactionArea, laid into the original picture with `with`.
 */
#include "app/EditorRedactionCommands.h"

#include "actions/ActionRegistry.h"
#include "core/BusyGate.h"
#include "editor/EditorDocument.h"
#include "editor/FloatingSquare.h"
#include "editor/dialogs/EffectsDialog.h"
#include "editor/dialogs/MosaicDialog.h"
#include "editor/redaction/GaussianBlur.h"
#include "editor/redaction/Mosaic.h"
#include "editor/redaction/RedactionArea.h"
#include "editor/redaction/RedactionImages.h"
#include "editor/redaction/Sharpen.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace pictoly;

namespace {

// Runs `act` on the dialog of type T once it is the modal window, from the dialog's own event loop.
template <typename T>
void whenOpen(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  // Polls every 5 ms instead of firing once, because the dialog may not be shown yet the first
  // time the timer runs. Once a visible dialog is found the timer stops and deletes itself later,
  // so act runs only once.
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start();
}

void click(QWidget& dialog, const char* name) {
  // Buttons are found by object name. Clicking their centre makes sure the press lands on the
  // button.
  auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
  QVERIFY(button);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void type(QWidget& dialog, const char* box, const QString& text) {
  // Select-all on the spin box makes the typed text replace its value.
  auto* field = dialog.findChild<QSpinBox*>(QString::fromLatin1(box));
  QVERIFY(field);
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
}

// The image with `patch` put over `area`.
QImage with(QImage image, const QRect& area, const QImage& patch) {
  // Only the area's top-left is used: the patch's own size decides how many pixels are copied.
  for (int y = 0; y < patch.height(); ++y)
    for (int x = 0; x < patch.width(); ++x) image.setPixel(area.x() + x, area.y() + y, patch.pixel(x, y));
  return image;
}

}  // namespace

class EditorRedactionCommandsTest : public QObject {
  Q_OBJECT

  struct World {
    // Members start in declaration order and each one uses those above it (directory, store,
    // context, settings, gate, actions), so reordering them breaks the set-up.
    QTemporaryDir dir;
    ConfigStore store{dir.filePath("config.ini"), dir.filePath("skins.sc")};
    SettingsContext context{dir.path() + "/", dir.path() + "/shots/", dir.path() + "/ext/"};
    Settings settings{store, context};
    BusyGate gate;
    ActionRegistry actions{settings, gate};
    QWidget owner;
    EditorDocument document;
    EditorRedactionCommands commands{
        {actions, settings, gate, [this] { return &document; }, [this] { return &owner; }}};
    const QImage picture = test::noise(200, 150);
    bool gateHeld = false;

    // Settings are loaded before any command reads them. openPreview leaves history at 1, the
    // count the cancel test expects. The owner is shown with a real size so the centring check has
    // geometry to compare.
    World() {
      settings.loadAtStartup();
      document.openPreview(picture);
      owner.resize(600, 400);
      owner.show();
    }
    int states() const { return document.history().histIdx(); }
  };

 private slots:
  void mosaicOkPixelatesTheSelectionInOneStateAndRemembersTheSize() {
    World w;
    const SelectionFrame selection{{20, 10, 90, 70}, FrameShape::Ellipse};
    w.document.setSelection(selection);
    whenOpen<MosaicDialog>([&w](MosaicDialog& dialog) {
      // Recorded inside the dialog: the gate must be closed while the dialog is open.
      w.gateHeld = !w.gate.isOpen();
      QCOMPARE(dialog.parentWidget(), &w.owner);
      // Centred on the editor.
      const QPoint offset = dialog.frameGeometry().center() - w.owner.frameGeometry().center();
      // Centres may differ by up to 4 pixels in total, which allows for rounding and frame sizes.
      QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
      QCOMPARE(dialog.blockSize(), 10);
      type(dialog, "TxtSize", QStringLiteral("16"));
      click(dialog, "CmdOk");
    });
    w.actions.trigger(ActionId::Mosaic);

    QVERIFY(w.gateHeld);
    QVERIFY(w.gate.isOpen());
    QCOMPARE(w.states(), 2);
    const RedactionArea area = redactionArea(w.picture.size(), &selection);
    QCOMPARE(w.document.image(), with(w.picture, area.rect, mosaicOf(w.picture, area, 16)));
    QCOMPARE(w.document.selection(), selection);
    // The next run, and the next editor, start at the size chosen.
    Settings again(w.store, w.context);
    again.loadAtStartup();
    QCOMPARE(again.intValue(keys::MosaicSize), 16);
  }

  void cancelChangesNothing_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("mosaic") << int(ActionId::Mosaic);
    QTest::newRow("effects") << int(ActionId::Effects);
  }
  void cancelChangesNothing() {
    QFETCH(int, command);
    World w;
    // 30 is set before the dialog opens. Cancel, even after 7 is typed, must leave both the
    // setting and the image unchanged, with history still at 1.
    w.settings.setInt(keys::MosaicSize, 30);
    whenOpen<QDialog>([command](QDialog& dialog) {
      type(dialog, command == int(ActionId::Mosaic) ? "TxtSize" : "TxtRadius", QStringLiteral("7"));
      click(dialog, "CmdCancel");
    });
    w.actions.trigger(static_cast<ActionId>(command));
    QCOMPARE(w.states(), 1);
    QCOMPARE(w.document.image(), w.picture);
    QCOMPARE(w.settings.intValue(keys::MosaicSize), 30);
    QVERIFY(w.gate.isOpen());
  }

  void effectsOkAppliesTheChosenEffectToTheWholeImageWithoutASelection_data() {
    QTest::addColumn<bool>("sharpen");
    QTest::addColumn<QString>("strength");
    QTest::newRow("blur") << false << QStringLiteral("5");
    QTest::newRow("sharpen") << true << QStringLiteral("300");
  }
  void effectsOkAppliesTheChosenEffectToTheWholeImageWithoutASelection() {
    QFETCH(bool, sharpen);
    QFETCH(QString, strength);
    World w;
    whenOpen<EffectsDialog>([&](EffectsDialog& dialog) {
      // Sharpen is chosen before typing, because its strength goes in TxtAmount; blur's goes in
      // TxtRadius.
      if (sharpen) click(dialog, "OptSharpen");
      type(dialog, sharpen ? "TxtAmount" : "TxtRadius", strength);
      click(dialog, "CmdOk");
    });
    w.actions.trigger(ActionId::Effects);
    QCOMPARE(w.states(), 2);
    // A null selection gives the whole-image area, which matches the document having no selection.
    const RedactionArea whole = redactionArea(w.picture.size(), nullptr);
    QCOMPARE(w.document.image(), sharpen ? sharpenOf(w.picture, whole, strength.toInt())
                                         : gaussianBlurOf(w.picture, whole, strength.toInt()));
  }

  void theFloatingObjectIsMergedBeforeTheDialogShowsIt() {
    World w;
    test::FloatingSquare square(w.document, 10);
    bool mergedFirst = false;
    whenOpen<MosaicDialog>([&](MosaicDialog& dialog) {
      // Read when the dialog appears: the floating square must already be merged by then.
      mergedFirst = !square.floating;
      click(dialog, "CmdOk");
    });
    w.actions.trigger(ActionId::Mosaic);
    QVERIFY(mergedFirst);
    QCOMPARE(w.states(), 3);  // the merge, then the mosaic
    // The square's block (0..9 x 0..9 at the default size 10) is pure white.
    QCOMPARE(w.document.image().pixel(5, 5), qRgb(255, 255, 255));
  }
};

QTEST_MAIN(EditorRedactionCommandsTest)
#include "EditorRedactionCommandsTest.moc"
