/*
 * Tests the shared dialog adapters (message display, yes/no questions, the replace confirmation
 * and the colour chooser) against the real Qt dialogs they open. Each test first arms a WhenModal,
 * whose zero-delay timer fires inside the dialog's own event loop, checks the dialog and answers
 * it. The test then makes the blocking call. Once that call returns, it checks that a dialog of
 * the expected kind appeared, the answer came back, and the BusyGate is open again. WhenModal must
 * be built before the blocking call, or its timer would not yet be queued.
 */
#include "core/BusyGate.h"
#include "widgets/DialogMessenger.h"
#include "widgets/DialogPrompter.h"
#include "widgets/QtColorChooser.h"
#include "widgets/QtFileDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace pictoly;

// Registering the metatype lets MessageIcon serve as a QTest data column.
Q_DECLARE_METATYPE(pictoly::MessageIcon)

namespace {

// Runs `act` on the modal dialog of type T once the dialog's own event loop runs; records whether one
// was there. A dialog still open after `act` (a check failed) or of the wrong kind is closed, so a
// failing test ends instead of waiting.
template <class T>
struct WhenModal {
  bool found = false;
  // The timer is bound to this object, so Qt drops the callback if the WhenModal is destroyed
  // before it fires.
  QObject context;
  explicit WhenModal(std::function<void(T*)> act) {
    // Captures this, so the WhenModal must outlive the call that runs the event loop.
    QTimer::singleShot(0, &context, [this, act = std::move(act)] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<T*>(modal)) {
        found = true;
        act(dialog);
      }
      // After act has answered, the dialog is hidden and this does nothing. It only closes a
      // dialog that act left open because a check returned early.
      if (modal && modal->isVisible()) modal->close();
    });
  }
};

enum class Answer { Yes, No, Enter, Escape };

}  // namespace

// Needed so that the Answer values can be stored in a QTest column.
Q_DECLARE_METATYPE(Answer)

namespace {

// Yes and No click their buttons directly. Enter and Escape go through the box's key handling, so
// they test the default and escape buttons.
void give(QMessageBox* box, Answer answer) {
  switch (answer) {
    case Answer::Yes:
      box->button(QMessageBox::Yes)->click();
      break;
    case Answer::No:
      box->button(QMessageBox::No)->click();
      break;
    case Answer::Enter:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case Answer::Escape:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
  }
}

}  // namespace

