/*
 * Qt Test suite for the stamp thumbnail function and the StampPanel widget, driven by a StampWorld
 * with real picture files. Thumbnails are judged by the bounds of their opaque pixels inside a
 * fixed 69 x 69 square. Each panel test loads the library first, builds a StampPanel over it and
 * polls thumbnailsReady with QTRY_VERIFY before reading icons or rows. The panel's second argument
 * is the function that asks for a folder; the tests pass an empty one or a lambda that records its
 * arguments and returns a settable answer.
 */
#include "editor/stamps/StampPanel.h"
#include "editor/stamps/StampThumbnail.h"
#include "editor/stamps/StampWorld.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace pictoly;
using pictoly::test::StampWorld;

namespace {

// Where the picture's opaque pixels lie in an icon's image.
QRect opaqueBounds(const QImage& image) {
  // Starts as a null rect and grows to the tight box by uniting one-pixel rects, so a fully
  // transparent image gives a null rect.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace

class StampPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // A picture within 69 x 69 is centred unscaled: 20 x 10 lands at ((69-20)/2, (69-10)/2) = (24,
  // 29) with halves dropped. Larger pictures keep their shape: 690 x 345 becomes 69 x 34 at y 17,
  // and 100 x 300 becomes 23 x 69 at x 23. A 2000 x 3 line would scale to no height, so it keeps
  // one row at y 34.
  void thumbnailsFitTheSquareKeepingTheirShape_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("small: centred unscaled") << QSize(20, 10) << QRect(24, 29, 20, 10);
    QTest::newRow("exactly the square") << QSize(69, 69) << QRect(0, 0, 69, 69);
    QTest::newRow("wide: scaled to the width") << QSize(690, 345) << QRect(0, 17, 69, 34);
    QTest::newRow("tall: scaled to the height") << QSize(100, 300) << QRect(23, 0, 23, 69);
    QTest::newRow("a thin line keeps a pixel") << QSize(2000, 3) << QRect(0, 34, 69, 1);
  }
  void thumbnailsFitTheSquareKeepingTheirShape() {
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    QImage source(picture, QImage::Format_ARGB32);
    // Opaque red makes every drawn pixel count in opaqueBounds, and the square's unfilled rest
    // stays outside the bounds.
    source.fill(Qt::red);
    const QImage thumbnail = stampThumbnail(source);
    QCOMPARE(thumbnail.size(), QSize(69, 69));
    QCOMPARE(opaqueBounds(thumbnail), drawn);
  }

