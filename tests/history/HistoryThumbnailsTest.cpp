/*
 * Checks HistoryThumbnails and its use by HistoryPageList. The static read scales a picture file
 * to fit a box. An instance answers thumbnail requests from its cache; on a miss it returns a null
 * pixmap, counts one pending background read and emits ready when that read finishes. The pending
 * and started read counters let the tests prove how many reads happened. The last test drives a
 * real list view in large-icon mode to show that only rows on screen cause reads.
 */
#include "history/HistoryPageList.h"
#include "history/HistoryPageModel.h"
#include "history/HistoryRow.h"
#include "history/HistoryThumbnails.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pictoly;

namespace {

// Writes a solid picture of the given size as PNG and returns the path so it can be used inline. A
// failed write ends the whole run through qFatal, instead of letting later checks fail on a
// missing file.
QString savePicture(const QString& path, QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  if (!image.save(path, "PNG")) qFatal("cannot write %s", qPrintable(path));
  return path;
}

}  // namespace

class HistoryThumbnailsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a picture size with the thumbnail expected in a 96 by 96 box. The longer side
  // is scaled to 96 and the other keeps the ratio: 400x300 gives 96x72 and 300x600 gives 48x96. A
  // picture already inside the box is not enlarged. For 4000x10 the height would scale to 0.24
  // pixels, so the expected 96x1 shows that a side never drops below one pixel.
  void readFitsTheBoxWithoutEnlarging_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("wide") << QSize(400, 300) << QSize(96, 72);
    QTest::newRow("tall") << QSize(300, 600) << QSize(48, 96);
    QTest::newRow("small stays") << QSize(40, 30) << QSize(40, 30);
    QTest::newRow("one pixel high") << QSize(4000, 10) << QSize(96, 1);
  }
  void readFitsTheBoxWithoutEnlarging() {
    QFETCH(QSize, picture);
    QFETCH(QSize, thumbnail);
    QTemporaryDir dir;
    const QString path = savePicture(dir.filePath("a.png"), picture, Qt::red);
    const QImage image = HistoryThumbnails::read(path, QSize(96, 96));
    QCOMPARE(image.size(), thumbnail);
    // A red top-left pixel shows that the picture fills the image from its corner and is not
    // padded into the box.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
  }

  // Asked again for an unchanged file, the cache answers; a changed file is read again.
  void cachedByPathTimeAndSize() {
    QTemporaryDir dir;
    const QString path = savePicture(dir.filePath("a.png"), QSize(400, 300), Qt::red);
    HistoryThumbnails thumbnails(QSize(96, 96));
    QSignalSpy ready(&thumbnails, &HistoryThumbnails::ready);
    // The first request misses, returns a null pixmap and starts a read. The second arrives while
    // that read is still pending and must not start another.
    QVERIFY(thumbnails.thumbnail(path).isNull());
    QVERIFY(thumbnails.thumbnail(path).isNull());
    QCOMPARE(thumbnails.pendingReads(), 1);  // one read, however often it is asked for
    QVERIFY(ready.wait(10000));
    QCOMPARE(thumbnails.pendingReads(), 0);
    const QPixmap first = thumbnails.thumbnail(path);
    QCOMPARE(first.size(), QSize(96, 72));
    // An equal cacheKey shows the cache hands back the very same pixmap instead of converting the
    // image again.
    QCOMPARE(thumbnails.thumbnail(path).cacheKey(), first.cacheKey());
    QCOMPARE(thumbnails.pendingReads(), 0);

    savePicture(path, QSize(300, 600), Qt::blue);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The rewritten file gets a modification time a minute ahead, so the time kept with the cached
    // entry is sure to differ even if both writes fall within the same second.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(thumbnails.thumbnail(path).isNull());
    QVERIFY(ready.wait(10000));
    // The new 300x600 picture yields 48x96, which proves the stale 96x72 entry was replaced.
    QCOMPARE(thumbnails.thumbnail(path).size(), QSize(48, 96));
  }

  void filesThatAreNoImageAreReadOnceAndGiveNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts like a PNG but cannot be decoded.
    file.write("\x89PNG\r\n\x1a\n truncated");
    file.close();
    HistoryThumbnails thumbnails(QSize(96, 96));
    QSignalSpy ready(&thumbnails, &HistoryThumbnails::ready);
    QVERIFY(thumbnails.thumbnail(path).isNull());
    QVERIFY(ready.wait(10000));
    // The failed read is remembered: asking again returns null without starting a second read.
    QVERIFY(thumbnails.thumbnail(path).isNull());
    QCOMPARE(thumbnails.pendingReads(), 0);
    // A path that does not exist never starts a read.
    QVERIFY(thumbnails.thumbnail(dir.filePath("missing.png")).isNull());
    QCOMPARE(thumbnails.pendingReads(), 0);  // nothing to read
  }

  // The large-icon view is a gallery: the rows in view show their thumbnails, and only those rows
  // are read, however long the history is.
  void largeIconViewShowsThumbnailsOfTheVisibleRowsOnly() {
    QTemporaryDir dir;
    // Two thousand small pictures make the history far longer than the window, so reading every
    // row would show up in readsStarted.
    constexpr int kRows = 2000;
    HistoryPageModel model;
    std::vector<HistoryRow> rows;
    for (int i = 0; i < kRows; ++i) {
      const QString path = savePicture(dir.filePath(QStringLiteral("%1.png").arg(i)), QSize(160, 120), Qt::green);
      rows.push_back(makeHistoryRow(path, QDateTime::currentDateTime()));
    }
    model.appendRows(std::move(rows));
    HistoryPageList list(model);
    list.resize(500, 400);
    list.setViewType(HistoryPageList::kLargeIcons);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    auto* view = qobject_cast<QListView*>(list.currentView());
    QVERIFY(view);
    const auto decorationOf = [&](int row) { return model.data(model.index(row, 0), Qt::DecorationRole); };
    // The test waits until the first row's background read lands and its decoration becomes a
    // pixmap; 160x120 pictures give 96x72.
    QVERIFY(QTest::qWaitFor([&] { return decorationOf(0).userType() == QMetaType::QPixmap; }, 10000));
    QCOMPARE(decorationOf(0).value<QPixmap>().size(), QSize(96, 72));
    // Waiting until no read is pending makes the count of started reads final before it is
    // compared.
    QTRY_COMPARE_WITH_TIMEOUT(list.thumbnails().pendingReads(), 0, 10000);
    int inView = 0;
    // A row is in view when its visual rectangle touches the viewport, so partly visible rows
    // count too.
    for (int row = 0; row < kRows; ++row)
      if (view->visualRect(model.index(row, 0)).intersects(view->viewport()->rect())) ++inView;
    QVERIFY(inView > 0 && inView < 100);  // a few dozen thumbnails fill the window
    // Started reads may exceed the rows in view by at most twelve, which allows a few rows near
    // the edges of the viewport.
    QVERIFY2(
        list.thumbnails().readsStarted() <= inView + 12,
        qPrintable(QStringLiteral("%1 reads for %2 rows in view").arg(list.thumbnails().readsStarted()).arg(inView)));

    // Rows far below were never asked for: they are read when scrolled into view.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // Repainting at once makes the view ask for the data of the rows now shown, which starts their
    // reads. The last row must then get its thumbnail.
    view->viewport()->repaint();
    QVERIFY(QTest::qWaitFor([&] { return decorationOf(kRows - 1).userType() == QMetaType::QPixmap; }, 10000));

    // Switching to the details view must drop the thumbnail from the decoration role, even for row
    // 0, which was already read.
    list.setViewType(HistoryPageList::kDetails);
    QVERIFY2(decorationOf(0).userType() != QMetaType::QPixmap, "details keep the file-type icon");
  }
};

QTEST_MAIN(HistoryThumbnailsTest)
#include "HistoryThumbnailsTest.moc"
