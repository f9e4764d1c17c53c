/*
 * Drives the region selector window with synthetic mouse and key events, then checks what it
 * reports, shows and stores. Each test builds a SettingsWorld for settings and hand-advanced
 * timers, a desktop image with its box, and a RectFrm in one snap mode. Results come from the
 * accepted and abandoned signals, from named child widgets, or from grabs of the window. With a
 * FakeDesktopBackdrop the window system shows the desktop, and the fake's log records what the
 * window restores, fills and shades instead of painting. The last tests go through
 * RegionSelectorHost, which keeps one window across captures and lets it go after an idle time.
 */
#include "selector/RectFrm.h"
#include "selector/RegionSelectorHost.h"

#include "fakes/FakeDesktopBackdrop.h"
#include "selector/MagnifierPlacement.h"
#include "selector/SelectorTestWorld.h"
#include "selector/ShiftTooltip.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace pictoly;

namespace {

// The event is sent straight to the widget and handled before this returns. The held buttons
// include the button on a press but none on a release, and the global position follows the
// window's place on the screen. Unlike doubleClick below, it does not go through the window
// handle.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton,
           Qt::KeyboardModifiers modifiers = {}) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, modifiers);
  QApplication::sendEvent(w, &event);
}

void moveTo(QWidget* w, QPoint pos, Qt::KeyboardModifiers modifiers = {}) {
  mouse(w, QEvent::MouseMove, pos, Qt::NoButton, modifiers);
}

// Moves first so the window sees the position before the press, with the same modifiers on all
// three events.
void click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
  moveTo(w, pos, modifiers);
  mouse(w, QEvent::MouseButtonPress, pos, button, modifiers);
  mouse(w, QEvent::MouseButtonRelease, pos, button, modifiers);
}

// Two quick clicks as the window system reports them: the toolkit itself turns the second press into
// a double-click, so the window sees press, release, double-click, release.
void doubleClick(QWidget* w, QPoint pos) {
  moveTo(w, pos);
  QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, pos);
}

// The mouse buttons' events a window receives, in order.
class ButtonEventSpy final : public QObject {
 public:
  std::vector<QEvent::Type> types;

 protected:
  // Returns false so every event still reaches the window.
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)
      types.push_back(t);
    return false;
  }
};

// Reports a single control at (-350, 50, 100, 80) in screen pixels, left of x = 0, for points
// inside it.
class FakeLocator final : public ControlLocator {
 public:
  std::optional<ControlHit> hitAt(QPoint screenPoint) const override {
    if (m_window.rect.contains(screenPoint)) return m_window;
    return std::nullopt;
  }
  ControlHit m_window{0xabc, QRect(-350, 50, 100, 80)};
};

// Collects what the window repaints.
class PaintSpy final : public QObject {
 public:
  // Union of every paint region since the test last reset it.
  QRegion painted;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return false;
  }
};

// A region selector over 400x300 pixels on a backdrop that records what the window asks of it.
struct OnFakeBackdrop {
  SettingsWorld w;
  FakeDesktopBackdrop::Log log;
  // Members are built in declaration order, so log exists before the backdrop is made from it.
  // server is set to nullptr before frm's initializer calls backdrop(), which then points it at
  // the fake. Declared after frm, server would be reset to nullptr.
  FakeDesktopBackdrop* server = nullptr;
  RectFrm frm{w.settings, w.timers,  desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), SnapMode::Region,
              nullptr,    backdrop()};

  // Hands the fake over as a unique_ptr and keeps a plain pointer in server, so tests can make it
  // repaint.
  std::unique_ptr<DesktopBackdrop> backdrop() {
    auto made = std::make_unique<FakeDesktopBackdrop>(log);
    server = made.get();
    return made;
  }
};

}  // namespace

class RectFrmTest : public QObject {
  Q_OBJECT

 private slots:
  // The second row puts the desktop's left edge at x = -400. The result must still be in image
  // pixels counted from the image's top-left.
  void regionIsReportedInImagePixels_data() {
    QTest::addColumn<QRect>("desktopBox");
    QTest::newRow("one monitor") << QRect(0, 0, 400, 300);
    QTest::newRow("left monitor at negative x") << QRect(-400, 0, 800, 300);
  }

