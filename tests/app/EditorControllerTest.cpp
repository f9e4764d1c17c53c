/*
 * Drives EditorController through EditorWorld's fakes. Each test opens a capture or a picture
 * file, acts through the window's tool buttons, actions, keys and mouse events, and checks the
 * document, its history, the outputs, the settings and the main window's restore. Return finishes
 * by the output setting, and Escape or close ends the edit. Closing a capture records it by the
 * history rule, restores the main window to the state passed to open, and stores the geometry used
 * by the next open. A floating stamp is merged before a tool change, a whole-image command or
 * another stamp choice.
 */
#include "app/EditorController.h"
#include "app/EditorWorld.h"

#include "actions/ActionRegistry.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "core/ColorChooser.h"
#include "core/Messenger.h"
#include "editor/EditorDocument.h"
#include "editor/window/BigFrm.h"
#include "editor/window/EditorStatusBar.h"
#include "editor/window/EditorView.h"
#include "fakes/FakeClipboard.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"
#include "support/ManualTimerSource.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace pictoly;

namespace {

// Each pixel has its own red and green pair (x × 2, y × 3), and blue alternates in 10-pixel bands,
// so crops, scales and drawings all show up in pixel comparisons.
QImage stripes() {
  QImage image(120, 80, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x / 10) % 2 ? 255 : 0));
  return image;
}

}  // namespace

class EditorControllerTest : public QObject {
  Q_OBJECT

  struct Editor : test::EditorWorld {
    // Visible and not minimised: the state that closing should restore.
    const MainWindowState before{true, false};

    // With confirmation off, a file finish does not stop at a name prompt.
    Editor() { w.settings.setBool(keys::IsConfirmFileName, false); }
    // A 10 x 10 red square drawn at (5, 5): one change of the document.
    void draw() {
      QImage patch(10, 10, QImage::Format_RGB32);
      patch.fill(Qt::red);
      // Committing through the tool canvas makes one undoable change, which enables Undo.
      controller.view()->toolCanvas().commit(QRect(5, 5, 10, 10), patch);
    }
    // Closing can finish after the triggering event returns, so QTRY polls for it.
    void waitClosed() { QTRY_VERIFY(!controller.isOpen()); }
  };

 private slots:
  void aCaptureOpensInThePreview() {
    Editor e;
    e.controller.open(stripes(), e.before);
    QVERIFY(e.controller.isOpen());
    QVERIFY(e.controller.window()->isVisible());
    QVERIFY(e.controller.window()->windowTitle().startsWith(QStringLiteral("捕捉预览 - ")));
    QCOMPARE(e.controller.document()->image(), stripes());
    // The status pane shows width, height and colour label for the 120 × 80 capture.
    QCOMPARE(e.controller.window()->statusBar().pane(0), QStringLiteral("120×80×16M"));
    // A fresh capture has only one state, so there is nothing to undo or redo.
    QVERIFY(!e.actions.action(ActionId::Undo)->isEnabled());
    QVERIFY(!e.actions.action(ActionId::Redo)->isEnabled());
  }

  void finishDeliversByTheOutputSetting_data() {
    QTest::addColumn<int>("outMode");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("closes");
    QTest::newRow("file") << 0 << QStringList{"file"} << true;
    QTest::newRow("clipboard") << 1 << QStringList{"clipboard"} << true;
    QTest::newRow("paint") << 2 << QStringList{"paint"} << true;
    // Out modes 0 to 2 deliver to file, clipboard and paint and close the editor; 3 and 4 deliver
    // nothing and keep it open.
    QTest::newRow("mail: nothing, the editor stays") << 3 << QStringList{} << false;
    QTest::newRow("printer: not yet, the editor stays") << 4 << QStringList{} << false;
  }
  void finishDeliversByTheOutputSetting() {
    QFETCH(int, outMode);
    QFETCH(QStringList, calls);
    QFETCH(bool, closes);
    Editor e;
    e.w.settings.setInt(keys::OutMode, outMode);
    e.controller.open(stripes(), e.before);
    e.draw();
    QTest::keyClick(e.controller.view(), Qt::Key_Return);
    QCOMPARE(e.outputs.calls, calls);
    if (!closes) {
      QVERIFY(e.controller.isOpen());
      return;
    }
    e.waitClosed();
    // The expected delivery is the stripes with draw()'s red square covering pixels (5, 5) to (14,
    // 14).
    QImage drawn = stripes();
    for (int y = 5; y < 15; ++y)
      for (int x = 5; x < 15; ++x) drawn.setPixel(x, y, qRgb(255, 0, 0));
    QCOMPARE(e.outputs.last, drawn);
    // The main window gets back the state it had before the capture.
    QCOMPARE(e.host.restores, 1);
    QVERIFY(e.host.state.visible);
  }

