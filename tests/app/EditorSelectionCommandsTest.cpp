/*
 * Checks the selection commands through a fully opened editor over fake ports. Covered: frames
 * drawn with the mouse, pointer shapes over the frame, copy, cut, clear, erase and crop, paste
 * from the clipboard and from a file, select all, undo and the right-button SelectMenu. Editor
 * makes the controller window active so key shortcuts reach the commands, and turns image pixels
 * into canvas points through the view's viewport, so every drag is written in image coordinates.
 * The fake clipboard counts puts, can refuse, and can be filled "from outside". The fake messenger
 * and file dialogs record what they were asked. Shape choices follow the data rows: 0 rectangle, 1
 * rounded, 2 ellipse.
 */
#include "app/EditorController.h"
#include "app/EditorSelectionCommands.h"
#include "app/EditorWorld.h"

#include "actions/ActionRegistry.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "core/ColorChooser.h"
#include "editor/EditorDocument.h"
#include "editor/SelectionPixels.h"
#include "editor/window/BigFrm.h"
#include "editor/window/EditorStatusBar.h"
#include "editor/window/EditorView.h"
#include "editor/window/SelectMenu.h"
#include "fakes/FakeClipboard.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"
#include "support/ManualTimerSource.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using namespace pictoly;

namespace {

// Every pixel differs from its neighbours and none is white.
QImage stripes() {
  // Red 2x reaches at most 238 and green 3y at most 237, so no pixel is white. Blue switches
  // between 0 and 200 every 10 columns.
  QImage image(120, 80, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x / 10) % 2 ? 200 : 0));
  return image;
}

QImage filled(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

}  // namespace

class EditorSelectionCommandsTest : public QObject {
  Q_OBJECT

  // An editor over the fakes, opened on the stripes, with the mouse driven as Qt delivers it.
  struct Editor : test::EditorWorld {
    // The window active, as the user has it: the menus' shortcuts reach the commands.
    explicit Editor(QImage image = stripes()) {
      controller.open(image, {true, false});
      // Without an active window the menus' shortcuts, such as Ctrl+C, would not reach the
      // commands.
      QApplication::setActiveWindow(controller.window());
    }

    EditorDocument& document() { return *controller.document(); }
    EditorView* view() { return controller.view(); }
    const QImage& image() { return document().image(); }
    bool enabled(ActionId id) { return actions.action(id)->isEnabled(); }

    // The canvas point of an image pixel (the view starts at the image's top-left corner, 100%).
    QPoint at(QPoint image) { return view()->viewport().imageToCanvas(QRect(image, QSize(1, 1))).topLeft(); }
    void move(QPoint image, Qt::MouseButtons buttons) {
      // The event is built by hand so it carries `buttons` as the held state: Qt::NoButton gives a
      // hover, a held button a step of a drag.
      const QPointF point = at(image);
      QMouseEvent event(QEvent::MouseMove, point, view()->mapToGlobal(point), Qt::NoButton, buttons, Qt::NoModifier);
      QCoreApplication::sendEvent(view(), &event);
    }
    // Press, moves, release, as Qt delivers a drag.
    void drag(std::initializer_list<QPoint> path, Qt::MouseButton button = Qt::LeftButton) {
      // A path of one point is a click: press and release at the same place.
      QTest::mousePress(view(), button, {}, at(*path.begin()));
      for (auto point = path.begin() + 1; point != path.end(); ++point) move(*point, button);
      QTest::mouseRelease(view(), button, {}, at(*(path.end() - 1)));
    }
    void shape(int choice) { w.settings.setInt(keys::GSIdx, choice); }
    // A 10 x 10 red square at (5, 5): one change of the document.
    void draw() { view()->toolCanvas().commit(QRect(5, 5, 10, 10), filled(QSize(10, 10), qRgb(255, 0, 0))); }
  };