  void regionIsReportedInImagePixels() {
    QFETCH(QRect, desktopBox);
    SettingsWorld w;
    RectFrm frm(w.settings, w.timers, desktopImage(desktopBox.size()), desktopBox, SnapMode::Region, nullptr);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    // The first click sets the anchor; the move alone accepts nothing.
    click(&frm, QPoint(100, 100));
    moveTo(&frm, QPoint(200, 150));
    QVERIFY(accepted.isEmpty());
    click(&frm, QPoint(299, 199));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).value<SnapMode>(), SnapMode::Region);
    // Both clicked pixels are included: 299 - 100 + 1 = 200 wide and 199 - 100 + 1 = 100 high.
    // Argument 0 is the mode, 2 the rectangle, and 3 a flag that stays false for an ordinary
    // second click.
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(100, 100, 200, 100));
    QCOMPARE(accepted.at(0).at(3).toBool(), false);
  }

  void squareWithShift() {
    SettingsWorld w;
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), SnapMode::Region, nullptr);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    click(&frm, QPoint(299, 199));
    // The Shift key press comes before the click, and the click carries the Shift modifier too.
    QTest::keyPress(&frm, Qt::Key_Shift);
    click(&frm, QPoint(100, 100), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(accepted.count(), 1);
    // From the anchor (299, 199) to (100, 100) spans 200 by 100 pixels. The square takes the
    // shorter side, 100, and grows from the anchor towards the pointer, covering x 200..299 and y
    // 100..199.
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(200, 100, 100, 100));
  }

  void controlIsReportedInScreenPixels() {
    SettingsWorld w;
    FakeLocator locator;
    const QRect desktopBox(-400, 0, 800, 300);
    RectFrm frm(w.settings, w.timers, desktopImage(desktopBox.size()), desktopBox, SnapMode::Control, &locator);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    click(&frm, QPoint(60, 60));  // screen -340,60
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).value<SnapMode>(), SnapMode::Control);
    QCOMPARE(accepted.at(0).at(1).value<quintptr>(), quintptr(0xabc));
    // The control's rectangle is reported in screen pixels as the locator gave it, with its handle
    // in argument 1.
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(-350, 50, 100, 80));
  }

  void abandonsWithEscapeOrTheRightButton_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("escape");
    // Each int is cast to SnapMode in the test, and each mode is tried with Escape and with a
    // right click.
    for (int mode : {2, 3, 4}) {
      QTest::addRow("mode %d, Esc", mode) << mode << true;
      QTest::addRow("mode %d, right button", mode) << mode << false;
    }
  }

  void abandonsWithEscapeOrTheRightButton() {
    QFETCH(int, mode);
    QFETCH(bool, escape);
    SettingsWorld w;
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), static_cast<SnapMode>(mode),
                nullptr);
    QSignalSpy abandoned(&frm, &RectFrm::abandoned);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    if (escape) {
      QTest::keyClick(&frm, Qt::Key_Escape);
    } else {
      click(&frm, QPoint(50, 50), Qt::RightButton);
    }
    QCOMPARE(abandoned.count(), 1);
    QCOMPARE(accepted.count(), 0);
    // After abandoning, Return must not produce a second result.
    QTest::keyClick(&frm, Qt::Key_Return);
    QCOMPARE(abandoned.count() + accepted.count(), 1);
  }

  // Two quick clicks with the double-click option off: the first sets the anchor, the second (which
  // arrives as a double-click) accepts, with the preview as set.
  void quickSecondClickAcceptsWithoutTheOption() {
    SettingsWorld w;
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), SnapMode::Region, nullptr);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    ButtonEventSpy events;
    frm.installEventFilter(&events);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    doubleClick(&frm, QPoint(70, 80));
    const std::vector<QEvent::Type> order{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    QVERIFY(events.types == order);
    QCOMPARE(accepted.count(), 1);
    // Both presses fell on (70, 80), so the region is that single pixel and the flag stays false.
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(70, 80, 1, 1));
    QCOMPARE(accepted.at(0).at(3).toBool(), false);
  }

  void doubleClickEndsWithDirectOutput() {
    SettingsWorld w;
    w.settings.setBool(keys::DblClickRegion, true);
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), SnapMode::Region, nullptr);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    doubleClick(&frm, QPoint(70, 80));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(70, 80, 1, 1));
    // With DblClickRegion on, a double-click sets the flag in argument 3 and stores Fm1_2 as true.
    QCOMPARE(accepted.at(0).at(3).toBool(), true);
    QCOMPARE(w.settings.boolValue(keys::Fm1_2), true);
  }

  void singleAcceptingClickWaitsForTheDoubleClickTime() {
    SettingsWorld w;
    w.settings.setBool(keys::DblClickRegion, true);
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), SnapMode::FixedRegion,
                nullptr);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    QVERIFY(frm.findChild<QWidget*>(QStringLiteral("Fm1"))->isVisible());
    QCOMPARE(w.settings.boolValue(keys::Fm1_3), true);
    click(&frm, QPoint(200, 150));
    const int doubleClickMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // One millisecond short of the double-click interval nothing is accepted, because a second
    // click could still come. The last millisecond accepts.
    w.timers.advance(doubleClickMs - 1);
    QVERIFY(accepted.isEmpty());
    w.timers.advance(1);
    QCOMPARE(accepted.count(), 1);
    // The fixed frame is 25x25 centred on (200, 150): 200 - 12 = 188 and 150 - 12 = 138.
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(188, 138, 25, 25));
    QCOMPARE(accepted.at(0).at(3).toBool(), false);
  }

  // Shown when a selection begins, for its time; a later selection of the same window does not offer
  // it again once it has been shown that long.
  void shiftTooltipShowsForItsTime() {
    SettingsWorld w;
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), SnapMode::Region, nullptr);
    auto* tooltip = frm.findChild<QWidget*>(QStringLiteral("ShiftTip"));
    frm.show();
    click(&frm, QPoint(100, 100));
    QVERIFY(tooltip->isVisible());
    // The tooltip stays up for kMaxTicks ticks of kTickMs each and hides on the last millisecond.
    w.timers.advance(ShiftTooltip::kMaxTicks * ShiftTooltip::kTickMs - 1);
    QVERIFY(tooltip->isVisible());
    w.timers.advance(1);
    QVERIFY(!tooltip->isVisible());
    QTest::keyClick(&frm, Qt::Key_Escape);  // ends the selection, not the selector
    QVERIFY(frm.isVisible());
    click(&frm, QPoint(150, 150));
    // A new selection is under way, yet the tooltip that already ran its full time stays hidden.
    QVERIFY(frm.model().selecting());
    QVERIFY(!tooltip->isVisible());
  }

  void fixedSizeIsKeptWithinTheDesktop() {
    SettingsWorld w;
    w.settings.setText(keys::gw, QStringLiteral("5000"));
    w.settings.setText(keys::gh, QStringLiteral("40"));
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(400, 300)), QRect(0, 0, 400, 300), SnapMode::FixedRegion,
                nullptr);
    // A width of 5000 is cut to the desktop's 400 when the selector is built, and written back to
    // the setting.
    QCOMPARE(w.settings.text(keys::gw), QStringLiteral("400"));
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    click(&frm, QPoint(10, 290));
    // A 400x40 frame centred on (10, 290) would reach past the left and bottom edges. It is pushed
    // to x 0 and to y 260, so it ends on the desktop's last row, 299.
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(0, 260, 400, 40));
  }

  void f8StoresTheMagnifierChoice() {
    SettingsWorld w;
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(800, 600)), QRect(0, 0, 800, 600), SnapMode::Region, nullptr);
    frm.show();
    auto* panel = frm.findChild<QWidget*>(QStringLiteral("FFd"));
    QVERIFY(panel->isVisible());
    QTest::keyClick(&frm, Qt::Key_F8);
    QVERIFY(!panel->isVisible());
    // F8 hides the panel and stores 0 under DispFD; pressing it again shows the panel and stores
    // 1.
    QCOMPARE(w.settings.intValue(keys::DispFD), 0);
    QTest::keyClick(&frm, Qt::Key_F8);
    QVERIFY(panel->isVisible());
    QCOMPARE(w.settings.intValue(keys::DispFD), 1);
  }

  void magnifierFollowsThePointer() {
    SettingsWorld w;
    RectFrm frm(w.settings, w.timers, desktopImage(QSize(1000, 700)), QRect(0, 0, 1000, 700), SnapMode::Region,
                nullptr);
    frm.show();
    auto* panel = frm.findChild<QWidget*>(QStringLiteral("FFd"));
    auto* readout = frm.findChild<QLabel*>(QStringLiteral("Lbl_sb"));
    for (const QPoint& p : {QPoint(600, 400), QPoint(20, 20), QPoint(990, 690), QPoint(500, 100), QPoint(100, 600)}) {
      moveTo(&frm, p);
      // The panel must never cover the pointer. Before any click the readout shows the position
      // and a 0×0 size.
      QVERIFY2(!panel->geometry().contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
      QCOMPARE(readout->text(), QStringLiteral("X=%1,Y=%2,0×0").arg(p.x()).arg(p.y()));
    }
    moveTo(&frm, QPoint(20, 20));
    // (20, 20) is where the top-left panel would be, so the panel moves to BottomRight, placed in
    // window coordinates.
    QCOMPARE(panel->pos(), magnifierPanelPosition(MagnifierCorner::BottomRight, frm.size()));
  }

  void guideLinesInvertThePixelsBelow() {
    SettingsWorld w;
    const QImage image = desktopImage(QSize(400, 300));
    RectFrm frm(w.settings, w.timers, image, QRect(0, 0, 400, 300), SnapMode::Region, nullptr);
    frm.show();
    moveTo(&frm, QPoint(300, 250));
    const QImage shown = frm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb below = image.pixel(300, 20);
    QCOMPARE(shown.pixel(300, 20), qRgb(255 - qRed(below), 255 - qGreen(below), 255 - qBlue(below)));
    // Only column 300 is inverted; the column beside it is shown as it is.
    QCOMPARE(shown.pixel(299, 20), image.pixel(299, 20));
  }

  void pointerMovesRepaintOnlyWhatChanged() {
    SettingsWorld w;
    const QSize size(1600, 1000);
    RectFrm frm(w.settings, w.timers, desktopImage(size), QRect(QPoint(0, 0), size), SnapMode::Region, nullptr);
    PaintSpy spy;
    frm.installEventFilter(&spy);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    QTRY_VERIFY(spy.paints > 0);
    const auto area = [](const QRegion& r) {
      qint64 sum = 0;
      for (const QRect& rect : r) sum += qint64(rect.width()) * rect.height();
      return sum;
    };
    // These are the pixels of one horizontal and one vertical line across the window: 2 × (1600 +
    // 1000) = 5200.
    const qint64 lines = 2 * (size.width() + size.height());
    for (const bool selecting : {false, true}) {
      if (selecting) {
        click(&frm, QPoint(700, 500));
        moveTo(&frm, QPoint(795, 597));
      }
      // Pending paints from showing or from starting the selection are handled before the region
      // is reset, so only the next move's repaint is counted.
      QCoreApplication::processEvents();
      spy.painted = QRegion();
      moveTo(&frm, QPoint(800, 600));
      QCoreApplication::processEvents();
      QVERIFY(!spy.painted.isEmpty());
      // In either pass, moving 5 pixels may repaint at most 10400 pixels, a tiny part of the 1.6
      // million in the window.
      QVERIFY2(area(spy.painted) <= 2 * lines, qPrintable(QString::number(area(spy.painted))));
    }
  }

  // With a backdrop the window system shows the desktop: the window never paints, and every change
  // puts the desktop back where lines were before drawing the lines where they are now (over the
  // desktop as the window system shows it: no need to put it back there).
  void backdropDrawsOnlyTheLines() {
    OnFakeBackdrop world;
    FakeDesktopBackdrop::Log& log = world.log;
    FakeDesktopBackdrop* server = world.server;
    RectFrm& frm = world.frm;
    PaintSpy spy;
    frm.installEventFilter(&spy);
    // The fake fits, so the window runs on the backdrop and attaches it to its own native window.
    QVERIFY(frm.onBackdrop());
    QCOMPARE(log.attachedTo, quintptr(frm.winId()));
    frm.show();
    moveTo(&frm, QPoint(100, 100));
    // Only what the move from (100, 100) to (300, 250) draws is kept.
    log.restored.clear();
    log.fills.clear();
    moveTo(&frm, QPoint(300, 250));
    QCoreApplication::processEvents();
    QCOMPARE(spy.paints, 0);

    const QRegion restored = log.allRestored();
    QRegion inverted;
    // Fills in black are what the test takes as the inverted lines.
    for (const auto& fill : log.fills)
      if (fill.colour == qRgb(0, 0, 0)) inverted += fill.region;
    for (const QPoint& oldLine : {QPoint(100, 20), QPoint(20, 100)}) {
      QVERIFY(restored.contains(oldLine));
      QVERIFY(!inverted.contains(oldLine));
    }
    for (const QPoint& newLine : {QPoint(300, 20), QPoint(20, 250)}) {
      QVERIFY(!restored.contains(newLine));
      QVERIFY(inverted.contains(newLine));
    }
    // A point on neither line is not touched.
    QVERIFY(!restored.contains(QPoint(200, 200)));
    QVERIFY(log.flushes > 0);

    // The window system repainted a band on its own: the lines in it are drawn again, nothing else.
    log.restored.clear();
    log.fills.clear();
    server->repaint(QRect(0, 0, 400, 50));
    QCOMPARE(log.restored.size(), 1);
    // Of the two lines, only the vertical one at x = 300 crosses the 50-pixel band. Just its 1x50
    // piece is restored and filled again.
    QCOMPARE(log.restored[0], QRegion(300, 0, 1, 50));
    QVERIFY(std::any_of(log.fills.begin(), log.fills.end(),
                        [](const auto& fill) { return fill.region == QRegion(300, 0, 1, 50); }));

    // The capture takes over: the picture is let go with the window's last frame.
    QTest::keyClick(&frm, Qt::Key_Escape);
    // Escape with no selection abandons the capture, and the backdrop is released.
    QVERIFY(!log.alive);
    QVERIFY(!frm.onBackdrop());
  }

  // Painted by the window: the selection as it is, the rest at half brightness, and a frame of a
  // light and a dark line just outside it that shows on white and on black alike.
  void selectionIsFramedAndTheRestShaded() {
    SettingsWorld w;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    // The left half is white. The right half is black, with a green pixel wherever x + y is a
    // multiple of 7.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 200; x < image.width(); ++x) image.setPixel(x, y, (x + y) % 7 ? qRgb(0, 0, 0) : qRgb(90, 180, 40));
    RectFrm frm(w.settings, w.timers, image, QRect(QPoint(0, 0), image.size()), SnapMode::Region, nullptr);
    frm.show();
    click(&frm, QPoint(100, 100));
    moveTo(&frm, QPoint(299, 199));
    const QImage shown = frm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint& inside : {QPoint(100, 100), QPoint(299, 199), QPoint(150, 150), QPoint(250, 150)})
      QCOMPARE(shown.pixel(inside), image.pixel(inside));
    for (const QPoint& outside : {QPoint(10, 10), QPoint(390, 290), QPoint(150, 50), QPoint(350, 150)}) {
      const QRgb below = image.pixel(outside);
      // Outside the selection each pixel is half the one below, within rounding: twice the shown
      // value is within 2 of the desktop's.
      QVERIFY2(std::abs(2 * qRed(shown.pixel(outside)) - qRed(below)) <= 2 &&
                   std::abs(2 * qGreen(shown.pixel(outside)) - qGreen(below)) <= 2,
               qPrintable(QStringLiteral("%1,%2").arg(outside.x()).arg(outside.y())));
    }
    // The left edge runs over white, the right edge over black.
    for (const int y : {100, 150, 199}) {
      // The light line lies next to the selection, at x 99 and x 300, and the dark line one pixel
      // further out, at x 98 and x 301.
      QCOMPARE(shown.pixel(99, y), qRgb(255, 255, 255));
      QCOMPARE(shown.pixel(98, y), qRgb(0, 0, 0));
      QCOMPARE(shown.pixel(300, y), qRgb(255, 255, 255));
      QCOMPARE(shown.pixel(301, y), qRgb(0, 0, 0));
    }
    // A right click drops the selection and its shade.
    click(&frm, QPoint(299, 199), Qt::RightButton);
    const QImage cleared = frm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(cleared.pixel(10, 10), image.pixel(10, 10));
    QCOMPARE(cleared.pixel(99, 150), image.pixel(99, 150));
  }

  // On a backdrop the server shades the bands a selection loses and puts the desktop back where it
  // gains, both times only there; the frame goes on top.
  void backdropShadesOutsideTheSelection() {
    OnFakeBackdrop world;
    FakeDesktopBackdrop::Log& log = world.log;
    RectFrm& frm = world.frm;
    frm.show();
    moveTo(&frm, QPoint(100, 100));
    QVERIFY(log.shaded.isEmpty());
    log.clearDrawing();
    click(&frm, QPoint(100, 100));
    // The click makes a one-pixel selection at (100, 100), and every other pixel is shaded, from
    // corner to corner.
    QVERIFY(log.allShaded().contains(QPoint(10, 10)) && log.allShaded().contains(QPoint(399, 299)));
    QVERIFY(!log.allShaded().contains(QPoint(100, 100)));
    // The guide lines are wiped; the rest still showed the desktop as it is.
    QVERIFY(log.allRestored().contains(QPoint(100, 10)));
    QVERIFY(!log.allRestored().contains(QPoint(10, 10)));

    // Growing: the band it gained is put back and not shaded.
    log.clearDrawing();
    moveTo(&frm, QPoint(200, 150));
    // Growing to (200, 150) adds (150, 120), which is restored from the desktop. The frame is now
    // light at x = 201 and dark at x = 202, just right of the new edge at 200.
    QVERIFY(log.allRestored().contains(QPoint(150, 120)) && !log.allShaded().contains(QPoint(150, 120)));
    QVERIFY(!log.allRestored().contains(QPoint(10, 10)));
    QVERIFY(log.filledWith(qRgb(255, 255, 255)).contains(QPoint(201, 120)));
    QVERIFY(log.filledWith(qRgb(0, 0, 0)).contains(QPoint(202, 120)));

    // Shrinking: the band it lost is shaded, nothing else is touched.
    log.clearDrawing();
    moveTo(&frm, QPoint(190, 150));
    // Shrinking to x 190 gives up column 195, which is shaded. Pixels still inside, or outside all
    // along, are left alone.
    QVERIFY(log.allShaded().contains(QPoint(195, 120)));
    for (const QPoint& untouched : {QPoint(150, 120), QPoint(10, 10)})
      QVERIFY(!log.allShaded().contains(untouched) && !log.allRestored().contains(untouched));

    // The window system repainted a band from the desktop: shaded again outside, not inside.
    log.clearDrawing();
    world.server->repaint(QRect(0, 110, 400, 10));
    // The repainted band y 110..119 is shaded again left and right of the selection (x 100..190),
    // but not inside it.
    QVERIFY(log.allShaded().contains(QPoint(10, 115)) && log.allShaded().contains(QPoint(300, 115)));
    QVERIFY(!log.allShaded().contains(QPoint(150, 115)));
  }

  // The size beside the pointer while a region is selected, as a window of its own in screen pixels:
  // on the desktop box, off the pointer, out of the Shift tooltip's way.
  void sizeLabelFollowsTheSelection() {
    SettingsWorld w;
    const QRect box(-400, 100, 800, 600);
    RectFrm frm(w.settings, w.timers, desktopImage(box.size()), box, SnapMode::Region, nullptr);
    auto* label = frm.findChild<QLabel*>(QStringLiteral("SizeTip"));
    auto* tooltip = frm.findChild<QWidget*>(QStringLiteral("ShiftTip"));
    QVERIFY(label && label->isWindow());
    frm.show();
    moveTo(&frm, QPoint(300, 300));
    // There is no size label until a selection begins.
    QVERIFY(!label->isVisible());
    click(&frm, QPoint(300, 300));
    struct Step {
      QPoint pointer;
      QString text;
    };
    // The anchor is (300, 300), and each size counts both ends. For (100, 120) that gives 300 -
    // 100 + 1 = 201 and 300 - 120 + 1 = 181.
    for (const Step& step :
         {Step{QPoint(500, 400), QStringLiteral("201 × 101")}, Step{QPoint(100, 120), QStringLiteral("201 × 181")},
          Step{QPoint(799, 599), QStringLiteral("500 × 300")}, Step{QPoint(0, 0), QStringLiteral("301 × 301")},
          Step{QPoint(799, 0), QStringLiteral("500 × 301")}}) {
      moveTo(&frm, step.pointer);
      const QString at = QStringLiteral("%1,%2").arg(step.pointer.x()).arg(step.pointer.y());
      QVERIFY2(label->isVisible(), qPrintable(at));
      QCOMPARE(label->text(), step.text);
      // The label is a window of its own, so its geometry is in screen pixels: the box's top-left
      // (-400, 100) plus the window point.
      const QPoint pointerOnScreen = box.topLeft() + step.pointer;
      QVERIFY2(box.contains(label->geometry()), qPrintable(at));
      // The label stays at least 8 pixels off the pointer, yet within 150 pixels of it measured as
      // x plus y.
      QVERIFY2(!label->geometry().adjusted(-8, -8, 8, 8).contains(pointerOnScreen), qPrintable(at));
      QVERIFY2((label->geometry().center() - pointerOnScreen).manhattanLength() < 150, qPrintable(at));
      if (tooltip->isVisible()) QVERIFY2(!tooltip->geometry().intersects(label->geometry()), qPrintable(at));
    }
    click(&frm, QPoint(400, 400), Qt::RightButton);
    QVERIFY(!label->isVisible());
    frm.hide();

    RectFrm fixed(w.settings, w.timers, desktopImage(box.size()), box, SnapMode::FixedRegion, nullptr);
    fixed.show();
    moveTo(&fixed, QPoint(300, 300));
    // The fixed-region mode shows no size label.
    QVERIFY(!fixed.findChild<QLabel*>(QStringLiteral("SizeTip"))->isVisible());
  }

  void windowPaintsWhenTheBackdropDoesNotFit() {
    SettingsWorld w;
    FakeDesktopBackdrop::Log log;
    const QRect box(0, 0, 400, 300);
    RectFrm frm(w.settings, w.timers, desktopImage(box.size()), box, SnapMode::Region, nullptr,
                std::make_unique<FakeDesktopBackdrop>(log, false));
    QVERIFY(!frm.onBackdrop());
    QVERIFY(!log.alive);
    PaintSpy spy;
    frm.installEventFilter(&spy);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    QTRY_VERIFY(spy.paints > 0);
  }

  // The magnifier and the tips are windows of their own, placed in screen pixels over the desktop
  // box, above the selector and only while it is shown.
  void partsFollowTheSelectorWindow() {
    SettingsWorld w;
    w.settings.setBool(keys::DblClickRegion, true);  // the tip shows when a selection begins
    const QRect box(-400, 100, 800, 600);
    RectFrm frm(w.settings, w.timers, desktopImage(box.size()), box, SnapMode::Region, nullptr);
    auto* panel = frm.findChild<QWidget*>(QStringLiteral("FFd"));
    auto* tip = frm.findChild<QWidget*>(QStringLiteral("Fm1"));
    QVERIFY(panel->isWindow());
    QVERIFY(!panel->isVisible());
    frm.show();
    moveTo(&frm, QPoint(20, 20));
    QVERIFY(panel->isVisible());
    // The panel is its own window, so its position is the box's top-left plus its place inside the
    // selector.
    QCOMPARE(panel->pos(), box.topLeft() + magnifierPanelPosition(MagnifierCorner::BottomRight, frm.size()));
    click(&frm, QPoint(300, 300));
    QVERIFY(tip->isVisible());
    QVERIFY(box.contains(tip->geometry()));
    frm.hide();
    QVERIFY(!panel->isVisible());
    // Hiding the selector hides its separate windows too.
    QVERIFY(!tip->isVisible());
  }

  void keptWindowStartsEachCaptureAfresh() {
    SettingsWorld w;
    RegionSelectorHost host(w.settings, w.timers);
    QSignalSpy accepted(&host, &RegionSelectorHost::accepted);
    QSignalSpy abandoned(&host, &RegionSelectorHost::abandoned);
    const QRect box(0, 0, 400, 300);
    host.open(desktopImage(box.size()), box, SnapMode::Region, nullptr);
    RectFrm* first = host.window();
    click(first, QPoint(10, 10));
    QTest::keyClick(first, Qt::Key_X);  // a row lock, to be forgotten
    QTest::keyClick(first, Qt::Key_Escape);
    // The first Escape ends the selection, and the second abandons the capture.
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY2(!first->isVisible(), "gone before the result is reported");
    // The abandoned signal arrives after the window is hidden, so the test waits for it.
    QVERIFY(abandoned.wait(1000));

    host.open(desktopImage(box.size()), box, SnapMode::Region, nullptr);
    // The same window is reused, back to no selection and confined to the new box.
    QCOMPARE(host.window(), first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->model().selecting());
    QCOMPARE(first->model().confinement(), QRect(QPoint(0, 0), box.size()));
    click(first, QPoint(20, 30));
    click(first, QPoint(60, 50));
    QVERIFY(accepted.wait(1000));
    // (20, 30) to (60, 50) gives 41x21 with both ends included, so nothing of the earlier row lock
    // is left.
    QCOMPARE(accepted.at(0).at(2).toRect(), QRect(20, 30, 41, 21));

    host.open(desktopImage(QSize(500, 300)), QRect(0, 0, 500, 300), SnapMode::FixedRegion, nullptr);
    QVERIFY(host.window() != nullptr);
    // The kept window takes the third open's different box size and mode.
    QCOMPARE(host.window()->size(), QSize(500, 300));
    QCOMPARE(host.window()->model().mode(), SnapMode::FixedRegion);
  }

  void keptWindowTakesTheNewBackdrop() {
    SettingsWorld w;
    RegionSelectorHost host(w.settings, w.timers);
    std::vector<std::unique_ptr<FakeDesktopBackdrop::Log>> logs;
    // Each open asks the factory for a new backdrop. The logs are held through unique_ptr so each
    // stays at one address while the vector grows, and the fake made from it keeps writing to the
    // right log.
    host.setBackdropFactory([&logs](const QImage&) {
      logs.push_back(std::make_unique<FakeDesktopBackdrop::Log>());
      return std::make_unique<FakeDesktopBackdrop>(*logs.back());
    });
    const QRect box(0, 0, 400, 300);
    for (int capture = 0; capture < 2; ++capture) {
      QSignalSpy abandoned(&host, &RegionSelectorHost::abandoned);
      host.open(desktopImage(box.size()), box, SnapMode::Region, nullptr);
      QCOMPARE(logs.size(), size_t(capture + 1));
      QVERIFY(host.window()->onBackdrop());
      QCOMPARE(logs.back()->attachedTo, quintptr(host.window()->winId()));
      QTest::keyClick(host.window(), Qt::Key_Escape);
      QVERIFY(abandoned.wait(1000));
      // Escape abandons, and that capture's backdrop is released before the next open.
      QVERIFY(!logs.back()->alive);
    }
  }

  void unusedWindowIsLetGo() {
    SettingsWorld w;
    // The window is kept for 10 minutes after it closes.
    RegionSelectorHost host(w.settings, w.timers, std::chrono::minutes(10));
    const QRect box(0, 0, 400, 300);
    host.open(desktopImage(box.size()), box, SnapMode::Region, nullptr);
    QTest::keyClick(host.window(), Qt::Key_Escape);
    w.timers.advance(std::chrono::milliseconds(std::chrono::minutes(9)).count());
    // Used again before its time is up: the wait starts afresh when it closes.
    host.open(desktopImage(box.size()), box, SnapMode::Region, nullptr);
    // Two minutes while open makes 11 since the first close, yet the window is still there, so the
    // wait only counts while the window is closed.
    w.timers.advance(std::chrono::milliseconds(std::chrono::minutes(2)).count());
    QVERIFY(host.window() != nullptr);
    QTest::keyClick(host.window(), Qt::Key_Escape);
    w.timers.advance(std::chrono::milliseconds(std::chrono::minutes(10)).count() - 1);
    QVERIFY(host.window() != nullptr);
    w.timers.advance(1);
    // Exactly 10 minutes after the second close, the window is let go.
    QVERIFY(host.window() == nullptr);
  }
};

QTEST_MAIN(RectFrmTest)
#include "RectFrmTest.moc"
