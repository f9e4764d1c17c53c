// The region selector at a scale factor: run at QT_SCALE_FACTOR 1, 1.5 and 2. The window is laid out
// and receives the pointer in logical pixels; what it selects, shows and places is in device pixels,
// like the frozen desktop.
#include "selector/RectFrm.h"

#include "selector/MagnifierPlacement.h"
#include "selector/SelectorTestWorld.h"
#include "support/DeviceScreen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

namespace {

// Positions are in device pixels. The held buttons are the pressed one on a press, and none on
// moves and releases.
void mouse(QWidget* w, QEvent::Type type, QPoint device, Qt::MouseButton button = Qt::NoButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  sendPointer(w->windowHandle(), type, device, held, button);
}

// Moves there first so the window has the pointer at that point before the press.
void click(QWidget* w, QPoint device) {
  mouse(w, QEvent::MouseMove, device);
  mouse(w, QEvent::MouseButtonPress, device, Qt::LeftButton);
  mouse(w, QEvent::MouseButtonRelease, device, Qt::LeftButton);
}

// Within a device pixel: at fractional factors not every device position has a logical one.
bool near(QPoint a, QPoint b) {
  return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

// Reports one control, the rectangle (301, 211, 181, 97), for any screen point inside it and none
// elsewhere.
class FixedLocator final : public ControlLocator {
 public:
  std::optional<ControlHit> hitAt(QPoint screenPoint) const override {
    if (m_window.rect.contains(screenPoint)) return m_window;
    return std::nullopt;
  }
  ControlHit m_window{0x51, QRect(301, 211, 181, 97)};
};

}  // namespace

class RectFrmScaledTest : public QObject {
  Q_OBJECT

 private slots:
  // Logs the ratio so each run's output shows which scale factor it used.
  void initTestCase() { qInfo("device pixels per logical pixel: %g", qApp->devicePixelRatio()); }

  void windowCoversTheDesktopBoxInDevicePixels() {
    SettingsWorld w;
    const QRect box = deviceScreen();
    RectFrm frm(w.settings, w.timers, desktopImage(box.size()), box, SnapMode::Region, nullptr);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // frm.size() is in logical pixels; converted to device pixels it must equal the desktop box.
    QCOMPARE(DevicePixels::ofApplication().toDevice(frm.size()), box.size());
  }

  // Each row gives a mode, the device-pixel points clicked and the rectangle accepted. In the
  // region row, (121, 101) to (300, 250) gives 180x150 with both clicked pixels included. In the
  // fixed region row, the 25 by 25 size set below is centred on (401, 301), so it starts 12 pixels
  // before it at (389, 289). In the control row, a click inside the locator's rectangle accepts
  // that rectangle unchanged.
  void selectionsAreInDevicePixels_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("region") << 2 << QList<QPoint>{{121, 101}, {300, 250}} << QRect(121, 101, 180, 150);
    QTest::newRow("fixed region") << 3 << QList<QPoint>{{401, 301}} << QRect(389, 289, 25, 25);
    QTest::newRow("control") << 4 << QList<QPoint>{{303, 213}} << QRect(301, 211, 181, 97);
  }

  void selectionsAreInDevicePixels() {
    QFETCH(int, mode);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QRect, rect);
    SettingsWorld w;
    w.settings.setText(keys::gw, QStringLiteral("25"));
    w.settings.setText(keys::gh, QStringLiteral("25"));
    FixedLocator locator;
    const QRect box = deviceScreen();
    RectFrm frm(w.settings, w.timers, desktopImage(box.size()), box, static_cast<SnapMode>(mode), &locator);
    QSignalSpy accepted(&frm, &RectFrm::accepted);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    for (const QPoint& p : clicks) click(&frm, p);
    QCOMPARE(accepted.count(), 1);
    // Argument 2 of accepted is the selected rectangle, compared in device pixels.
    QCOMPARE(accepted.at(0).at(2).toRect(), rect);
  }

  // The frozen desktop shows pixel for pixel, with the guide lines through the pointer's pixel.
  void desktopShowsPixelForPixel() {
    SettingsWorld w;
    const QRect box = deviceScreen();
    const QImage desktop = desktopImage(box.size());
    RectFrm frm(w.settings, w.timers, desktop, box, SnapMode::Region, nullptr);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    const QPoint pointer(301, 201);
    mouse(&frm, QEvent::MouseMove, pointer);
    const QImage shown = frm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab is in device pixels, exactly as large as the box.
    QCOMPARE(shown.size(), box.size());
    const auto inverted = [](QRgb c) { return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)); };
    // Columns 300 and 302 beside the vertical guide line are untouched, so each line is one device
    // pixel wide even at 1.5.
    for (const QPoint& p : {QPoint(10, 20), QPoint(300, 20), QPoint(302, 20), QPoint(700, 500)})
      QCOMPARE(shown.pixel(p), desktop.pixel(p));
    for (const QPoint& p : {QPoint(301, 20), QPoint(20, 201)}) QCOMPARE(shown.pixel(p), inverted(desktop.pixel(p)));
  }

  // The magnifier keeps its corner in device pixels: the bottom-right one ends at the desktop's corner.
  void magnifierSitsInTheDesktopsCorner() {
    SettingsWorld w;
    const QRect box = deviceScreen();
    RectFrm frm(w.settings, w.timers, desktopImage(box.size()), box, SnapMode::Region, nullptr);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // (20, 20) lies where the top-left panel would be, so the panel goes to BottomRight.
    mouse(&frm, QEvent::MouseMove, QPoint(20, 20));
    auto* panel = frm.findChild<QWidget*>(QStringLiteral("FFd"));
    QVERIFY(panel->isVisible());
    const DevicePixels scale = DevicePixels::ofApplication();
    // The panel's position and size are converted to device pixels, where magnifierPanelPosition
    // works.
    const QRect shownAt(scale.toDeviceGlobal(panel->pos()), scale.toDevice(panel->size()));
    QVERIFY(near(shownAt.topLeft(), magnifierPanelPosition(MagnifierCorner::BottomRight, box.size(), shownAt.size())));
    // The panel's last pixel meets the desktop's last pixel, within the one-pixel rounding allowed
    // by near.
    QVERIFY(near(shownAt.bottomRight(), box.bottomRight()));
  }
};

QTEST_MAIN(RectFrmScaledTest)
#include "RectFrmScaledTest.moc"
