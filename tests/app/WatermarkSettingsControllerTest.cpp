/*
 * Drives the watermark settings window, which runs modally. Before the window is opened, a
 * zero-delay timer is queued; it fires inside the dialog's own event loop, finds the active modal
 * SetWMFrm, edits its fields and presses OK or Cancel. In global mode, OK gives the marker the
 * window's text, while Cancel keeps the run's marks even if the stored keys changed in the
 * meantime. In task mode, openForTask returns the ticked marks or nullopt, leaves the global
 * switches alone and hands the gate back open.
 */
#include "app/WatermarkSettingsController.h"
#include "core/BusyGate.h"
#include "core/ColorChooser.h"
#include "output/OutputWorld.h"
#include "watermark/SetWMFrm.h"
#include "watermark/WatermarkMarker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace pictoly;

namespace {

// The colour chooser always answers nullopt, as if every pick were cancelled, so no colour dialog
// can block the test.
class NoColours final : public ColorChooser {
 public:
  std::optional<QColor> choose(QWidget*, const QColor&) override { return std::nullopt; }
};

}  // namespace

class WatermarkSettingsControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // OK makes the window's marks those of the following captures; Cancel leaves the run's marks as they
  // were, even when the stored keys changed meanwhile.
  void okReloadsTheMarksOfTheRun_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << "CmdOk"
                        << "draft";
    // On Cancel, the expected text is the marker's text from before the window opened, not the
    // "stored meanwhile" value written during the dialog.
    QTest::newRow("cancel") << "CmdCancel" << QStringLiteral("紫晶鹿截屏");
  }
  void okReloadsTheMarksOfTheRun() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    test::OutputWorld w;
    NoColours colours;
    BusyGate gate;
    WatermarkMarker marker(w.settings, w.clock);
    WatermarkSettingsController controller({w.settings, w.dialogs, w.messenger, colours, gate, marker});
    QWidget owner;
    controller.setDialogOwner(&owner);
    QWidget* shownOver = nullptr;
    // Queued before openWatermarkSettings, this callback runs while that call is blocked in the
    // modal window.
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<SetWMFrm*>(QApplication::activeModalWidget());
      // qFatal stops the whole run, whereas a failing check here would only return from the
      // callback and leave the window waiting.
      if (!window) qFatal("no watermark window open");
      shownOver = window->parentWidget();
      window->findChild<QLineEdit*>(QStringLiteral("Txt_wmtText"))->setText(QStringLiteral("draft"));
      // The stored key changes while the window is open, which shows that Cancel does not reload
      // the marks from settings.
      w.settings.setText(keys::MarkTextText, QStringLiteral("stored meanwhile"));
      QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    controller.openWatermarkSettings();
    // The window must be parented to the owner given through setDialogOwner.
    QCOMPARE(shownOver, &owner);
    QCOMPARE(marker.current().text, text);
  }

  // Task mode edits the task's marks only: OK hands back what is ticked, Cancel nothing, and the
  // global switches stay as they were.
  void taskModeReturnsTheTasksMarks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::optional<int>>("marks");
    // On OK, the text mark comes from the preset and the date mark from the ticked box.
    QTest::newRow("ok") << "CmdOk" << std::optional<int>(int(Mark::Text) | int(Mark::DateStamp));
    QTest::newRow("cancel") << "CmdCancel" << std::optional<int>();
  }
  void taskModeReturnsTheTasksMarks() {
    QFETCH(QString, button);
    QFETCH(std::optional<int>, marks);
    test::OutputWorld w;
    NoColours colours;
    BusyGate gate;
    WatermarkMarker marker(w.settings, w.clock);
    WatermarkSettingsController controller({w.settings, w.dialogs, w.messenger, colours, gate, marker});
    const bool markText = w.settings.boolValue(keys::isMarkText);
    QWidget owner;
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<SetWMFrm*>(QApplication::activeModalWidget());
      if (!window) qFatal("no watermark window open");
      QVERIFY(window->findChild<QCheckBox*>(QStringLiteral("Chk_MarkText"))->isChecked());
      window->findChild<QCheckBox*>(QStringLiteral("Chk_MarkDate"))->setChecked(true);
      QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    // Only the text mark is passed in, so the window must open with Chk_MarkText ticked.
    QCOMPARE(controller.openForTask(int(Mark::Text), &owner), marks);
    QCOMPARE(w.settings.boolValue(keys::isMarkText), markText);
    // The gate is open again once the window closes, whichever button was pressed.
    QVERIFY(gate.isOpen());
  }
};

QTEST_MAIN(WatermarkSettingsControllerTest)
#include "WatermarkSettingsControllerTest.moc"
