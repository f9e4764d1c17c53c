#include "editor/EditorDocument.h"
#include "editor/tools/ToolOptions.h"
#include "editor/tools/ToolRegistry.h"
#include "editor/window/EditorView.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ManualTimerSource.h"
#include "support/MemoryToolCanvas.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pictoly;

namespace {

QImage stripes(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 10) % 2 ? 255 : 0));
  return image;
}

// A rectangle drawn straight in image pixels, as the tool draws it without any view.
QImage drawnInImagePixels(const QImage& image, QPoint from, QPoint to, ToolOptions& options) {
  test::MemoryToolCanvas canvas(image);
  test::ManualTimerSource timers;
  ToolContext context{canvas, options, timers, [] { return 0.5; }};
  const std::unique_ptr<EditorTool> tool = makeTool(ToolId::Rect, context);
  tool->press(from, Qt::LeftButton);
  tool->move(to);
  tool->release(to, Qt::LeftButton);
  return canvas.image();
}

}  // namespace

class EditorViewTest : public QObject {
  Q_OBJECT

  // A document in a shown view with the rectangle tool, driven by real mouse events.
  struct World {
    explicit World(QSize imageSize, QSize viewSize) {
      settings.loadAtStartup();
      document.openPreview(stripes(imageSize));
      view.resize(viewSize);
      view.show();
      view.setTool(tool.get());
    }
    void press(QPoint at) { QTest::mousePress(&view, Qt::LeftButton, {}, at); }
    void moveWithButton(QPoint at) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QCoreApplication::sendEvent(&view, &move);
    }
    void release(QPoint at) { QTest::mouseRelease(&view, Qt::LeftButton, {}, at); }
    void ctrlWheel(int notches) {
      QWheelEvent wheel(QPointF(0, 0), view.mapToGlobal(QPointF(0, 0)), {}, QPoint(0, 120 * notches), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&view, &wheel);
    }

