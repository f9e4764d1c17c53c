/*
 * GUI tests for the file name template dialog SetMBFrm and the storage settings page, driven
 * through Qt Test. The Dialog and Page fixtures each own an OutputWorld whose settings, namer,
 * file dialogs and messenger can be read back. The tests press controls by object name and then
 * compare what was written to the settings file. Where a control opens a modal dialog, a
 * zero-delay timer runs the checks inside that dialog's event loop and closes it, because the
 * click does not return until the dialog ends. The last test does the same with the real
 * QtFileDialogs and a QFileDialog.
 */
#include "core/BusyGate.h"
#include "core/ProductInfo.h"
#include "fakes/FakeLauncher.h"
#include "output/OutputWorld.h"
#include "output/SetMBFrm.h"
#include "output/StoragePage.h"
#include "widgets/QtFileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace pictoly;

namespace {

// The exact warning text, line break and leading spaces included, expected for each of the nine
// forbidden characters.
const QString kForbiddenText = QStringLiteral("文件名模板中不能包括以下字符:\n\n            \\ / : * ? \" < > |");

// Members are built in declaration order, so w exists before frm takes its settings, namer and
// messenger.
struct Dialog {
  test::OutputWorld w;
  SetMBFrm frm{w.settings, w.namer, w.messenger};
};

// The page is shown on construction, so that visibility checks and mouse clicks act on widgets
// that are really laid out.
struct Page {
  test::OutputWorld w;
  FakeLauncher launcher;
  BusyGate gate;
  StoragePage page{w.settings, w.namer, w.dialogs, w.messenger, launcher, gate};

  Page() { page.show(); }

  // qFatal ends the whole run when a name is missing, so a renamed control fails at once rather
  // than through a null pointer.
  template <typename T>
  T* find(const QString& name) const {
    T* child = page.findChild<T*>(name);
    if (!child) qFatal("no control %s", qPrintable(name));
    return child;
  }
  // Near the left edge, where check boxes and option buttons have their indicator.
  void click(const QString& name) const {
    auto* button = find<QAbstractButton>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  // isVisible is false while any parent is hidden, so this relies on the page being shown in the
  // constructor.
  bool shown(const QString& name) const { return find<QWidget>(name)->isVisible(); }
};

}  // namespace

class StoragePageTest : public QObject {
  Q_OBJECT

 private slots:
  // Each run of "#" is a number padded to the run's length; "A#B###" from 98 gives A98B098 and
  // then A100B100, once the number has outgrown the single "#". A template without "#" repeats
  // unchanged. The letters follow the save type (1 BMP, 2 GIF, 3 JPG, 4 PNG, 5 TIF). The typed
  // start of 99999 leads to samples from 10000, and an emptied start counts as 0.
  void samplesFollowBothFields_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("saveType");
    QTest::addColumn<QString>("sample");
    QTest::newRow("defaults") << "截图##"
                              << "0" << 4 << "　举例：\n　截图00.PNG\n　截图01.PNG\n　截图02.PNG";
    QTest::newRow("wide") << "A#B###"
                          << "98" << 3 << "　举例：\n　A98B098.JPG\n　A99B099.JPG\n　A100B100.JPG";
    QTest::newRow("fixed") << "shot"
                           << "5" << 5 << "　举例：\n　shot.TIF\n　shot.TIF\n　shot.TIF";
    QTest::newRow("too large") << "#"
                               << "99999" << 1 << "　举例：\n　10000.BMP\n　10001.BMP\n　10002.BMP";
    QTest::newRow("emptied") << "##"
                             << "" << 2 << "　举例：\n　00.GIF\n　01.GIF\n　02.GIF";
  }
  void samplesFollowBothFields() {
    QFETCH(QString, pattern);
    QFETCH(QString, start);
    QFETCH(int, saveType);
    QFETCH(QString, sample);
    Dialog d;
    d.w.settings.setInt(keys::SaveType, saveType);
    d.frm.templateField()->setText(pattern);
    // The start field is cleared and then typed into key by key, so its per-keystroke handling
    // runs as it would for a user.
    d.frm.startValueField()->clear();
    QTest::keyClicks(d.frm.startValueField(), start);
    QCOMPARE(d.frm.sampleLabel()->text(), sample);
  }

