#include "fakes/FakeDesktopBackdrop.h"
#include "picker/FrmGetColor.h"
#include "picker/PickerPanel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace pictoly;

namespace {

// The picker covers a monitor whose top-left corner is not the screen's origin, so a mix-up of
// window and screen coordinates shows.
const QRect kArea(100, 50, 400, 300);
const QRgb kBlueish = qRgb(0, 15, 255);
const QRgb kOrange = qRgb(255, 8, 0);
const QRgb kGreen = qRgb(0, 200, 0);

QImage snapshot() {
  QImage image(kArea.size(), QImage::Format_RGB32);
  image.fill(qRgb(128, 128, 128));
  image.setPixel(50, 40, kBlueish);
  image.setPixel(51, 40, kOrange);
  image.setPixel(350, 250, kGreen);
  return image;
}

// The picker's pictures are in device pixels; the window gets events in logical ones. These run at
// every scale factor, so a test names the device pixel it points at.
qreal ratio() {
  return qApp->devicePixelRatio();
}

// Where the window's events put the pointer over device pixel `device` of the picture: the X server
// places it on whole device pixels, which are fractions of logical ones above scale 1.
QPointF over(QPoint device) {
  return QPointF(device) / ratio();
}

// The logical pixel the panel is placed from when the pointer is over `device`.
QPoint logicalOf(QPoint device) {
  return (QPointF(device) / ratio()).toPoint();
}

void move(QWidget* target, QPointF at) {
  QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The order Qt delivers a click in: press, then release.
void click(QWidget* target, QPointF at, Qt::MouseButton button) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

QString labelText(const PickerPanel* panel, const char* name) {
  return panel->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

}  // namespace

class FrmGetColorTest : public QObject {
  Q_OBJECT

  struct World {
    QList<QPoint> pointerMoves;
    std::unique_ptr<FrmGetColor> picker;

    explicit World(PaletteKind palette = PaletteKind::Cube, QImage picture = snapshot(),
                   std::unique_ptr<DesktopBackdrop> backdrop = nullptr) {
      picker = std::make_unique<FrmGetColor>(FrmGetColor::Setup{std::move(picture),
                                                                {kArea, false},
                                                                palette,
                                                                kArea.topLeft() + QPoint(10, 10),
                                                                [this](QPoint point) { pointerMoves.append(point); },
                                                                std::move(backdrop)});
      picker->setAttribute(Qt::WA_DeleteOnClose, false);
      picker->show();
      QCoreApplication::processEvents();  // the panel follows the window onto the screen
    }
    PickerPanel* panel() const { return picker->panel(); }
    // Where the panel's window is, in the picker's pixels.
    QPoint panelPlace() const { return picker->mapFromGlobal(panel()->pos()); }
  };

 private slots:
  void movingShowsThePixelUnderThePointer() {
    World world;
    move(world.picker.get(), over({50, 40}));
    QCOMPARE(world.picker->colour(), kBlueish);
    QCOMPARE(labelText(world.panel(), "Lbl_R"), QStringLiteral("R：0"));
    QCOMPARE(labelText(world.panel(), "Lbl_G"), QStringLiteral("G：15"));
    QCOMPARE(labelText(world.panel(), "Lbl_B"), QStringLiteral("B：255"));
    QCOMPARE(labelText(world.panel(), "Lbl_Hex"), QStringLiteral("000FFF"));
    QCOMPARE(world.panel()->swatch(), kBlueish);
    QCOMPARE(world.panelPlace(), logicalOf({50, 40}) + QPoint(7, 7));
    QVERIFY(world.picker->toolTip().isEmpty());
  }

  void theFloatingPanelFlipsToThePointersLeftAndAboveInTheLowerRightQuarter() {
    World world;
    move(world.picker.get(), over({350, 250}));
    QCOMPARE(world.picker->colour(), kGreen);
    const QSize panel = world.panel()->size();
    QCOMPARE(world.panelPlace(), logicalOf({350, 250}) - QPoint(7 + panel.width(), 7 + panel.height()));
  }

  void theFirstColourIsThePixelUnderThePointerAtOpening() {
    QImage picture = snapshot();
    picture.setPixel(10, 10, kOrange);
    World world(PaletteKind::Cube, picture);
    QCOMPARE(world.picker->colour(), kOrange);
    QVERIFY(world.panel()->isVisible());
  }

  void leftReleaseAsksToCopyTheHexTextAndTheButtonsDoTheirJobs() {
    World world;
    QSignalSpy copies(world.picker.get(), &FrmGetColor::copyRequested);
    QSignalSpy closed(world.picker.get(), &FrmGetColor::closed);
    move(world.picker.get(), over({50, 40}));
    click(world.picker.get(), over({50, 40}), Qt::LeftButton);
    move(world.picker.get(), over({51, 40}));
    click(world.picker.get(), over({51, 40}), Qt::LeftButton);
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.at(0).at(0).toString(), QStringLiteral("000FFF"));
    QCOMPARE(copies.at(1).at(0).toString(), QStringLiteral("FF0800"));
    QVERIFY(world.picker->isVisible());
    QCOMPARE(closed.size(), 0);

    click(world.picker.get(), over({51, 40}), Qt::RightButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!world.picker->isVisible());
  }

  void escapeCloses() {
    World world;
    QSignalSpy closed(world.picker.get(), &FrmGetColor::closed);
    QTest::keyClick(world.picker.get(), Qt::Key_Escape);
    QCOMPARE(closed.size(), 1);
  }

  void aLockedPanelStaysWhileTheValuesChange() {
    World world;
    move(world.picker.get(), over({50, 40}));
    click(world.picker.get(), over({50, 40}), Qt::MiddleButton);
    QVERIFY(world.picker->panelLocked());
    const QPoint locked = world.panelPlace();
    move(world.picker.get(), over({350, 250}));
    QCOMPARE(world.panelPlace(), locked);
    QCOMPARE(world.picker->colour(), kGreen);
    QCOMPARE(labelText(world.panel(), "Lbl_Hex"), QStringLiteral("00C800"));

    click(world.picker.get(), over({350, 250}), Qt::MiddleButton);
    QVERIFY(!world.picker->panelLocked());
    QVERIFY(world.panelPlace() != locked);
  }

  void zHidesThePanelAndTheTooltipTakesOverTheValues() {
    World world;
    move(world.picker.get(), over({50, 40}));
    QTest::keyClick(world.picker.get(), Qt::Key_Z);
    QVERIFY(world.panel()->isHidden());
    QCOMPARE(world.picker->toolTip(), QStringLiteral("Hex:000FFF\u3000(R:0 G:15 B:255)"));
    move(world.picker.get(), over({51, 40}));
    QCOMPARE(world.picker->toolTip(), QStringLiteral("Hex:FF0800\u3000(R:255 G:8 B:0)"));

    // The middle button locks only a shown panel.
    click(world.picker.get(), over({51, 40}), Qt::MiddleButton);
    QVERIFY(!world.picker->panelLocked());

    QTest::keyClick(world.picker.get(), Qt::Key_Z);
    QVERIFY(world.panel()->isVisible());
    QVERIFY(world.picker->toolTip().isEmpty());
    QCOMPARE(world.panelPlace(), logicalOf({51, 40}) + QPoint(7, 7));  // it follows the pointer again at once
  }

  void arrowKeysMoveThePointerByOnePixel() {
    World world;
    move(world.picker.get(), over({50, 40}));
    QTest::keyClick(world.picker.get(), Qt::Key_Right);
    QCOMPARE(world.picker->colour(), kOrange);
    QCOMPARE(world.pointerMoves, QList<QPoint>{kArea.topLeft() + QPoint(51, 40)});
    QTest::keyClick(world.picker.get(), Qt::Key_Left);
    QCOMPARE(world.picker->colour(), kBlueish);
    QTest::keyClick(world.picker.get(), Qt::Key_Down);
    QTest::keyClick(world.picker.get(), Qt::Key_Up);
    QCOMPARE(world.pointerMoves.last(), kArea.topLeft() + QPoint(50, 40));
    QCOMPARE(world.pointerMoves.size(), 4);
  }

  void arrowKeysStopAtTheEdge() {
    World world;
    move(world.picker.get(), over({0, 0}));
    QTest::keyClick(world.picker.get(), Qt::Key_Left);
    QTest::keyClick(world.picker.get(), Qt::Key_Up);
    QCOMPARE(world.pointerMoves.last(), kArea.topLeft());
  }

  void thePalettePicksExceptOnItsGridLines() {
    World world(PaletteKind::GreyRamp);
    click(world.picker.get(), over({50, 40}), Qt::MiddleButton);  // lock, so the pointer can reach the panel
    QWidget* palette = world.panel()->paletteView();
    QSignalSpy copies(world.picker.get(), &FrmGetColor::copyRequested);

    move(palette, {15, 5});  // second cell of the ramp
    const QRgb second = world.picker->colour();
    QCOMPARE(qRed(second), qGreen(second));
    QVERIFY(qRed(second) > 0);
    move(palette, {20, 5});  // a grid line: the colour stays
    QCOMPARE(world.picker->colour(), second);
    move(palette, {5, 10});
    QCOMPARE(world.picker->colour(), second);
    move(palette, {5, 5});
    QCOMPARE(world.picker->colour(), qRgb(0, 0, 0));
    QCOMPARE(labelText(world.panel(), "Lbl_Hex"), QStringLiteral("000000"));

    click(palette, {5, 5}, Qt::LeftButton);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.at(0).at(0).toString(), QStringLiteral("000000"));
  }