// The dialogs behind the ports every part uses: each closes the busy gate while it is open and opens
// it again after, whatever the answer.
class SharedDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxShowsItsIcon_data() {
    QTest::addColumn<MessageIcon>("icon");
    // Stored as an int so that QMessageBox::Icon needs no metatype of its own.
    QTest::addColumn<int>("boxIcon");
    QTest::newRow("information") << MessageIcon::Information << int(QMessageBox::Information);
    QTest::newRow("warning") << MessageIcon::Warning << int(QMessageBox::Warning);
    QTest::newRow("error") << MessageIcon::Error << int(QMessageBox::Critical);
    QTest::newRow("question") << MessageIcon::Question << int(QMessageBox::Question);
    QTest::newRow("none") << MessageIcon::None << int(QMessageBox::NoIcon);
  }

  void messageBoxShowsItsIcon() {
    QFETCH(MessageIcon, icon);
    QFETCH(int, boxIcon);
    BusyGate gate;
    DialogMessenger messenger(gate);
    WhenModal<QMessageBox> box([&](QMessageBox* shown) {
      QVERIFY(!gate.isOpen());
      QCOMPARE(int(shown->icon()), boxIcon);
      QCOMPARE(shown->windowTitle(), QStringLiteral("紫晶鹿截屏"));
      QCOMPARE(shown->text(), QStringLiteral("文件夹不存在。"));
      QCOMPARE(shown->buttons().size(), 1);
      QVERIFY(shown->button(QMessageBox::Ok));
      // Return presses the only button, Ok, which ends the box's exec.
      QTest::keyClick(shown, Qt::Key_Return);
    });
    // Blocks until the box is closed, so box.found is set by the time it returns.
    messenger.show(icon, QStringLiteral("紫晶鹿截屏"), QStringLiteral("文件夹不存在。"));
    QVERIFY(box.found);
    QVERIFY(gate.isOpen());
  }

  void messagesAfterShutDownAreDropped() {
    BusyGate gate;
    DialogMessenger messenger(gate);
    // Shutting down before showing means no box should ever open.
    messenger.shutDown();
    WhenModal<QMessageBox> box([](QMessageBox* shown) { shown->close(); });
    messenger.show(MessageIcon::Warning, QStringLiteral("紫晶鹿截屏"), QStringLiteral("?"));
    // Lets the zero-delay timer fire even though show ran no event loop. With no modal widget up,
    // found stays false.
    QCoreApplication::processEvents();
    QVERIFY(!box.found);
    QVERIFY(gate.isOpen());
  }

  // Yes and No, and the keys: Enter takes the default answer No, Escape says No. The questions of
  // the program and the one before replacing a file.
  void questionsAreAnsweredYesOrNo_data() {
    QTest::addColumn<bool>("replace");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("yes");
    for (const bool replace : {false, true}) {
      const char* asker = replace ? "replace" : "question";
      QTest::addRow("%s Yes", asker) << replace << Answer::Yes << true;
      QTest::addRow("%s No", asker) << replace << Answer::No << false;
      QTest::addRow("%s Enter", asker) << replace << Answer::Enter << false;
      QTest::addRow("%s Escape", asker) << replace << Answer::Escape << false;
    }
  }

  void questionsAreAnsweredYesOrNo() {
    QFETCH(bool, replace);
    QFETCH(Answer, answer);
    QFETCH(bool, yes);
    BusyGate gate;
    // The parent the prompter gives its questions; the replace question is passed nullptr instead.
    QWidget owner;
    DialogPrompter prompter(gate, &owner);
    QtFileDialogs dialogs(gate);
    const QString file = QStringLiteral("/home/a/截图 1.png");
    WhenModal<QMessageBox> box([&](QMessageBox* shown) {
      QVERIFY(!gate.isOpen());
      QCOMPARE(shown->parentWidget(), replace ? nullptr : &owner);
      QCOMPARE(int(shown->icon()), int(replace ? QMessageBox::Warning : QMessageBox::Question));
      QCOMPARE(shown->windowTitle(), replace ? replaceQuestionTitle() : QStringLiteral("捕捉历史"));
      QCOMPARE(shown->text(), replace ? replaceQuestionText(file) : QStringLiteral("要删除吗？"));
      QCOMPARE(shown->standardButtons(), QMessageBox::Yes | QMessageBox::No);
      // No is the default button, which is why Enter answers false in the data rows.
      QCOMPARE(shown->defaultButton(), shown->button(QMessageBox::No));
      give(shown, answer);
    });
    const bool answered = replace ? dialogs.confirmReplace(nullptr, file)
                                  : prompter.ask(QStringLiteral("捕捉历史"), QStringLiteral("要删除吗？"));
    QCOMPARE(answered, yes);
    QVERIFY(box.found);
    QVERIFY(gate.isOpen());
  }

  void colourChooserStartsAtTheCurrentColour_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
  }

  void colourChooserStartsAtTheCurrentColour() {
    QFETCH(bool, accept);
    BusyGate gate;
    QtColorChooser chooser(gate);
    const QColor current(12, 34, 56);
    // Distinct from current, so the result shows which colour came back.
    const QColor picked(200, 100, 50);
    WhenModal<QColorDialog> dialog([&](QColorDialog* shown) {
      QVERIFY(!gate.isOpen());
      QCOMPARE(shown->currentColor(), current);
      // Set even in the cancelled row, so a rejected dialog is shown to return nothing rather than
      // the changed colour.
      shown->setCurrentColor(picked);
      if (accept) {
        shown->accept();
      } else {
        shown->reject();
      }
    });
    const std::optional<QColor> chosen = chooser.choose(nullptr, current);
    QVERIFY(dialog.found);
    QCOMPARE(chosen, accept ? std::optional<QColor>(picked) : std::nullopt);
    QVERIFY(gate.isOpen());
  }
};

// QTEST_MAIN creates the QApplication the dialogs need. The moc include is required because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(SharedDialogsTest)
#include "SharedDialogsTest.moc"