  void badTemplatesAreRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("fieldAfter");
    // Text that is only spaces counts as empty and the field is cleared. A forbidden character
    // leaves the typed text in place and selects all of it.
    QTest::newRow("empty") << ""
                           << "文件名模板内容不能为空!"
                           << "";
    QTest::newRow("blanks") << "   "
                            << "文件名模板内容不能为空!"
                            << "";
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) {
      const QString typed = QStringLiteral("截图") + c + "##";
      QTest::newRow(qPrintable(QStringLiteral("char %1").arg(c))) << typed << kForbiddenText << typed;
    }
  }
  void badTemplatesAreRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(QString, fieldAfter);
    Dialog d;
    d.frm.show();
    d.frm.templateField()->setText(typed);
    // confirm is called directly; a refused template shows exactly one warning, leaves the dialog
    // open and rejected, and keeps the stored default template.
    d.frm.confirm();
    QCOMPARE(d.w.messenger.messages.size(), 1);
    QCOMPARE(d.w.messenger.messages.at(0).icon, MessageIcon::Warning);
    QCOMPARE(d.w.messenger.messages.at(0).title, productName());
    QCOMPARE(d.w.messenger.messages.at(0).text, warning);
    QCOMPARE(d.frm.templateField()->text(), fieldAfter);
    QCOMPARE(d.frm.templateField()->selectedText(), fieldAfter);
    QVERIFY(d.frm.isVisible());
    QCOMPARE(d.frm.result(), int(QDialog::Rejected));
    QCOMPARE(d.w.stored(keys::ImgMB), QStringLiteral("截图##"));
  }

  void confirmStoresTemplateAndRestartsCounter() {
    Dialog d;
    // The counter is set away from its default, so the check below proves that confirming restarts
    // it at the new start value.
    d.w.namer.setCounter(41);
    // Spaces around the template are trimmed before it is stored.
    d.frm.templateField()->setText("  图#  ");
    d.frm.startValueField()->setText("12");
    QTest::mouseClick(d.frm.findChild<QPushButton*>("Cmd_OK"), Qt::LeftButton);
    QCOMPARE(d.frm.result(), int(QDialog::Accepted));
    QCOMPARE(d.w.stored(keys::ImgMB), QStringLiteral("图#"));
    QCOMPARE(d.w.stored(keys::StartValue1), QStringLiteral("12"));
    QCOMPARE(d.w.namer.counter(), 12);
    QVERIFY(d.w.messenger.messages.isEmpty());
  }

  // Cancelling leaves the stored template, the stored start value and the namer's counter at their
  // defaults, even after both fields were edited.
  void cancelChangesNothing() {
    Dialog d;
    d.frm.templateField()->setText("other#");
    d.frm.startValueField()->setText("3");
    QTest::mouseClick(d.frm.findChild<QPushButton*>("Cmd_Cancel"), Qt::LeftButton);
    QCOMPARE(d.frm.result(), int(QDialog::Rejected));
    QCOMPARE(d.w.stored(keys::ImgMB), QStringLiteral("截图##"));
    QCOMPARE(d.w.stored(keys::StartValue1), QStringLiteral("0"));
    QCOMPARE(d.w.namer.counter(), 0);
  }

  // These are the defaults of a fresh settings file: template naming, PNG (button 3, stored save
  // type 4), JPG quality 80 and 24-bit PNG depth.
  void pageShowsTheSettings() {
    Page p;
    QVERIFY(p.find<QRadioButton>("Opt_MM1")->isChecked());
    QCOMPARE(p.find<QLineEdit>("Txt_mb")->text(), QStringLiteral("截图##"));
    QVERIFY(p.find<QLineEdit>("Txt_mb")->isReadOnly());
    QCOMPARE(p.find<QLineEdit>("Txt_SaveDir")->text(), p.w.paths.screenshotDir);
    QVERIFY(p.find<QCheckBox>("Chk_CfmFN")->isChecked());
    QVERIFY(p.find<QRadioButton>("Opt_SF3")->isChecked());
    QCOMPARE(p.find<QLineEdit>("CPQ")->text(), QStringLiteral("80"));
    QCOMPARE(p.find<QComboBox>("Cmb_ppf")->currentText(), QStringLiteral("24位"));
    QCOMPARE(p.find<QRadioButton>("Opt_MM0")->text(),
             QStringLiteral("根据时间自动命名，例如：2002-11-28_08-12-36.PNG"));
    // The sample names in the option's text use the letters of the current format.
    QCOMPARE(p.find<QRadioButton>("Opt_MM1")->text(), QStringLiteral("根据模板自动命名，例如：截图01.PNG,截图02.PNG"));
    // Showing writes nothing new.
    QCOMPARE(p.w.stored(keys::SaveType), QStringLiteral("4"));
  }

  void namingRuleEnablesTheTemplateControls() {
    Page p;
    QSignalSpy changed(&p.page, &StoragePage::namingRuleChanged);
    p.click("Opt_MM0");
    QCOMPARE(p.w.stored(keys::ImgMM), QStringLiteral("0"));
    QVERIFY(!p.find<QLineEdit>("Txt_mb")->isEnabled());
    QVERIFY(!p.find<QPushButton>("Cmd_SetMB")->isEnabled());
    // The programmatic entry point checks the button, stores the rule and emits the same signal as
    // a click, so two changes give two emissions.
    p.page.chooseNamingRule(1);  // the tray's entry
    QVERIFY(p.find<QRadioButton>("Opt_MM1")->isChecked());
    QCOMPARE(p.w.stored(keys::ImgMM), QStringLiteral("1"));
    QVERIFY(p.find<QPushButton>("Cmd_SetMB")->isEnabled());
    QCOMPARE(changed.count(), 2);
  }

  void formatButtonsShowTheirControls_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("quality");
    QTest::addColumn<bool>("depth");
    QTest::addColumn<QString>("letters");
    QTest::newRow("BMP") << 0 << false << false << "BMP";
    QTest::newRow("GIF") << 1 << false << false << "GIF";
    QTest::newRow("JPG") << 2 << true << false << "JPG";
    QTest::newRow("PNG") << 3 << false << true << "PNG";
    QTest::newRow("TIF") << 4 << false << false << "TIF";
  }
  void formatButtonsShowTheirControls() {
    QFETCH(int, index);
    QFETCH(bool, quality);
    QFETCH(bool, depth);
    QFETCH(QString, letters);
    Page p;
    // A different format is chosen first, so the click below is a real change; the spy is created
    // afterwards and counts only that click.
    p.page.chooseFormat(index == 0 ? 1 : 0);
    QSignalSpy changed(&p.page, &StoragePage::formatChanged);
    p.click(QStringLiteral("Opt_SF%1").arg(index));
    // The stored save type is the button index plus 1.
    QCOMPARE(p.w.stored(keys::SaveType), QString::number(index + 1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), index);
    // Only JPG shows the quality field and its scroll bar, and only PNG shows the bit-depth list.
    QCOMPARE(p.shown("CPQ"), quality);
    QCOMPARE(p.shown("VSC"), quality);
    QCOMPARE(p.shown("Cmb_ppf"), depth);
    QCOMPARE(p.find<QRadioButton>("Opt_MM1")->text(),
             QStringLiteral("根据模板自动命名，例如：截图01.%1,截图02.%1").arg(letters));
  }

  void jpgQualityStaysWithin1To100() {
    Page p;
    QLineEdit* cpq = p.find<QLineEdit>("CPQ");
    // Values are clamped to 1..100 on each keystroke. For "01", the "0" is shown as "1" and the
    // next "1" is appended, giving "11".
    const std::pair<const char*, const char*> rows[] = {{"150", "100"}, {"0", "1"}, {"55", "55"}, {"01", "11"}};
    for (const auto& [typed, shown] : rows) {
      cpq->clear();
      QTest::keyClicks(cpq, typed);
      QCOMPARE(cpq->text(), QString::fromLatin1(shown));
      QCOMPARE(p.w.stored(keys::cpq), QString::number(QString::fromLatin1(shown).toInt()));
      QCOMPARE(p.w.settings.intValue(keys::cpq), QString::fromLatin1(shown).toInt());
    }
    // An emptied field stores the lower bound of 1.
    cpq->clear();
    QCOMPARE(p.w.stored(keys::cpq), QStringLiteral("1"));
    // The scroll bar runs on negated values, so a bar value of -64 means quality 64.
    p.find<QScrollBar>("VSC")->setValue(-64);
    QCOMPARE(cpq->text(), QStringLiteral("64"));
    QCOMPARE(p.w.stored(keys::cpq), QStringLiteral("64"));
  }

  void pngDepthAndNameQuestionAreWrittenAtOnce() {
    Page p;
    QComboBox* depth = p.find<QComboBox>("Cmb_ppf");
    // Qt emits activated only on user interaction, so setCurrentIndex does not emit it and the
    // signal is sent by hand to stand for a user's choice.
    depth->setCurrentIndex(0);
    emit depth->activated(0);
    QCOMPARE(p.w.stored(keys::PNGBitDepth), QStringLiteral("0"));
    // The programmatic setter updates the list and the stored depth together; index 2 is shown as
    // "32位".
    p.page.choosePngDepth(2);
    QCOMPARE(depth->currentText(), QStringLiteral("32位"));
    QCOMPARE(p.w.stored(keys::PNGBitDepth), QStringLiteral("2"));

    QSignalSpy confirm(&p.page, &StoragePage::confirmFileNameChanged);
    p.click("Chk_CfmFN");
    // Booleans are stored as the text "True" or "False".
    QCOMPARE(p.w.stored(keys::IsConfirmFileName), QStringLiteral("False"));
    p.page.setConfirmFileName(true);  // the tray's entry
    QVERIFY(p.find<QCheckBox>("Chk_CfmFN")->isChecked());
    QCOMPARE(p.w.stored(keys::IsConfirmFileName), QStringLiteral("True"));
    QCOMPARE(confirm.count(), 2);
  }

  void browseStoresTheChosenFolder() {
    Page p;
    // The dialog's answer has no trailing slash; the page stores and shows the folder with one
    // added.
    p.w.dialogs.folderAnswer = p.w.appDir + "其他";
    p.click("Cmd_Browser");
    QCOMPARE(p.w.dialogs.folderRequests.size(), 1);
    // The folder request carries the dialog title and the current save folder as the starting
    // point.
    QCOMPARE(p.w.dialogs.folderRequests.at(0).first, QStringLiteral("选择捕捉图像保存目录"));
    QCOMPARE(p.w.dialogs.folderRequests.at(0).second, p.w.paths.screenshotDir);
    QCOMPARE(p.w.stored(keys::SaveDir), p.w.appDir + "其他/");
    QCOMPARE(p.find<QLineEdit>("Txt_SaveDir")->text(), p.w.appDir + "其他/");

    // With no answer, as on cancel, the stored folder stays as it was.
    p.w.dialogs.folderAnswer.reset();
    p.click("Cmd_Browser");
    QCOMPARE(p.w.stored(keys::SaveDir), p.w.appDir + "其他/");
  }

  void openFolderCreatesItFirst() {
    Page p;
    QDir(p.w.paths.screenshotDir).removeRecursively();
    // The capture folder was deleted just above, so this checks that it is created before the
    // launcher is asked to open it.
    p.click("Cmd_OpenImgDir");
    QVERIFY(QFileInfo(p.w.paths.screenshotDir).isDir());
    QCOMPARE(p.launcher.opened, QList<QUrl>{QUrl::fromLocalFile(p.w.paths.screenshotDir)});
  }

  // The timer fires inside the modal loop that the button click starts. It records whether the
  // gate is open, then confirms a new template. After the click returns, the gate must be open
  // again and the page must show the new template.
  void templateButtonOpensTheDialogWithTheGateClosed() {
    Page p;
    bool gateOpenInside = true;
    QTimer::singleShot(0, &p.page, [&] {
      auto* frm = qobject_cast<SetMBFrm*>(QApplication::activeModalWidget());
      QVERIFY(frm);
      gateOpenInside = p.gate.isOpen();
      QCOMPARE(frm->windowTitle(), QStringLiteral("图像文件名模板"));
      frm->templateField()->setText("新#");
      frm->confirm();
    });
    p.click("Cmd_SetMB");
    QVERIFY(!gateOpenInside);
    QVERIFY(p.gate.isOpen());
    QCOMPARE(p.find<QLineEdit>("Txt_mb")->text(), QStringLiteral("新#"));
  }

  void greyScaleIsWrittenAndFollowed() {
    Page p;
    QVERIFY(!p.find<QCheckBox>("Chk_GrayScaleImg")->isChecked());
    p.click("Chk_GrayScaleImg");
    QCOMPARE(p.w.stored(keys::GrayScaleImg), QStringLiteral("True"));
    p.w.settings.setBool(keys::GrayScaleImg, false);  // changed elsewhere, then shown again
    // reload reads the settings again, so a change made elsewhere is shown.
    p.page.reload();
    QVERIFY(!p.find<QCheckBox>("Chk_GrayScaleImg")->isChecked());
  }

  void reloadShowsWhatASaveChanged() {
    Page p;
    QTemporaryDir elsewhere;
    // The save dialog will answer with a GIF path in another folder, so saving changes both the
    // format and the save folder.
    p.w.dialogs.answerSaveWith(elsewhere.path() + "/a.gif");
    QSignalSpy format(&p.page, &StoragePage::formatChanged);
    // Connecting the saver's storageSettingsChanged to reload is what lets the page follow the
    // save; formatChanged then carries index 1, GIF.
    QObject::connect(&p.w.saver, &CaptureSaver::storageSettingsChanged, &p.page, &StoragePage::reload);
    QVERIFY(p.w.saver.saveCaptureToFile(nullptr, test::OutputWorld::picture(), true, false, 0).saved);
    QVERIFY(p.find<QRadioButton>("Opt_SF1")->isChecked());
    QCOMPARE(p.find<QLineEdit>("Txt_SaveDir")->text(), elsewhere.path() + "/");
    QCOMPARE(format.count(), 1);
    QCOMPARE(format.at(0).at(0).toInt(), 1);
  }

  void saveDialogOffersTheProposalInTheChosenFormat() {
    QTemporaryDir dir;
    BusyGate gate;
    QtFileDialogs dialogs(gate);
    FileDialogRequest request;
    request.title = QStringLiteral("保存图像");
    request.filters = saveFilters();
    // Filter 3 is PNG in saveFilters order; inside the dialog, the user switches to filter 2, JPG.
    request.selectedFilter = 3;
    request.folder = dir.path() + "/";
    request.proposedPath = request.folder + QStringLiteral("截图00.png");
    QString shownName;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QVERIFY(!gate.isOpen());
      QCOMPARE(dialog->windowTitle(), request.title);
      QCOMPARE(dialog->selectedNameFilter(), request.filters.at(3));
      shownName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
      dialog->selectNameFilter(request.filters.at(2));  // as the user picking JPG
      // Queued, so accept runs only after this lambda has returned, inside the dialog's own event
      // loop.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    const std::optional<QString> answer = dialogs.askSavePath(request);
    QCOMPARE(shownName, QStringLiteral("截图00.png"));
    QVERIFY(gate.isOpen());
    QVERIFY(answer);
    // Switching the filter changes the proposed name's extension from .png to .jpg, and that
    // changed path is what askSavePath returns.
    QCOMPARE(*answer, request.folder + QStringLiteral("截图00.jpg"));
  }
};

// The test class is declared in this .cpp file, so its moc output is included below for the
// Q_OBJECT slots.
QTEST_MAIN(StoragePageTest)
#include "StoragePageTest.moc"