    QTemporaryDir dir;
    ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
    Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
    ToolOptions options{settings};
    EditorDocument document;
    EditorView view{document};
    test::ManualTimerSource timers;
    ToolContext context{view.toolCanvas(), options, timers, [] { return 0.5; }};
    std::unique_ptr<EditorTool> tool = makeTool(ToolId::Rect, context);
  };

 private slots:
  void drawingAtAZoomLandsOnTheImagePixelsUnderThePointer_data() {
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("canvasFrom");
    QTest::addColumn<QPoint>("canvasTo");
    QTest::addColumn<QPoint>("imageFrom");
    QTest::addColumn<QPoint>("imageTo");
    QTest::newRow("100%") << 0 << 100 << QPoint(10, 12) << QPoint(50, 40) << QPoint(10, 12) << QPoint(50, 40);
    QTest::newRow("150%") << 1 << 150 << QPoint(30, 15) << QPoint(90, 61) << QPoint(20, 10) << QPoint(60, 40);
    QTest::newRow("200%") << 2 << 200 << QPoint(21, 20) << QPoint(60, 41) << QPoint(10, 10) << QPoint(30, 20);
    QTest::newRow("50%") << -2 << 50 << QPoint(5, 6) << QPoint(40, 30) << QPoint(10, 12) << QPoint(80, 60);
    // A canvas pixel shows the image pixel under its centre: canvas 10.5 / 0.33 = image 31.8.
    QTest::newRow("33%") << -3 << 33 << QPoint(10, 10) << QPoint(33, 20) << QPoint(31, 31) << QPoint(101, 62);
  }

  void drawingAtAZoomLandsOnTheImagePixelsUnderThePointer() {
    QFETCH(int, notches);
    QFETCH(int, zoom);
    QFETCH(QPoint, canvasFrom);
    QFETCH(QPoint, canvasTo);
    QFETCH(QPoint, imageFrom);
    QFETCH(QPoint, imageTo);
    World w({160, 120}, {400, 300});
    // The wheel at the canvas's corner keeps the view at the image's top-left corner.
    w.ctrlWheel(notches);
    QCOMPARE(w.view.viewport().zoomPercent(), zoom);
    QCOMPARE(w.view.viewport().scroll(), QPoint(0, 0));
    w.press(canvasFrom);
    w.moveWithButton(canvasTo);
    w.release(canvasTo);
    QCOMPARE(w.document.history().histIdx(), 2);
    QCOMPARE(w.document.image(), drawnInImagePixels(stripes({160, 120}), imageFrom, imageTo, w.options));
  }

  void aStrokeHeldBeyondTheEdgeScrollsOnWhileThePointerRests() {
    World w({600, 200}, {200, 150});
    EditorViewport& viewport = w.view.viewport();
    QVERIFY(viewport.horizontalMaximum() > 300);
    w.press({50, 40});
    const int right = viewport.visibleSize().width();
    const QPoint beyond(right + 30, 60);
    w.moveWithButton(beyond);
    QCOMPARE(viewport.horizontalValue(), 30);
    // No more mouse events: the view keeps scrolling by the distance past the edge up to its end.
    QTRY_COMPARE(viewport.horizontalValue(), viewport.horizontalMaximum());
    w.release(beyond);
    const int scrolled = viewport.horizontalValue();
    // The stroke followed the view: its far corner is the image pixel under the pointer now.
    const QPoint farCorner = viewport.canvasToImage(beyond);
    QCOMPARE(farCorner.x(), beyond.x() + scrolled);
    const QImage expected = drawnInImagePixels(stripes({600, 200}), {50, 40}, farCorner, w.options);
    QCOMPARE(w.document.image(), expected);
    QVERIFY(w.document.image().pixel(560, 40) != stripes({600, 200}).pixel(560, 40));
  }

  // What the view paints is the image through the viewport's one transform, at any zoom and device
  // pixel ratio (the scaled runs of this test): each device pixel shows the image pixel under its
  // centre, and where a logical pixel's centre is that device pixel's, it is the pixel the tools get
  // for the pointer there. Centres on the border of two image pixels are left out.
  void theViewShowsTheImagePixelUnderEachPoint_data() {
    QTest::addColumn<int>("notches");
    QTest::newRow("100%") << 0;
    QTest::newRow("150%") << 1;
    QTest::newRow("200%") << 2;
    QTest::newRow("67%") << -1;
  }

  void theViewShowsTheImagePixelUnderEachPoint() {
    QFETCH(int, notches);
    World w({160, 120}, {300, 240});
    w.ctrlWheel(notches);
    w.press({12, 14});
    w.moveWithButton({70, 52});
    w.release({70, 52});
    const QImage shown = w.view.grab().toImage();
    const double ratio = shown.devicePixelRatio();
    const EditorViewport& viewport = w.view.viewport();
    const QSize seen = viewport.contentSize().boundedTo(viewport.visibleSize());
    int sampled = 0;
    int agreeingWithTheTools = 0;
    for (int y = 0; y < seen.height(); y += 3) {
      for (int x = 0; x < seen.width(); x += 3) {
        const QPoint device(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
        const QPointF exact = viewport.canvasToImage(QPointF((device.x() + 0.5) / ratio, (device.y() + 0.5) / ratio));
        const auto onBorder = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
        if (onBorder(exact.x()) || onBorder(exact.y())) continue;
        const QPoint image(int(exact.x()), int(exact.y()));
        QCOMPARE(QColor(shown.pixel(device)).name(), QColor(w.document.image().pixel(image)).name());
        ++sampled;
        agreeingWithTheTools += viewport.canvasToImage(QPoint(x, y)) == image;
      }
    }
    QVERIFY(sampled > 500);
    // At a ratio of 1 the device pixel is the logical one: the tools' pixel is always the one shown.
    if (ratio == 1.0) QCOMPARE(agreeingWithTheTools, sampled);
  }

  void releasingStopsTheScrolling() {
    World w({600, 200}, {200, 150});
    EditorViewport& viewport = w.view.viewport();
    w.press({50, 40});
    const QPoint beyond(viewport.visibleSize().width() + 5, 60);
    w.moveWithButton(beyond);
    // The view's one timer repeats the scrolling while the pointer rests; the release stops it.
    const auto* repeat = w.view.findChild<QTimer*>();
    QVERIFY(repeat && repeat->isActive());
    w.release(beyond);
    const int afterRelease = viewport.horizontalValue();
    QVERIFY(!repeat->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(viewport.horizontalValue(), afterRelease);
  }
};

QTEST_MAIN(EditorViewTest)
#include "EditorViewTest.moc"