 private slots:
  // isSel is already true while the button is down, but the frame commands wait for the release.
  // Dragging from (10, 10) to (40, 30) gives a 30 x 20 frame.
  void aFrameDrawnWithTheMouseEnablesTheFrameCommandsOnRelease() {
    Editor e;
    QVERIFY(!e.enabled(ActionId::CopySelection));
    QTest::mousePress(e.view(), Qt::LeftButton, {}, e.at({10, 10}));
    e.move({40, 30}, Qt::LeftButton);
    QVERIFY(e.document().isSel());
    QVERIFY2(!e.enabled(ActionId::CopySelection), "not while the frame is drawn");
    QTest::mouseRelease(e.view(), Qt::LeftButton, {}, e.at({40, 30}));
    for (ActionId id : {ActionId::CopySelection, ActionId::CutSelection, ActionId::ClearSelection, ActionId::Crop,
                        ActionId::EraseImage})
      QVERIFY(e.enabled(id));
    QCOMPARE(e.document().frame(), QRect(10, 10, 30, 20));
  }

  void thePointerFollowsTheFrameAndItsHandles() {
    Editor e;
    QCOMPARE(e.view()->cursor().shape(), Qt::CrossCursor);
    e.drag({{10, 10}, {40, 30}});
    // With the frame at 10..40 x 10..30: points near the top-left, top edge and top-right corners,
    // the right edge, the inside and well outside.
    const struct {
      QPoint at;
      Qt::CursorShape shape;
    } cases[] = {{{11, 11}, Qt::SizeFDiagCursor}, {{25, 11}, Qt::SizeVerCursor}, {{38, 11}, Qt::SizeBDiagCursor},
                 {{38, 20}, Qt::SizeHorCursor},   {{25, 20}, Qt::SizeAllCursor}, {{80, 60}, Qt::CrossCursor}};
    for (const auto& c : cases) {
      e.move(c.at, Qt::NoButton);
      QCOMPARE(e.view()->cursor().shape(), c.shape);
    }
  }