  void theListShowsTheCategoryWithTheFirstStampChosen() {
    StampWorld world;
    // Files are written out of name order so the list's a, b, c order must come from sorting.
    for (const char* name : {"b.png", "a.png", "c.bmp"})
      StampWorld::writePicture(world.category(QStringLiteral("marks")) + QLatin1String(name), QSize(30, 15));
    StampWorld::writePicture(world.category(QStringLiteral("arrows")) + QStringLiteral("up.png"));
    world.library().loadCategories();
    StampPanel panel(world.library(), {});
    panel.resize(160, 400);
    panel.show();
    // "marks" and "arrows" are listed with "marks" first, plus the custom entry, which makes
    // three.
    QCOMPARE(panel.categoryBox()->count(), 3);
    QCOMPARE(panel.categoryBox()->currentText(), QStringLiteral("marks"));
    QCOMPARE(panel.categoryBox()->toolTip(), QStringLiteral("印章类别"));
    QListWidget* list = panel.stampList();
    QCOMPARE(list->toolTip(), QStringLiteral("印章缩略图"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->item(0)->toolTip(), QStringLiteral("a.png"));
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTRY_VERIFY(panel.thumbnailsReady());
    const QImage icon = list->item(1)->icon().pixmap(QSize(69, 69)).toImage();
    // Item 1 is b.png at 30 x 15, centred at ((69-30)/2, (69-15)/2) = (19, 27) and not scaled.
    QCOMPARE(opaqueBounds(icon), QRect(19, 27, 30, 15));

    // Clicking a stamp chooses it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(world.library().chosenStamp(), world.category(QStringLiteral("marks")) + QStringLiteral("c.bmp"));

    // Another category lists its own stamps and chooses the first.
    panel.categoryBox()->setCurrentIndex(1);
    // setCurrentIndex doesn't emit activated, which Qt sends only for user interaction, so the
    // test emits it to reach the panel's handler.
    emit panel.categoryBox()->activated(1);
    QCOMPARE(world.library().categoryName(), QStringLiteral("arrows"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(world.library().chosenStamp(), world.category(QStringLiteral("arrows")) + QStringLiteral("up.png"));
    QTRY_VERIFY(panel.thumbnailsReady());
  }

  // Forty 120 x 60 pictures in a 160 x 300 panel: every item is listed at once, and because
  // thumbnails fit the fixed square the list only needs its vertical bar.
  void manyStampsListAtOnceAndOnlyTheVerticalBarShows() {
    StampWorld world;
    for (int i = 0; i < 40; ++i)
      StampWorld::writePicture(
          world.category(QStringLiteral("many")) + QStringLiteral("s%1.png").arg(i, 2, 10, QChar(u'0')),
          QSize(120, 60));
    world.library().loadCategories();
    StampPanel panel(world.library(), {});
    panel.resize(160, 300);
    panel.show();
    QCOMPARE(panel.stampList()->count(), 40);
    QTRY_VERIFY(panel.thumbnailsReady());
    QVERIFY(panel.stampList()->verticalScrollBar()->isVisible());
    QVERIFY(!panel.stampList()->horizontalScrollBar()->isVisible());
  }

  // a.png is cut to 40 bytes. The library still lists all three files, and only the panel's full
  // decode finds the fault. The panel then drops that row and moves the choice to the new first
  // row, b.png.
  void aFileWhosePictureCannotBeReadLeavesTheList() {
    StampWorld world;
    const QString folder = world.category(QStringLiteral("k"));
    for (const char* name : {"a.png", "b.png", "c.png"}) StampWorld::writePicture(folder + QLatin1String(name));
    // Its header reads, its pixels do not.
    QFile broken(folder + QStringLiteral("a.png"));
    QVERIFY(broken.open(QIODevice::ReadWrite));
    QVERIFY(broken.resize(40));
    broken.close();
    world.library().loadCategories();
    QCOMPARE(world.library().stamps().size(), 3);
    StampPanel panel(world.library(), {});
    panel.show();
    QTRY_VERIFY(panel.thumbnailsReady());
    QCOMPARE(panel.stampList()->count(), 2);
    QCOMPARE(panel.stampList()->item(0)->toolTip(), QStringLiteral("b.png"));
    QCOMPARE(world.library().chosenStamp(), folder + QStringLiteral("b.png"));
    QCOMPARE(panel.stampList()->currentRow(), 0);
  }

  void theFolderButtonAsksFromTheCustomFolderAndShowsTheChoice() {
    StampWorld world;
    const QString own = world.appDir() + QStringLiteral("own");
    StampWorld::writePicture(own + QStringLiteral("/mine.png"));
    // The program folder holds no pictures (own.png lies in own/), which is why the list starts
    // empty.
    world.library().loadCategories();  // no category: the custom folder is shown
    QStringList asked;
    std::optional<QString> answer = own;
    // The lambda captures answer by reference, so resetting it later changes what the next click
    // returns; an empty optional means the dialog was cancelled.
    StampPanel panel(world.library(), [&](const QString& text, const QString& start) {
      asked << text << start;
      return answer;
    });
    QCOMPARE(panel.folderButton()->toolTip(), QStringLiteral("选择自定义印章图像文件夹"));
    QCOMPARE(panel.stampList()->count(), 0);
    panel.folderButton()->click();
    // The dialog starts at the current custom folder, which is the program folder by default.
    QCOMPARE(asked, (QStringList{StampPanel::folderDialogText(), world.appDir()}));
    QVERIFY(StampPanel::folderDialogText().contains(u'\n'));
    QCOMPARE(world.settings.text(keys::CustomStampDir), own + u'/');
    QCOMPARE(panel.stampList()->count(), 1);
    // Cancelled: nothing changes.
    answer.reset();
    panel.folderButton()->click();
    QCOMPARE(world.settings.text(keys::CustomStampDir), own + u'/');
  }
};

QTEST_MAIN(StampPanelTest)
#include "StampPanelTest.moc"
