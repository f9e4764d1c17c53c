/*
 * Qt Test suite for `EditorCanvas`, the widget that draws an `EditorDocument` through an
 * `EditorViewport`. `init` rebuilds a 40×30 red preview, a viewport and a 100×80 canvas before
 * each test, so every test starts with the image drawn one pixel per canvas pixel at the top-left
 * corner. Tests either grab the widget and read pixels, or record paint events to see which area a
 * commit repaints once it is mapped through the zoom.
 */
#include "editor/EditorCanvas.h"
#include "editor/EditorDocument.h"
#include "editor/EditorViewport.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

namespace {

QImage filled(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Records the areas the canvas is asked to paint.
class PaintRecorder final : public QObject {
 public:
  // One region per paint event, in arrival order.
  QList<QRegion> painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.append(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

}  // namespace

class EditorCanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    document = std::make_unique<EditorDocument>();
    document->openPreview(filled({40, 30}, qRgb(255, 0, 0)));
    viewport = std::make_unique<EditorViewport>();
    canvas = std::make_unique<EditorCanvas>(*document, *viewport);
    canvas->resize(100, 80);
  }

  void paintsTheImageOverTheBackground() {
    canvas->setGrid(false);
    QImage shot = canvas->grab().toImage();
    QCOMPARE(shot.pixel(10, 10), qRgb(255, 0, 0));
    QCOMPARE(shot.pixel(39, 29), qRgb(255, 0, 0));
    // Right of the 40-pixel-wide image, with the grid off, the canvas is flat grey.
    QCOMPARE(shot.pixel(40, 10), qRgb(160, 160, 160));
    QCOMPARE(shot.pixel(60, 50), qRgb(160, 160, 160));

    canvas->setGrid(true);
    shot = canvas->grab().toImage();
    QSet<QRgb> behind;
    // With the grid on, a row outside the image holds exactly two colours, white and light grey,
    // while the image still covers its own area.
    for (int x = 50; x < 100; ++x) behind.insert(shot.pixel(x, 50));
    QCOMPARE(behind, QSet<QRgb>({qRgb(255, 255, 255), qRgb(192, 192, 192)}));
    QCOMPARE(shot.pixel(10, 10), qRgb(255, 0, 0));
  }

  void paintsThroughTheZoomAndScroll() {
    canvas->setGrid(false);
    document->commitPixels(QRect(10, 10, 1, 1), filled({1, 1}, qRgb(0, 0, 255)));
    while (viewport->zoomPercent() < 400) viewport->zoomIn({0, 0});
    // The scroll is in canvas pixels: (6, 4) moves image pixel (10, 10) from canvas 40..43 to x
    // 34..37 and y 36..39.
    viewport->setScroll({6, 4});
    QCOMPARE(viewport->scroll(), QPoint(6, 4));
    canvas->viewChanged();
    const QImage shot = canvas->grab().toImage();
    // Image pixel (10, 10) covers canvas 40..43 at 4x, less the scroll.
    QCOMPARE(shot.pixel(34, 36), qRgb(0, 0, 255));
    QCOMPARE(shot.pixel(37, 39), qRgb(0, 0, 255));
    QCOMPARE(shot.pixel(38, 36), qRgb(255, 0, 0));
    QCOMPARE(shot.pixel(33, 36), qRgb(255, 0, 0));
    // The reverse mapping: (35 + 6) / 4 = 10 and (37 + 4) / 4 = 10.
    QCOMPARE(viewport->canvasToImage(QPoint(35, 37)), QPoint(10, 10));
  }

  void repaintsOnlyTheDamagedArea() {
    PaintRecorder recorder;
    canvas->installEventFilter(&recorder);
    canvas->show();
    // The first exposure paints everything, so the recorder is cleared only after that paint,
    // leaving just the commit's repaint to count.
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    QTRY_VERIFY(!recorder.painted.isEmpty());
    recorder.painted.clear();

    document->commitPixels(QRect(2, 3, 4, 5), filled({4, 5}, qRgb(0, 255, 0)));
    QTRY_COMPARE(recorder.painted.size(), 1);
    // At 1x the repainted region equals the committed rectangle.
    QCOMPARE(recorder.painted.at(0), QRegion(2, 3, 4, 5));

    viewport->zoomIn({0, 0});
    viewport->zoomIn({0, 0});
    recorder.painted.clear();
    document->commitPixels(QRect(2, 3, 4, 5), filled({4, 5}, qRgb(0, 0, 0)));
    QTRY_COMPARE(recorder.painted.size(), 1);
    // Two zoomIn steps double the scale here: the area (2, 3, 4, 5) becomes (4, 6, 8, 10).
    QCOMPARE(recorder.painted.at(0), QRegion(4, 6, 8, 10));
  }

  void undoBringsTheViewBackToTheCorner() {
    document->commitPixels(QRect(0, 0, 1, 1), filled({1, 1}, 0));
    viewport->zoomIn({0, 0});
    viewport->zoomIn({0, 0});
    viewport->setScroll({20, 10});
    QCOMPARE(viewport->scroll(), QPoint(20, 10));
    document->undo();
    // Undo alone brings the scroll back to the corner; the test does not touch the viewport after
    // setScroll.
    QCOMPARE(viewport->scroll(), QPoint(0, 0));
  }

  void followsANewSize() {
    document->resizePic(400, 300);
    QCOMPARE(viewport->imageSize(), QSize(400, 300));
    // A 400×300 image is wider than the 100×80 canvas, so once the viewport takes the new size it
    // shows a horizontal bar.
    QVERIFY(viewport->horizontalBarShown());
  }

 private:
  // The members are destroyed in reverse order, so the canvas, which holds the document and the
  // viewport, goes first.
  std::unique_ptr<EditorDocument> document;
  std::unique_ptr<EditorViewport> viewport;
  std::unique_ptr<EditorCanvas> canvas;
};

QTEST_MAIN(EditorCanvasTest)
#include "EditorCanvasTest.moc"