  void copyPutsTheShapedPictureOnTheClipboard_data() {
    QTest::addColumn<int>("shapeChoice");
    QTest::addColumn<int>("back");
    QTest::newRow("ellipse on white") << 2 << 0xFFFFFF;
    QTest::newRow("ellipse on black") << 2 << 0;
    QTest::newRow("rounded on blue") << 1 << 0xFF0000;
    QTest::newRow("rectangle: plain") << 0 << 0xFFFFFF;
  }
  void copyPutsTheShapedPictureOnTheClipboard() {
    QFETCH(int, shapeChoice);
    QFETCH(int, back);
    Editor e;
    e.w.settings.setInt(keys::edBackColor, back);
    e.shape(shapeChoice);
    e.drag({{10, 10}, {40, 30}});
    // Sent as a key, so the shortcut path is tested. keyColour(back) sets what the shaped copy has
    // outside its shape for each background.
    QTest::keyClick(e.view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(e.clipboard.puts, 1);
    const SelectionFrame frame = e.document().selection();
    QCOMPARE(e.clipboard.image(), selectionpixels::copyOf(stripes(), frame, selectionpixels::keyColour(back)));
    QCOMPARE(e.image(), stripes());
    QVERIFY(e.document().isSel());
  }

  // The ellipse copy pastes as a floating picture at (0, 0). Redo and whole-image turns stay off
  // until it is merged.
  void aShapedCopyPastesBackTransparentAndMergesWhereItWasDragged() {
    Editor e;
    e.shape(2);
    e.drag({{10, 10}, {40, 30}});  // an ellipse 30 x 20
    e.trigger(ActionId::CopySelection);
    QVERIFY(e.enabled(ActionId::Paste));
    const int statesBefore = e.document().history().histIdx();
    QTest::keyClick(e.view(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(e.document().hasPendingObject());
    QCOMPARE(e.document().frame(), QRect(0, 0, 30, 20));
    QVERIFY2(!e.enabled(ActionId::Redo), "redo waits while the picture floats");
    QVERIFY(!e.enabled(ActionId::RotateClockwise));

    // Pressing inside at (5, 5) and ending at (65, 45) moves the picture by (60, 40). The image
    // itself is unchanged until the merge.
    e.drag({{5, 5}, {40, 30}, {65, 45}});  // to (60, 40)
    QCOMPARE(e.document().frame(), QRect(60, 40, 30, 20));
    QCOMPARE(e.image(), stripes());
    e.drag({{110, 5}});  // a click outside merges
    QVERIFY(!e.document().hasPendingObject());
    QCOMPARE(e.document().history().histIdx(), statesBefore + 1);

    // Inside the ellipse the merge shows the copied pixels from (10, 10). Outside it the picture
    // under (60, 40) shows through, so the shaped paste is transparent there.
    const QImage mask = frameShapeMask(QSize(30, 20), FrameShape::Ellipse);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) {
        const QRgb expected =
            mask.constScanLine(y)[x] ? stripes().pixel(10 + x, 10 + y) : stripes().pixel(60 + x, 40 + y);
        QCOMPARE(e.image().pixel(60 + x, 40 + y), expected);
      }
    }
  }

  void aRectangleCopyOrAForeignPicturePastesOpaque() {
    Editor e;
    e.drag({{10, 10}, {40, 30}});
    e.trigger(ActionId::CopySelection);
    e.trigger(ActionId::Paste);
    e.drag({{5, 5}, {65, 45}});
    // After a rectangle copy, the merged 30 x 20 block must match the source exactly, including
    // its corners.
    e.trigger(ActionId::SelectAll);  // merges first
    QCOMPARE(e.image().copy(60, 40, 30, 20), stripes().copy(10, 10, 30, 20));

    // A shaped copy comes back changed by another program (its marker gone): opaque.
    e.shape(2);
    QTest::mouseClick(e.controller.window()->findChild<QWidget*>(QStringLiteral("FlatBtn1")), Qt::LeftButton);
    QVERIFY(!e.document().isSel());
    e.drag({{10, 10}, {40, 30}});
    e.trigger(ActionId::CopySelection);
    // Changing one pixel and setting it from outside removes the marker. The paste then comes back
    // opaque: the whole rectangle, corners included, equals the foreign image.
    QImage foreign = e.clipboard.image();
    foreign.setPixel(0, 0, qRgb(1, 2, 3));
    e.clipboard.setFromOutside(foreign);
    e.trigger(ActionId::Paste);
    e.trigger(ActionId::SelectAll);
    QCOMPARE(e.image().copy(0, 0, 30, 20), foreign);
  }

  // A 200 x 50 paste on a 120 x 80 canvas grows it to the larger of each side, 200 x 80, in one
  // state. The new area takes the background green, which reads the same in either byte order.
  void aLargerPictureGrowsTheCanvasInOneStateFirst() {
    Editor e;
    e.w.settings.setInt(keys::edBackColor, 0x00FF00);
    e.clipboard.setFromOutside(filled(QSize(200, 50), qRgb(0, 0, 255)));
    const int states = e.document().history().histIdx();
    e.trigger(ActionId::Paste);
    QCOMPARE(e.document().size(), QSize(200, 80));
    QCOMPARE(e.document().history().histIdx(), states + 1);
    QCOMPARE(e.controller.window()->statusBar().pane(0), QStringLiteral("200×80×16M"));
    QCOMPARE(e.image().pixel(150, 70), qRgb(0, 255, 0));
    QCOMPARE(e.image().copy(0, 0, 120, 80), stripes());
    QCOMPARE(e.document().frame(), QRect(0, 0, 200, 50));
    e.trigger(ActionId::Undo);  // merges, then undoes the merge
    // The first undo adds the merge and takes it away again, so the count is back at states + 1.
    // The second undo removes the growth.
    QCOMPARE(e.document().history().histIdx(), states + 1);
    e.trigger(ActionId::Undo);
    QCOMPARE(e.document().size(), QSize(120, 80));
  }

  void cutClearAndEraseFillTheShapeWithTheBackground_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<bool>("frameStays");
    // Cut copies and drops the frame. Clear and erase keep it and copy nothing.
    QTest::newRow("cut Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << true << false;
    QTest::newRow("clear Del") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false << true;
    QTest::newRow("erase Ctrl+L") << int(Qt::Key_L) << int(Qt::ControlModifier) << false << true;
  }
  void cutClearAndEraseFillTheShapeWithTheBackground() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, copied);
    QFETCH(bool, frameStays);
    Editor e;
    // Red sits in the low byte of the settings colour, so 0x0000FF fills with qRgb(255, 0, 0).
    e.w.settings.setInt(keys::edBackColor, 0x0000FF);  // red
    e.shape(2);
    e.drag({{10, 10}, {40, 30}});
    QTest::keyClick(e.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.clipboard.puts, copied ? 1 : 0);
    QCOMPARE(e.document().isSel(), frameStays);
    const QImage mask = frameShapeMask(QSize(30, 20), FrameShape::Ellipse);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 120; ++x) {
        // && stops before the mask is read, so scanlines are only indexed for pixels inside the 30
        // x 20 frame.
        const bool inside = QRect(10, 10, 30, 20).contains(x, y) && mask.constScanLine(y - 10)[x - 10];
        QCOMPARE(e.image().pixel(x, y), inside ? qRgb(255, 0, 0) : stripes().pixel(x, y));
      }
    }
    QVERIFY(e.enabled(ActionId::Undo));
  }

  void aClipboardThatRefusesTheCopyIsReportedAndCutErasesNothing() {
    Editor e;
    // The refusal must give exactly one error message with this title and text, and the cut must
    // neither erase the shape nor drop the frame.
    e.clipboard.refuses = true;
    e.drag({{10, 10}, {40, 30}});
    e.trigger(ActionId::CutSelection);
    QCOMPARE(e.w.messenger.messages.size(), 1);
    QCOMPARE(e.w.messenger.messages.at(0).icon, MessageIcon::Error);
    QCOMPARE(e.w.messenger.messages.at(0).title, QStringLiteral("错误"));
    QCOMPARE(e.w.messenger.messages.at(0).text, QStringLiteral("图像复制失败！由于内存不足等原因，未能打开剪贴板。"));
    QCOMPARE(e.image(), stripes());
    QVERIFY(e.document().isSel());
  }

  void cropKeepsTheFrameWithTheBackgroundOutsideTheShape() {
    Editor e;
    e.w.settings.setInt(keys::edBackColor, 0xFFFFFF);
    e.shape(2);
    e.drag({{10, 10}, {40, 30}});
    e.trigger(ActionId::Crop);
    QCOMPARE(e.document().size(), QSize(30, 20));
    QVERIFY(!e.document().isSel());
    // Corner (0, 0) lies outside the ellipse, so it gets the white background. The status pane
    // shows the new 30 x 20 size.
    QCOMPARE(e.image(), selectionpixels::cropped(stripes(), {QRect(10, 10, 30, 20), FrameShape::Ellipse}, 0xFFFFFF));
    QCOMPARE(e.image().pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(e.controller.window()->statusBar().pane(0), QStringLiteral("30×20×16M"));
    e.trigger(ActionId::Undo);
    QCOMPARE(e.image(), stripes());
  }

  void selectAllChoosesTheSelectionToolAndTakesTheWholeImage() {
    Editor e;
    // FlatBtn7 is clicked first, and after Ctrl+A the selection tool has the mouse.
    QTest::mouseClick(e.controller.window()->findChild<QWidget*>(QStringLiteral("FlatBtn7")), Qt::LeftButton);
    QTest::keyClick(e.view(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(e.document().isSel());
    QCOMPARE(e.document().selection(), (SelectionFrame{QRect(0, 0, 120, 80), FrameShape::Rect}));
    // The selection tool has the mouse: a drag inside moves the frame.
    e.drag({{60, 40}, {70, 45}});
    // The drag moves the frame by (10, 5). The frame is cut back at the image edge: 120 - 10 = 110
    // wide, 80 - 5 = 75 high.
    QCOMPARE(e.document().frame(), QRect(10, 5, 110, 75));
  }

  void undoRemovesTheFrameTheToolShows() {
    Editor e;
    // The drawn square is one state. Undo takes away the frame made after it.
    e.draw();
    e.drag({{10, 10}, {40, 30}});
    e.trigger(ActionId::Undo);
    QVERIFY(!e.document().isSel());
    // No frame is left, so a press where it was starts a new 5 x 5 frame instead of moving the old
    // one.
    e.drag({{20, 20}, {25, 25}});  // a press where the frame was draws a new one
    QCOMPARE(e.document().frame(), QRect(20, 20, 5, 5));
  }

  void pasteFollowsTheClipboard() {
    Editor e;
    QVERIFY(!e.enabled(ActionId::Paste));
    e.clipboard.setFromOutside(filled(QSize(4, 4), qRgb(1, 2, 3)));
    QVERIFY(e.enabled(ActionId::Paste));
    // An empty QImage on the clipboard turns Paste off again.
    e.clipboard.setFromOutside(QImage());
    QVERIFY(!e.enabled(ActionId::Paste));
  }

  void theRightButtonOpensTheSelectMenu() {
    Editor e;
    e.drag({{10, 10}, {40, 30}});
    // A right-button click inside the frame opens the menu. QTRY waits because the popup may show
    // only after later events.
    e.drag({{20, 20}}, Qt::RightButton);
    SelectMenu* menu = e.controller.selectionCommands().menu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    QStringList enabled;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      texts << action->text();
      if (action->isEnabled()) enabled << action->objectName();
    }
    QCOMPARE(texts, (QStringList{"剪切(&T)　　　　　Ctrl+X", "复制(&C)　　　　　Ctrl+C", "粘贴(&P)　　　　　Ctrl+V",
                                 "清除选定内容(&L)　Del", "剪裁(&O)", "全选(&S)　　　　　Ctrl+A"}));
    // Paste is off because the clipboard is still empty at this point.
    QCOMPARE(enabled, (QStringList{"s_Cut", "s_Copy", "s_Del", "s_Crop", "s_SelAll"}));
    menu->findChild<QAction*>(QStringLiteral("s_Copy"))->trigger();
    QCOMPARE(e.clipboard.puts, 1);
    menu->hide();

    // Outside the frame: the frame goes first, the menu opens with its frame items off.
    e.drag({{100, 70}}, Qt::RightButton);
    QVERIFY(!e.document().isSel());
    QTRY_VERIFY(menu->isVisible());
    enabled.clear();
    for (QAction* action : menu->actions())
      if (!action->isSeparator() && action->isEnabled()) enabled << action->objectName();
    QCOMPARE(enabled, (QStringList{"s_Paste", "s_SelAll"}));
    menu->hide();
  }

  void aFloatingPictureIsMergedOnAToolChangeAndBeforeWholeImageCommands() {
    Editor e;
    e.clipboard.setFromOutside(filled(QSize(10, 10), qRgb(0, 0, 255)));
    e.trigger(ActionId::Paste);
    // Changing the tool merges the floating paste, so the blue square is now in the picture at
    // (0..9, 0..9).
    QTest::mouseClick(e.controller.window()->findChild<QWidget*>(QStringLiteral("FlatBtn7")), Qt::LeftButton);
    QVERIFY(!e.document().hasPendingObject());
    QCOMPARE(e.image().pixel(5, 5), qRgb(0, 0, 255));

    e.trigger(ActionId::Paste);
    // The 10 x 10 paste moves by (20, 0) to cover x 20..29, so pixel (25, 5) is blue in the
    // whole-image output.
    e.drag({{5, 5}, {25, 5}});
    e.trigger(ActionId::EditorCopyToClipboard);  // a command on the whole image merges it first
    QVERIFY(!e.document().hasPendingObject());
    QCOMPARE(e.outputs.last.pixel(25, 5), qRgb(0, 0, 255));
  }

  void pasteFromFileFloatsThePictureAndRemembersTheFolder() {
    Editor e;
    const QString folder = e.w.dir.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/blue.png");
    QVERIFY(filled(QSize(12, 8), qRgb(0, 0, 255)).save(file));
    // The answer ends with a NUL character, and the paste must still load the file.
    e.w.dialogs.answerOpen = [file](const FileDialogRequest&) { return std::optional<QString>(file + QChar(0)); };
    e.trigger(ActionId::PasteFromFile);
    QCOMPARE(e.w.dialogs.openRequests.size(), 1);
    QCOMPARE(e.w.dialogs.openRequests.at(0).title, QStringLiteral("粘贴来源"));
    QCOMPARE(e.w.dialogs.openRequests.at(0).defaultSuffix, QStringLiteral("bmp"));
    // The first open dialog starts in the screenshot folder, which must exist once the dialog has
    // been asked.
    QCOMPARE(e.w.dialogs.openRequests.at(0).folder, e.w.paths.screenshotDir);
    QVERIFY(QFileInfo(e.w.paths.screenshotDir).isDir());
    QVERIFY(e.document().hasPendingObject());
    QCOMPARE(e.document().frame(), QRect(0, 0, 12, 8));
    e.trigger(ActionId::SelectAll);
    QCOMPARE(e.image().pixel(11, 7), qRgb(0, 0, 255));
    // The 12 x 8 picture sits at (0, 0): its last pixel (11, 7) is blue and (12, 7) is still the
    // stripes.
    QCOMPARE(e.image().pixel(12, 7), stripes().pixel(12, 7));

    e.w.dialogs.answerOpen = [](const FileDialogRequest&) { return std::optional<QString>(); };
    e.trigger(ActionId::PasteFromFile);
    // The second request starts in the folder of the last picked file, with a trailing slash.
    // Cancelling leaves nothing floating.
    QCOMPARE(e.w.dialogs.openRequests.at(1).folder, folder + u'/');
    QVERIFY(!e.document().hasPendingObject());
  }

  // An icon's mask stays transparent: the picture under it shows through the floating paste and the
  // merge. A PNG's transparent parts come out over white.
  void pasteFromFileKeepsAnIconsMaskAndPutsAPngOverWhite_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showsThrough");
    QTest::newRow("icon") << QStringLiteral("half.ico") << true;
    QTest::newRow("png") << QStringLiteral("half.png") << false;
  }

  void pasteFromFileKeepsAnIconsMaskAndPutsAPngOverWhite() {
    QFETCH(QString, name);
    QFETCH(bool, showsThrough);
    Editor e;
    // 16 x 16: the left half opaque red, the right half transparent.
    QImage half(16, 16, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) half.setPixel(x, y, qRgb(255, 0, 0));
    const QString file = e.w.dir.filePath(name);
    QVERIFY(half.save(file));
    e.w.dialogs.answerOpen = [file](const FileDialogRequest&) { return std::optional<QString>(file); };
    e.trigger(ActionId::PasteFromFile);
    QVERIFY(e.document().hasPendingObject());
    e.trigger(ActionId::SelectAll);  // merges the paste
    QCOMPARE(e.image().pixel(3, 3), qRgb(255, 0, 0));
    // The right half at x = 8..15 is transparent: the icon shows the stripes under it, the PNG
    // comes out white.
    QCOMPARE(e.image().pixel(12, 3), showsThrough ? stripes().pixel(12, 3) : qRgb(255, 255, 255));
  }
};

QTEST_MAIN(EditorSelectionCommandsTest)
#include "EditorSelectionCommandsTest.moc"