  void aFloatingStampIsMergedOnAToolChangeAndBeforeAWholeImageCommand() {
    Editor e;
    // One built-in category holding one 20 x 10 blue stamp.
    const QString folder = e.w.appDir + QStringLiteral("Stamps/k/");
    QVERIFY(QDir().mkpath(folder));
    QImage stamp(20, 10, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    QVERIFY(stamp.save(folder + QStringLiteral("s.png")));
    e.controller.open(stripes(), e.before);
    const auto tool = [&e](int index) {
      e.controller.window()->findChild<QToolButton*>(QStringLiteral("FlatBtn%1").arg(index))->click();
    };
    const auto press = [&e](QPoint at) {
      QTest::mousePress(e.controller.view(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(e.controller.view(), Qt::LeftButton, {}, at);
    };
    const QRgb blue = qRgb(0, 0, 255);
    // Button 14 is the stamp tool; picking button 1 afterwards is the tool change that merges.
    tool(14);
    press({40, 30});
    EditorDocument& document = *e.controller.document();
    QVERIFY(document.hasPendingObject());
    // The 20 × 10 stamp is centred on the press: (40 - 10, 30 - 5) puts the frame at (30, 25).
    QCOMPARE(document.frame(), QRect(30, 25, 20, 10));
    // Over it the pointer is the four-way one, over a handle the sizing one, beside it the stamp's own.
    QTest::mouseMove(e.controller.view(), {35, 28});
    QTRY_COMPARE(e.controller.view()->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(e.controller.view(), {40, 32});  // the bottom edge's handle
    QTRY_COMPARE(e.controller.view()->cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(e.controller.view(), {100, 70});
    QTRY_COMPARE(e.controller.view()->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!e.actions.action(ActionId::Redo)->isEnabled());
    // Until it is merged the stamp floats, so the image under it still holds the stripes and no
    // new state exists.
    QCOMPARE(document.image().pixel(40, 30), stripes().pixel(40, 30));
    // Another tool: merged, one state.
    tool(1);
    QVERIFY(!document.hasPendingObject());
    QVERIFY(!document.isSel());
    QCOMPARE(document.image().pixel(40, 30), blue);
    // histIdx 2 means the opened capture plus the merged stamp.
    QCOMPARE(document.history().histIdx(), 2);
    // A whole-image command sees the floating stamp merged.
    tool(14);
    press({90, 60});
    QVERIFY(document.hasPendingObject());
    // A whole-image command merges the floating stamp first, so the clipboard copy has blue at
    // (90, 60) and the history gains state 3.
    e.trigger(ActionId::EditorCopyToClipboard);
    QCOMPARE(e.outputs.calls, QStringList{"clipboard"});
    QCOMPARE(e.outputs.last.pixel(90, 60), blue);
    QCOMPARE(document.history().histIdx(), 3);

    // Another stamp chosen in the panel while one floats: the floating one is merged as it is.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(folder + QStringLiteral("t.png")));
    tool(1);
    tool(14);
    // The new file shows once the category is chosen again.
    auto* categories = e.controller.window()->findChild<QComboBox*>(QStringLiteral("CB_StampSort"));
    // Emitting activated(0) reloads the category, so the list now shows both s.png and t.png.
    emit categories->activated(0);
    auto* list = e.controller.window()->findChild<QListWidget*>(QStringLiteral("LV_Stamp"));
    QCOMPARE(list->count(), 2);
    press({30, 60});
    QVERIFY(document.hasPendingObject());
    // Picking the second stamp merges the floating blue one where it stands, making state 4; the
    // next press then places the red stamp.
    list->setCurrentRow(1);
    QVERIFY(!document.hasPendingObject());
    QCOMPARE(document.image().pixel(30, 60), blue);
    QCOMPARE(document.history().histIdx(), 4);
    press({100, 20});
    tool(1);
    // The red stamp, centred at (100, 20), is merged on the tool change.
    QCOMPARE(document.image().pixel(100, 20), qRgb(255, 0, 0));
  }

  void closingRecordsTheCaptureByTheHistoryRule() {
    Editor e;
    e.controller.open(stripes(), e.before);
    // With confirmation off the finish saves straight away, and the history records the path the
    // fake saver gave.
    QTest::keyClick(e.controller.view(), Qt::Key_Return);  // saved as the fake names it
    e.waitClosed();
    QCOMPARE(e.outputs.history, (QList<std::optional<QString>>{QStringLiteral("/shots/截图00.png")}));

    e.controller.open(stripes(), e.before);
    QTest::keyClick(e.controller.view(), Qt::Key_Escape);  // nothing saved: recorded as unsaved
    e.waitClosed();
    // An Escape close without saving records an empty entry, and no output call is added.
    QCOMPARE(e.outputs.history.last(), std::optional<QString>());
    QCOMPARE(e.outputs.calls, QStringList{"file"});
  }

  void undoRedoAndRestoreWalkTheStates() {
    Editor e;
    e.controller.open(stripes(), e.before);
    const QImage first = e.controller.document()->image();
    e.draw();
    const QImage second = e.controller.document()->image();
    QVERIFY(e.actions.action(ActionId::Undo)->isEnabled());
    e.trigger(ActionId::Undo);
    QCOMPARE(e.controller.document()->image(), first);
    QVERIFY(e.actions.action(ActionId::Redo)->isEnabled());
    e.trigger(ActionId::Redo);
    QCOMPARE(e.controller.document()->image(), second);
    // Restore goes back to the first state yet leaves the later one reachable by Redo.
    e.trigger(ActionId::Restore);
    QCOMPARE(e.controller.document()->image(), first);
    e.trigger(ActionId::Redo);
    QCOMPARE(e.controller.document()->image(), second);
  }

  void scaleItemsResizeTheImage() {
    Editor e;
    e.controller.open(stripes(), e.before);
    // Halving both sides turns 120 × 80 into 60 × 40, as one step that Undo reverses.
    e.trigger(scaleAction(4));  // 50 %
    QCOMPARE(e.controller.document()->size(), QSize(60, 40));
    QCOMPARE(e.controller.window()->statusBar().pane(0), QStringLiteral("60×40×16M"));
    e.trigger(ActionId::Undo);
    QCOMPARE(e.controller.document()->size(), QSize(120, 80));
  }

  void theRectangleToolDrawsWhereTheMouseDrags() {
    Editor e;
    // In 0x00BBGGRR the low byte is red, so 0x0000FF is pure red.
    e.w.settings.setInt(keys::edForeColor, 0x0000FF);  // red, as 0x00BBGGRR
    e.controller.open(stripes(), e.before);
    QToolButton* rect = e.controller.window()->findChild<QToolButton*>(QStringLiteral("FlatBtn7"));
    QVERIFY(rect);
    QTest::mouseClick(rect, Qt::LeftButton);
    EditorView* view = e.controller.view();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
    // The move is built by hand so that it carries LeftButton as held, which makes it a drag
    // between the press and the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), view->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(40, 30));
    const QImage& image = e.controller.document()->image();
    // x 10 is the rectangle's left edge, which runs from y 10 to y 30, so pixel (10, 20) lies on
    // it.
    QCOMPARE(image.pixel(10, 20), qRgb(255, 0, 0));          // on the left edge, 2 pixels wide by default
    QCOMPARE(image.pixel(25, 20), stripes().pixel(25, 20));  // inside: untouched
    QVERIFY(e.actions.action(ActionId::Undo)->isEnabled());
  }

  void selectionCommandsWaitForTheEndOfTheDrag() {
    Editor e;
    e.controller.open(stripes(), e.before);  // the selection tool is current
    EditorView* view = e.controller.view();
    QAction* copy = e.actions.action(ActionId::CopySelection);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), view->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QVERIFY(e.controller.document()->isSel());
    // In the middle of the drag the selection exists, but Copy stays disabled.
    QVERIFY(!copy->isEnabled());
    // The release leaves the frame as it was drawn (nothing to clip): only the drag's end enables them.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(40, 30));
    // Dragging from (10, 10) to (40, 30) gives a 30 × 20 frame.
    QCOMPARE(e.controller.document()->frame(), QRect(10, 10, 30, 20));
    QVERIFY(copy->isEnabled());
    QVERIFY(e.actions.action(ActionId::Crop)->isEnabled());
  }

  void aNewCaptureReplacesTheOpenEditor() {
    Editor e;
    e.controller.open(stripes(), e.before);
    QImage other(30, 20, QImage::Format_RGB32);
    other.fill(Qt::green);
    e.controller.open(other, e.before);
    QCOMPARE(e.controller.document()->image(), other);
    // Opening over an open editor closes the first one, which adds exactly one history entry.
    QCOMPARE(e.outputs.history.size(), 1);  // the first one went by the history rule
  }

  void closingDuringACaptureLeavesTheMainWindowAlone() {
    Editor e;
    e.controller.open(stripes(), e.before);
    // While a capture runs, closing leaves the main window alone, so restores stays 0.
    e.capturing = true;
    e.controller.close();
    QVERIFY(!e.controller.isOpen());
    QCOMPARE(e.host.restores, 0);
  }

  void theWindowOpensWhereTheLastOneClosed() {
    Editor e;
    e.controller.open(stripes(), e.before);
    e.controller.window()->setGeometry(100, 80, 900, 650);
    e.controller.close();
    QTRY_VERIFY(!e.controller.isOpen());
    // A close at 900 wide stores 900 × 15 = 13500 in ww.
    QCOMPARE(e.w.settings.intValue(keys::ww), 900 * 15);
    e.controller.open(stripes(), e.before);
    QCOMPARE(e.controller.window()->geometry().size(), QSize(900, 650));
    // Closed maximised: only that is stored, and the next one opens maximised.
    e.controller.window()->showMaximized();
    e.controller.close();
    QTRY_VERIFY(!e.controller.isOpen());
    QCOMPARE(e.w.settings.intValue(keys::ws), 2);
    // The maximised close leaves ww at the 13500 stored by the earlier close.
    QCOMPARE(e.w.settings.intValue(keys::ww), 900 * 15);
    e.controller.open(stripes(), e.before);
    QVERIFY(e.controller.window()->isMaximized());
  }

  void aDropOpensTheFirstPictureOrHandsALinkOn() {
    Editor e;
    e.controller.open(stripes(), e.before);
    const QString text = e.w.dir.filePath(QStringLiteral("notes.txt"));
    const QString picture = e.w.dir.filePath(QStringLiteral("dropped.png"));
    QVERIFY(test::OutputWorld::touch(text));
    QVERIFY(test::OutputWorld::picture(30, 20).save(picture, "PNG"));
    // The text file is skipped, and the first picture, 30 × 20, opens in file mode.
    emit e.controller.window()->filesDropped({text, picture});
    QCOMPARE(e.controller.document()->size(), QSize(30, 20));
    QVERIFY(e.controller.document()->isFileMode());
    emit e.controller.window()->textDropped(QStringLiteral("HTTP://example.org/"));
    emit e.controller.window()->textDropped(QStringLiteral("just words"));
    // The http link, in any letter case, is handed on; plain words are not, which leaves one link.
    QCOMPARE(e.links.size(), 1);
  }

  void printAsksFirst() {
    Editor e;
    e.controller.open(stripes(), e.before);
    e.trigger(ActionId::EditorPrint);
    // The first request only asks; with no answer given it prints nothing, while a true answer
    // leads to one message.
    QCOMPARE(e.questions, QStringList{"打印|准备开始打印，是否继续？"});
    QVERIFY(e.w.messenger.messages.isEmpty());
    e.answers = {true};
    e.trigger(ActionId::EditorPrint);
    QCOMPARE(e.w.messenger.messages.size(), 1);
    // Page setup belongs to printing too: it says so rather than doing nothing.
    e.trigger(ActionId::EditorPageSetup);
    QCOMPARE(e.w.messenger.messages.size(), 2);
    QCOMPARE(e.w.messenger.messages.last().title, QStringLiteral("页面设置"));
    QVERIFY(e.w.messenger.messages.last().text.startsWith(QStringLiteral("暂不支持打印")));
  }

  void ctrlSInFileModeWritesThePictureBackInPlace() {
    Editor e;
    const QString path = e.w.dir.filePath(QStringLiteral("shot.png"));
    QVERIFY(stripes().save(path, "PNG"));
    e.controller.openFile(stripes(), path, e.before);
    e.draw();
    // Ctrl+S in file mode writes the edited picture back to its path; the file is read back and
    // converted to RGB32 for the comparison.
    QTest::keyClick(e.controller.view(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), e.controller.document()->image());
  }

  void aPictureOpensInFileMode() {
    Editor e;
    e.controller.openFile(stripes(), QStringLiteral("/pictures/shot.png"), e.before);
    // The first 14 characters hold the file-mode caption and the bracketed file name.
    QCOMPARE(e.controller.window()->windowTitle().left(14), QStringLiteral("图像编辑[shot.png]"));
    // File mode hides the finish action, as there is no capture to deliver.
    QVERIFY(!e.actions.action(ActionId::EditorFinish)->isVisible());
    QTest::keyClick(e.controller.view(), Qt::Key_Escape);
    e.waitClosed();
    QVERIFY(e.outputs.history.isEmpty());  // a file is not a capture
  }

  // The editor closing while its mosaic dialog is open (a hand-off exit) takes the dialog along and
  // changes nothing.
  void closingTheEditorEndsItsOpenMosaicDialog() {
    Editor e;
    e.controller.open(stripes(), e.before);
    // The mosaic dialog runs modally, so triggering it blocks; a 5 ms poll finds the dialog from
    // inside that loop, checks the gate is closed, and closes the editor, which must end the
    // dialog and let the trigger return.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
      if (!QApplication::activeModalWidget()) return;
      poll.stop();
      QVERIFY(!e.gate.isOpen());
      e.controller.close();
    });
    poll.start();
    e.trigger(ActionId::Mosaic);
    QVERIFY(!e.controller.isOpen());
    QVERIFY(e.gate.isOpen());
    // After the return the editor is gone, the gate is open again, and the main window has been
    // restored once.
    QCOMPARE(e.host.restores, 1);
  }
};

QTEST_MAIN(EditorControllerTest)
#include "EditorControllerTest.moc"
