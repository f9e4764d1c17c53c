/*
 * Drives the editor's text commands through its real window, over the test fakes of EditorWorld.
 * Each test builds an Editor, which opens a white picture and clicks the text tool button. The
 * test then works the text dialog, the used-text list, the text menu and the box commands by
 * clicks, keys and direct calls. The dialog is reached through EditorTextCommands, which finds it
 * only while the text tool is chosen. Results are read back from the tool, the settings, the
 * UsedText.dat file in the world's app folder and what the controller publishes on screen.
 * Questions are answered from the world's answers list, and get No once it is empty.
 */
#include "app/EditorController.h"
#include "app/EditorTextCommands.h"
#include "app/EditorWorld.h"

#include "common/Gb18030.h"
#include "editor/EditorDocument.h"
#include "editor/dialogs/FrmTextTools.h"
#include "editor/tools/TextTool.h"
#include "editor/window/BigFrm.h"
#include "editor/window/EditorView.h"
#include "editor/window/TextMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace pictoly;

namespace {

// A plain opaque picture of the given size, 300 by 200 by default, so pixels read back later start
// white.
QImage white(QSize size = {300, 200}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace

class EditorTextCommandsTest : public QObject {
  Q_OBJECT

  // An editor on a white picture with the text tool chosen, over the fakes.
  struct Editor : test::EditorWorld {
    Editor() {
      controller.open(white(), {true, false});
      // Makes the editor window the active one so that key clicks and focus reach its widgets.
      QApplication::setActiveWindow(controller.window());
      // FlatBtn12 is the button that chooses the text tool; text().tool() is null until this
      // click.
      controller.window()->findChild<QToolButton*>(QStringLiteral("FlatBtn12"))->click();
    }
    EditorTextCommands& text() { return controller.textCommands(); }
    FrmTextTools* dialog() { return text().dialog(); }
    TextTool* tool() { return text().tool(); }
    QString usedTextPath() const { return w.appDir + QStringLiteral("UsedText.dat"); }
    QByteArray usedTextFile() const {
      QFile file(usedTextPath());
      // A missing file reads as a marker text, so a failed comparison shows it instead of an empty
      // array.
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // A box dragged with the mouse as Qt delivers it.
    void dragBox() {
      EditorView* view = controller.view();
      QTest::mousePress(view, Qt::LeftButton, {}, {20, 20});
      // The move is built by hand so that it carries the held left button in its buttons state, as
      // a real drag does.
      QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), view->mapToGlobal(QPointF(80, 60)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(view, &move);
      QTest::mouseRelease(view, Qt::LeftButton, {}, {80, 60});
    }
    bool enabled(ActionId id) { return actions.action(id)->isEnabled(); }
    // The dialog as the tool asks for it, its start-up timers run.
    FrmTextTools* open() {
      text().openTextDialog();
      // The manual timer source fires nothing by itself; advancing 100 ms lets the dialog's
      // delayed start-up work run before the test looks at it.
      timers.advance(100);
      return dialog();
    }
  };

 private slots:
  void theTextToolReachesTheTextCommands() {
    Editor e;
    QVERIFY(e.tool());
    // FlatBtn1 picks another tool, after which text().tool() is null.
    e.controller.window()->findChild<QToolButton*>(QStringLiteral("FlatBtn1"))->click();
    QVERIFY(!e.tool());
    // With another tool the tool's requests find no text tool.
    e.text().openTextDialog();
    QVERIFY(!e.dialog());
  }

  void theDialogEditsTheBoxTextOneAtATime() {
    Editor e;
    e.tool()->setRawText(QStringLiteral("旧\r\n文字"));
    FrmTextTools* dialog = e.open();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), e.controller.window());
    // The tool's CRLF line break shows in the field as a single newline; typing Return below turns
    // it back into CRLF in rawText.
    QCOMPARE(dialog->textField()->toPlainText(), QStringLiteral("旧\n文字"));
    // Asked again: the same dialog, not a second one.
    e.text().openTextDialog();
    QCOMPARE(e.dialog(), dialog);
    QCOMPARE(e.controller.window()->findChildren<FrmTextTools*>().size(), 1);

    dialog->textField()->clear();
    QTest::keyClicks(dialog->textField(), QStringLiteral("Ab"));
    QTest::keyClick(dialog->textField(), Qt::Key_Return);
    QTest::keyClicks(dialog->textField(), QStringLiteral("Text"));
    QCOMPARE(e.tool()->rawText(), QStringLiteral("Ab\r\nText"));
  }

  void theShownDialogIsPublishedWithTheEditor() {
    Editor e;
    QVERIFY(e.controller.onScreen());
    QVERIFY(!e.controller.onScreen()->textDialog);
    int changes = 0;
    connect(&e.controller, &EditorController::onScreenChanged, this, [&changes] { ++changes; });
    FrmTextTools* dialog = e.open();
    // Opening publishes at least once; the exact count is not fixed here.
    QVERIFY(changes > 0);
    const std::optional<QPoint> at = e.controller.onScreen()->textDialog;
    QVERIFY(at);
    // The published point is the centre of the text field in global coordinates.
    QCOMPARE(*at, dialog->textField()->mapToGlobal(dialog->textField()->rect().center()));
    // Each key typed into the field is published with the length of the box's text.
    changes = 0;
    QTest::keyClicks(dialog->textField(), QStringLiteral("Ab"));
    // Each key publishes once, so two keys give two changes and a text length of 2.
    QCOMPARE(changes, 2);
    QCOMPARE(e.controller.onScreen()->textChars, 2);
    // Over the canvas, within it when it fits, once shrunk to its controls.
    const QRect canvas(e.controller.view()->mapToGlobal(QPoint(0, 0)), e.controller.view()->size());
    QVERIFY(dialog->frameGeometry().width() < canvas.width() && dialog->frameGeometry().height() < canvas.height());
    // The dialog is first checked to be smaller than the canvas, so being wholly inside it is a
    // fair demand.
    QVERIFY2(canvas.contains(dialog->frameGeometry()), "placed among the candidates over the canvas");
    dialog->findChild<QAbstractButton*>(QStringLiteral("Cmd_Close"))->click();
    QVERIFY(!e.dialog());
    QVERIFY(!e.controller.onScreen()->textDialog);
  }

  void aControllerGoingWithTheDialogOpenPublishesNothingOfIt() {
    // What a going controller publishes of its window, with and without the dialog open.
    const auto publishedWhenGoing = [this](bool withDialog) {
      auto e = std::make_unique<Editor>();
      if (withDialog) e->open();
      int published = 0;
      connect(&e->controller, &EditorController::onScreenChanged, this, [&published] { ++published; });
      e.reset();
      return published;
    };
    QCOMPARE(publishedWhenGoing(true), publishedWhenGoing(false));
  }

  void theDialogGoesWithAToolChangeAndWithTheEditor() {
    Editor e;
    QPointer<FrmTextTools> dialog = e.open();
    // Clicking the text tool's button again counts as a tool change and drops the dialog.
    e.controller.window()->findChild<QToolButton*>(QStringLiteral("FlatBtn12"))->click();
    QVERIFY(!e.dialog());
    // QTRY_VERIFY keeps running the event loop, because the dialog may be deleted only after the
    // click returns.
    QTRY_VERIFY(dialog.isNull());
    dialog = e.open();
    QVERIFY(dialog);
    e.controller.close();
    QTRY_VERIFY(dialog.isNull());
  }

  void settingsWrittenInTheDialogAreTheToolsAtOnce() {
    Editor e;
    FrmTextTools* dialog = e.open();
    // Ctrl+B in the text field writes the bold setting straight away, with no OK step.
    QTest::keyClick(dialog->textField(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(e.w.settings.boolValue(keys::FontBold));
    // A named size typed into the combo box is stored as the number 22.0.
    dialog->findChild<QComboBox*>(QStringLiteral("Cb_FontSize"))->setEditText(QStringLiteral("二号"));
    QCOMPARE(e.w.settings.realValue(keys::FontSize), 22.0);
  }

  void committedTextsGoToUsedTextDatNewestLast() {
    Editor e;
    e.text().textCommitted(QStringLiteral("测试 Text"));
    e.text().textCommitted(QStringLiteral("第二"));
    e.text().textCommitted(QStringLiteral("两行\r\n文字"));
    e.text().textCommitted(QStringLiteral("测试 Text"));
    // A text committed again moves to the end instead of repeating. Line breaks are stored as
    // <!-rtn->, and each entry ends with CRLF in GB18030.
    QCOMPARE(e.usedTextFile(), gb18030::encode(QStringLiteral("第二\r\n两行<!-rtn->文字\r\n测试 Text\r\n")));
    // The open dialog's list follows, newest first.
    FrmTextTools* dialog = e.open();
    e.text().textCommitted(QStringLiteral("新"));
    auto* used = dialog->findChild<QComboBox*>(QStringLiteral("Cb_UsedText"));
    // Four distinct texts plus one more item at index 0 make 5; after that item the order is
    // newest first: 新, 测试 Text, 两行 文字, 第二.
    QCOMPARE(used->count(), 5);
    QCOMPARE(used->itemText(1), QStringLiteral("新"));
    // In the list, a line break shows as an ideographic space.
    QCOMPARE(used->itemText(3), QStringLiteral("两行　文字"));
  }

  void theListIsLoadedAtStartAndDeletedFromTheDialog() {
    Editor e;
    QFile file(e.usedTextPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gb18030::encode(QStringLiteral("甲\r\n乙\r\n")));
    file.close();
    // load() rereads the file written above, keeping the file's order, oldest first.
    e.text().load();
    QCOMPARE(e.text().usedTexts(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    FrmTextTools* dialog = e.open();
    auto* used = dialog->findChild<QComboBox*>(QStringLiteral("Cb_UsedText"));
    // After item 0 the list is newest first, so index 1 is 乙 and index 2 is 甲; deleting 甲 leaves
    // the file holding 乙 alone.
    used->setCurrentIndex(2);
    dialog->listMenu()->findChild<QAction*>(QStringLiteral("mnuDelCurrent"))->trigger();
    QCOMPARE(e.usedTextFile(), gb18030::encode(QStringLiteral("乙\r\n")));
    QCOMPARE(used->count(), 2);
  }

  void clearingAsksFirstWithNoAsTheDefault() {
    Editor e;
    e.text().textCommitted(QStringLiteral("a"));
    FrmTextTools* dialog = e.open();
    QAction* clear = dialog->listMenu()->findChild<QAction*>(QStringLiteral("mnuClearList"));
    clear->trigger();
    // The question is recorded as title|text; with no answers queued it is answered No, so the
    // list stays.
    QCOMPARE(e.questions, QStringList{QStringLiteral("文字工具|准备清空以前用过的文字列表，是否继续？")});
    QCOMPARE(e.text().usedTexts(), QStringList{QStringLiteral("a")});
    e.answers = {true};
    clear->trigger();
    QVERIFY(e.text().usedTexts().isEmpty());
    // An emptied list is written as a lone CRLF, not as an empty file.
    QCOMPARE(e.usedTextFile(), QByteArray("\r\n"));
  }

  void theTextMenuOffersEditCopyAndClear() {
    Editor e;
    e.text().showTextMenu();
    TextMenu* menu = e.text().menu();
    QVERIFY(menu && menu->isVisible());
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->objectName(), QStringLiteral("x_Edit"));
    QCOMPARE(items.at(0)->text(), QStringLiteral("编辑文字(&E)..."));
    // Edit is the menu's default action, ahead of Copy and Clear.
    QCOMPARE(menu->defaultAction(), items.at(0));
    QCOMPARE(items.at(1)->text(), QStringLiteral("复制(&C)　　　　　Ctrl+C"));
    QCOMPARE(items.at(2)->text(), QStringLiteral("清除选定内容(&L)　Del"));
    menu->close();
    // Edit still opens the dialog when triggered after the menu has closed.
    items.at(0)->trigger();
    QVERIFY(e.dialog());
  }

  void aBoxEvenEmptyKeepsTheImageSizeUntilItGoes() {
    Editor e;
    QVERIFY(e.enabled(ActionId::ResizeImage));
    e.dragBox();
    // The drag alone makes a box, before any text is set.
    QVERIFY(e.tool()->hasBox());
    QVERIFY(!e.enabled(ActionId::ResizeImage));
    QVERIFY(!e.enabled(ActionId::RotateClockwise));
    e.tool()->setRawText(QStringLiteral("文字"));
    // Once the box holds text, the canvas size command stays disabled too.
    QVERIFY(!e.enabled(ActionId::CanvasSize));
    e.controller.window()->findChild<QToolButton*>(QStringLiteral("FlatBtn1"))->click();
    // Choosing another tool removes the box and re-enables the image size commands.
    QVERIFY(e.enabled(ActionId::ResizeImage));
    QVERIFY(e.enabled(ActionId::RotateClockwise));
  }

  void copyAndClearWorkOnTheBoxAfterItsTextIsRendered_data() {
    QTest::addColumn<bool>("erase");
    QTest::newRow("copy") << false;
    QTest::newRow("clear") << true;
  }
  void copyAndClearWorkOnTheBoxAfterItsTextIsRendered() {
    QFETCH(bool, erase);
    Editor e;
    e.w.settings.setInt(keys::edBackColor, 0x0000FF);  // red, in BGR
    e.dragBox();
    QVERIFY(e.tool()->hasBox());
    const QRect box = e.tool()->box();
    // The history index before the command, to tell whether it added an undo state.
    const int states = e.controller.document()->history().histIdx();
    if (erase) {
      e.text().eraseBox();
    } else {
      e.text().copyBox();
    }
    // The empty box is gone, no frame is left.
    QVERIFY(!e.tool()->hasBox());
    QVERIFY(!e.controller.document()->isSel());
    if (erase) {
      // Erasing fills the box with the background colour set above, which reads back as red in
      // RGB.
      QCOMPARE(e.controller.document()->image().pixel(box.center()), qRgb(255, 0, 0));
      // The pixel just past the box's bottom-right corner stays white, so only the box was filled.
      QCOMPARE(e.controller.document()->image().pixel(box.bottomRight() + QPoint(1, 1)), qRgb(255, 255, 255));
      // Erasing adds exactly one history state.
      QCOMPARE(e.controller.document()->history().histIdx(), states + 1);
    } else {
      // Copying puts an image of the box's size on the fake clipboard and leaves the history as it
      // was.
      QCOMPARE(e.clipboard.image().size(), box.size());
      QCOMPARE(e.controller.document()->history().histIdx(), states);
    }
  }
};

QTEST_MAIN(EditorTextCommandsTest)
#include "EditorTextCommandsTest.moc"