  void thePaletteMenuShowsAndReportsTheChoice() {
    World world(PaletteKind::MacSystem);
    QSignalSpy chosen(world.picker.get(), &FrmGetColor::paletteChosen);
    const QList<QAction*> entries = world.panel()->paletteMenu()->actions();
    QCOMPARE(entries.size(), 5);
    QCOMPARE(entries.at(3)->text(), QStringLiteral("Mac 系统色"));
    QVERIFY(entries.at(3)->isChecked());

    entries.at(4)->trigger();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 4);
    QCOMPARE(world.panel()->palette(), PaletteKind::GreyRamp);
    QVERIFY(entries.at(4)->isChecked());
    QVERIFY(!entries.at(3)->isChecked());
  }

  void aFailedGrabLeavesABlankPictureThatStillWorks() {
    World world(PaletteKind::Cube, QImage());
    move(world.picker.get(), over({50, 40}));
    QCOMPARE(world.picker->colour(), qRgb(0, 0, 0));
    QCOMPARE(labelText(world.panel(), "Lbl_Hex"), QStringLiteral("000000"));
  }

  void theWindowShowsTheSnapshotDevicePixelForDevicePixel() {
    World world;
    QTest::keyClick(world.picker.get(), Qt::Key_Z);  // the panel out of the way
    const QImage shown = world.picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = snapshot();
    QVERIFY(shown.width() >= expected.width() - 1 && shown.height() >= expected.height() - 1);
    for (const QPoint at : {QPoint(50, 40), QPoint(51, 40), QPoint(350, 250), QPoint(49, 40), QPoint(50, 41)})
      QCOMPARE(shown.pixel(at), expected.pixel(at));
  }

  // The panel is a window of its own: the buttons released over it (and not used by its controls)
  // must still do the picker's jobs.
  void releasesOverThePanelDoThePickersJobs() {
    World world;
    move(world.picker.get(), over({50, 40}));
    QSignalSpy copies(world.picker.get(), &FrmGetColor::copyRequested);
    QSignalSpy closed(world.picker.get(), &FrmGetColor::closed);
    const QPoint onPanel(3, 3);  // its frame, away from the palette and the menu button

    click(world.panel(), onPanel, Qt::LeftButton);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.at(0).at(0).toString(), QStringLiteral("000FFF"));
    click(world.panel(), onPanel, Qt::MiddleButton);
    QVERIFY(world.picker->panelLocked());
    click(world.panel(), onPanel, Qt::RightButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!world.picker->isVisible());
    QVERIFY(!world.panel()->isVisible());  // it leaves the screen with the picker
  }

  void thePanelIsAWindowAboveThePickerThatTakesNoFocus() {
    World world;
    QVERIFY(world.panel()->isWindow());
    QVERIFY(world.panel()->isVisible());
    QVERIFY(world.panel()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QTest::keyClick(world.picker.get(), Qt::Key_Z);
    QVERIFY(world.panel()->isHidden());
    world.picker->hide();
    world.picker->show();
    QCoreApplication::processEvents();
    QVERIFY(world.panel()->isHidden());  // Z's choice holds when the picker shows again
  }

  // On a backdrop the window system shows the snapshot: the window must never paint it (a
  // desktop-sized buffer); without one (none given, not attachable, a failed grab) it paints.
  void theSnapshotIsTheBackdropWhenTheWindowSystemHoldsIt() {
    struct Case {
      const char* name;
      bool given;
      bool attachable;
      bool grabbed;
      bool onBackdrop;
    };
    for (const Case& c :
         {Case{"held", true, true, true, true}, Case{"none", false, true, true, false},
          Case{"not attachable", true, false, true, false}, Case{"failed grab", true, true, false, false}}) {
      FakeDesktopBackdrop::Log log;
      World world(PaletteKind::Cube, c.grabbed ? snapshot() : QImage(),
                  c.given ? std::make_unique<FakeDesktopBackdrop>(log, c.attachable) : nullptr);
      QVERIFY2(world.picker->onBackdrop() == c.onBackdrop, c.name);
      QVERIFY2(world.picker->updatesEnabled() == !c.onBackdrop, c.name);
      QVERIFY2((log.attachedTo == world.picker->internalWinId()) == c.onBackdrop, c.name);
      if (c.given) QVERIFY2(log.alive == c.onBackdrop, c.name);  // an unused backdrop is let go at once
      QVERIFY2(world.panel()->isVisible() && world.panel()->updatesEnabled(), c.name);
      move(world.picker.get(), over({50, 40}));
      QVERIFY2(world.picker->colour() == (c.grabbed ? kBlueish : qRgb(0, 0, 0)), c.name);
    }
  }

  void theHelpLinesFitThePanel() {
    World world;
    for (int line = 0; line < 4; ++line) {
      auto* help = world.panel()->findChild<QLabel*>(QStringLiteral("Lbl_Help%1").arg(line));
      QVERIFY(help->sizeHint().width() <= help->width());
      QVERIFY(world.panel()->rect().contains(help->geometry()));
    }
    QCOMPARE(labelText(world.panel(), "Lbl_Help0"), QStringLiteral("鼠标左键：取色并将色值复制到剪贴板"));
  }
};

QTEST_MAIN(FrmGetColorTest)
#include "FrmGetColorTest.moc"
