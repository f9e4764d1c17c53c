// The task editor driven by mouse and keys, with its follow-up windows answered by the test.
#include "tasks/FrmSetTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "core/Clock.h"
#include "output/FakeFileDialogs.h"
#include "output/RecordingMessenger.h"
#include "support/ManualTimerSource.h"

using namespace pictoly;

namespace {

// Program folder handed to the dialog. Relative program and sound paths resolve against it, and a
// chosen file inside it is stored relative to it.
const QString kFolder = QStringLiteral("/opt/pictoly/");

}  // namespace

// The private slots are the cases. open() builds the dialog with Services that point at this
// fixture, so every question the dialog asks lands in a list or counter that the case then
// inspects. Those questions are regions, marks, the screen menu, sounds, addresses, file dialogs
// and messages.
class FrmSetTaskTest : public QObject {
  Q_OBJECT

 private:
  RecordingMessenger m_messenger;
  FakeFileDialogs m_dialogs;
  test::ManualTimerSource m_timers;
  // The clock starts at a fixed moment, so the time label and the screenshot file-name preview can
  // be compared exactly.
  FakeClock m_clock{QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9))};
  QStringList m_regionsAsked;
  QString m_region;
  QList<int> m_marksAsked;
  // Empty answers as a cancelled marks window; a number is the marks returned.
  std::optional<int> m_marks;
  QStringList m_played;
  QStringList m_opened;
  // Null unless a case sets it. The dialog keeps its own copy: the screen case clears it right
  // after open() and the menu still answers.
  std::function<MonitorMenuModel(int)> m_screenMenu;

  // Returns null when the window never becomes active, which each case checks with QVERIFY before
  // using it. Passing current opens the dialog as an edit of that task.
  std::unique_ptr<FrmSetTask> open(const std::optional<TaskRecord>& current = std::nullopt, int monitors = 1) {
    FrmSetTask::Services services{
        .messenger = m_messenger,
        .fileDialogs = m_dialogs,
        .timers = m_timers,
        .clock = m_clock,
        .monitorCount = monitors,
        .programFolder = kFolder,
        .programExists = [](const QString& program) { return program != u"missing"; },
        .chooseRegion =
            [this](const QString& region) {
              // Each region the dialog passes in is recorded, and m_region is the answer; an empty
              // answer leaves no region set.
              m_regionsAsked.append(region);
              return m_region;
            },
        .chooseMarks =
            [this](int marks) {
              m_marksAsked.append(marks);
              return m_marks;
            },
        .playSound = [this](const QString& path) { m_played.append(path); },
        .openAddress = [this](const QString& address) { m_opened.append(address); },
        .screenMenu = m_screenMenu,
    };
    auto dialog = std::make_unique<FrmSetTask>(services, current);
    dialog->show();
    // Key clicks below go to the focused widget, which needs the window active.
    if (!QTest::qWaitForWindowActive(dialog.get())) return nullptr;
    return dialog;
  }
  template <typename T>
  static T* child(FrmSetTask& dialog, const char* name) {
    // Looks up widgets and actions by their object names.
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  static QAction* action(FrmSetTask& dialog, const char* name) { return child<QAction>(dialog, name); }
  // Chooses an action as the keyboard does on the closed list.
  static void chooseKind(FrmSetTask& dialog, int index) {
    // Steps the closed combo box with arrow keys so the change arrives as a user's would, not as a
    // programmatic index change.
    auto* kind = child<QComboBox>(dialog, "Cmb_Oper");
    kind->setFocus();
    while (kind->currentIndex() < index) QTest::keyClick(kind, Qt::Key_Down);
    while (kind->currentIndex() > index) QTest::keyClick(kind, Qt::Key_Up);
  }
  // On the box itself: a check or radio box reacts to its box and caption, not to the rest of its row.
  static void clickBox(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  static void clickOk(FrmSetTask& dialog) { QTest::mouseClick(child<QPushButton>(dialog, "Cmd_OK"), Qt::LeftButton); }

 private slots:
  // Resets what the cases read; m_played, m_opened, m_dialogs and m_screenMenu carry over from one
  // case to the next.
  void init() {
    m_messenger.messages.clear();
    m_regionsAsked.clear();
    m_region.clear();
    m_marksAsked.clear();
    m_marks.reset();
  }

  // Before any action is chosen: the daily schedule is selected, the tip asks for a task, the
  // enabled box is ticked, the watermark settings are off and every weekday is listed.
  void newTaskShowsItsDefaultsAndTheClock() {
    auto dialog = open();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("新建定时任务"));
    QVERIFY(child<QRadioButton>(*dialog, "Opn_freq3")->isChecked());
    QCOMPARE(child<QLabel>(*dialog, "Lbl_tip")->text(),
             QStringLiteral("请您在上方任务列表中选择一项需要定时执行的任务"));
    QCOMPARE(child<QLabel>(*dialog, "Lbl_DispTip")->text(), QStringLiteral("请选择一项任务"));
    QVERIFY(child<QCheckBox>(*dialog, "Chk_OK")->isChecked());
    QVERIFY(!child<QPushButton>(*dialog, "Cmd_WMSet")->isEnabled());
    QCOMPARE(child<QLineEdit>(*dialog, "Combo_week")->text(), QStringLiteral("一,二,三,四,五,六,日"));
    QCOMPARE(child<QLabel>(*dialog, "Lbl_time")->text(), QStringLiteral("12月14日 星期一, 08:05:09"));
    // m_timers has no clock attached, so the clock is moved by hand before the timer tick that
    // redraws the label and the preview name.
    m_clock.advance(1000);
    m_timers.advance(1000);
    QCOMPARE(child<QLabel>(*dialog, "Lbl_time")->text(), QStringLiteral("12月14日 星期一, 08:05:10"));
    QCOMPARE(child<QPushButton>(*dialog, "PEFlat")->toolTip(),
             QStringLiteral("截图文件名预览：定时截图20261214_080510.png"));

    // Nothing chosen: refused with the action focused, the dialog stays.
    clickOk(*dialog);
    QCOMPARE(m_messenger.messages.size(), 1);
    QCOMPARE(m_messenger.messages[0].title, QStringLiteral("紫晶鹿定时任务助手"));
    QCOMPARE(m_messenger.messages[0].icon, MessageIcon::Warning);
    QVERIFY(dialog->isVisible());
    QVERIFY(child<QComboBox>(*dialog, "Cmb_Oper")->hasFocus());
  }

  // Choosing an action fills the name with its caption and switches the frames and tips. Once the
  // user has typed a name, later choices keep it.
  void choosingAnActionRenamesOrKeepsTheName() {
    auto dialog = open();
    QVERIFY(dialog);
    auto* name = child<QLineEdit>(*dialog, "Txt_Tit");
    chooseKind(*dialog, 1);
    QCOMPARE(name->text(), QStringLiteral("自动截图"));
    QVERIFY(child<QWidget>(*dialog, "Frame_Capture")->isVisible());
    QVERIFY(!child<QWidget>(*dialog, "Frame_Path")->isVisible());
    chooseKind(*dialog, 8);
    QCOMPARE(name->text(), QStringLiteral("关机"));
    QVERIFY(child<QLabel>(*dialog, "Lbl_tip")->text().startsWith(QStringLiteral("当到达设定的关机任务时间时")));
    QCOMPARE(child<QLabel>(*dialog, "Lbl_Path")->text(), QStringLiteral("系统提示："));

    name->setFocus();
    name->selectAll();
    // One key event carrying text replaces the selection with the whole name, as an input method
    // would.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("备份"), Qt::NoModifier);
    chooseKind(*dialog, 9);
    QCOMPARE(name->text(), QStringLiteral("备份"));
    QCOMPARE(name->selectedText(), QStringLiteral("备份"));
  }

  void regionCaptureTakesTheFramesRegion() {
    auto dialog = open({}, 2);
    QVERIFY(dialog);
    chooseKind(*dialog, 1);
    // Without a region OK sends the user to the region.
    m_region.clear();
    // TTSM2 chooses region capture and asks for the region at once, passing the current empty one.
    action(*dialog, "TTSM2")->trigger();
    QCOMPARE(m_regionsAsked, QStringList{QString()});
    QVERIFY(child<QPushButton>(*dialog, "Cmd_CRSet")->isVisible());
    clickOk(*dialog);
    QCOMPARE(m_messenger.messages.size(), 1);
    QCOMPARE(m_messenger.messages[0].text, QStringLiteral("[指定区域]未设置，请通过[指定区域设置]按钮进行设置。"));

    // With an answer, the region button stores it and shows it in the capture tooltip.
    m_region = QStringLiteral("10,20-110,220");
    QTest::mouseClick(child<QPushButton>(*dialog, "Cmd_CRSet"), Qt::LeftButton);
    QCOMPARE(m_regionsAsked.size(), 2);
    QCOMPARE(child<QPushButton>(*dialog, "SMFlat")->toolTip(), QStringLiteral("捕捉范围：指定区域(10,20-110,220)"));
    action(*dialog, "TTPE0")->trigger();
    QCOMPARE(child<QPushButton>(*dialog, "PEFlat")->text(), QStringLiteral("BMP"));
    clickBox(child<QCheckBox>(*dialog, "Chk_CC"));
    clickOk(*dialog);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const TaskRecord task = dialog->task();
    QCOMPARE(task.kind, QStringLiteral("自动截图"));
    QCOMPARE(task.name, QStringLiteral("自动截图"));
    // Compared with the defaults seen in the watermark case ("0|0|3|0|1|1|6"), TTSM2 puts 2 first
    // and the region second. TTPE0 turns the third field to 0, and ticking Chk_CC turns the fourth
    // to 1.
    QCOMPARE(task.params, QStringLiteral("2|10,20-110,220|0|1|1|1|0"));
    QCOMPARE(task.freqCode, QStringLiteral("3"));
    QCOMPARE(task.time, QStringLiteral("9:05:00"));
    QVERIFY(task.enabled);
  }

  void wholeScreenWithSeveralMonitorsAsksForTheScreen() {
    // The entries follow the monitors present when the menu opens, the current choice ticked.
    QList<int> asked;
    // Records the screen number it is asked for; 2 is the second field of the stored params.
    m_screenMenu = [&asked](int screen) {
      asked.append(screen);
      MonitorMenuModel model;
      model.autoCaption = QStringLiteral("主窗口所在的显示器屏幕(&A)");
      model.monitors[0] = {QStringLiteral("显示器1屏幕[主屏,1920*1080](&1)"), QStringLiteral("True"), true, false};
      model.monitors[1] = {QStringLiteral("显示器2屏幕[副屏,1920*1080](&2)"), QStringLiteral("False"), true, false};
      model.allCaption = QStringLiteral("全部显示器组成的一个屏幕(&W)");
      return model;
    };
    // Fields in order: kind, params, schedule code, schedule parameters, time, name, enabled.
    const TaskRecord stored{QStringLiteral("自动截图"),
                            QStringLiteral("0|2|3|0|1|1|0"),
                            QStringLiteral("3"),
                            {},
                            QStringLiteral("9:05:00"),
                            QStringLiteral("右屏"),
                            true};
    auto dialog = open(stored, 2);
    m_screenMenu = {};
    QVERIFY(dialog);
    QVERIFY(asked.isEmpty());  // filling the dialog opens nothing
    action(*dialog, "TTSM0")->trigger();
    auto* screens = child<QMenu>(*dialog, "MTListMenu");
    QTRY_VERIFY(screens->isVisible());
    // The model is asked for only when the menu opens, with the current screen.
    QCOMPARE(asked, QList<int>{2});
    QCOMPARE(action(*dialog, "MMM2")->text(), QStringLiteral("显示器2屏幕[副屏,1920*1080](&2)"));
    QVERIFY(action(*dialog, "MMM2")->isChecked());
    // Only two monitors are filled in the model, so the third entry stays hidden.
    QVERIFY(!action(*dialog, "MMM3")->isVisible());
    screens->hide();
    // The all-monitors entry is stored as 99 where the screen number was.
    action(*dialog, "MMCoM")->trigger();
    QCOMPARE(child<QLabel>(*dialog, "Lbl_DispTip")->text(),
             QStringLiteral("9:05:00 执行任务 - 自动截图[整个屏幕(全部显示器组成的一个屏幕)]"));
    clickOk(*dialog);
    QCOMPARE(dialog->task().params, QStringLiteral("0|99|3|0|1|1|0"));
  }

  // Ticking the box opens the marks window with the current marks. The box ends up ticked only
  // when the answer has some mark, and a cancel leaves both the box and the marks as they were.
  void watermarkBoxFollowsTheWatermarkWindow() {
    auto dialog = open();
    QVERIFY(dialog);
    chooseKind(*dialog, 1);
    auto* box = child<QCheckBox>(*dialog, "Chk_CWM");
    m_marks = 0;  // OK with every mark switched off
    clickBox(box);
    QCOMPARE(m_marksAsked, QList<int>{0});
    QVERIFY(!box->isChecked());
    QVERIFY(!child<QPushButton>(*dialog, "Cmd_WMSet")->isEnabled());

    m_marks = 6;
    clickBox(box);
    QVERIFY(box->isChecked());
    m_marks.reset();  // cancelled: the marks stay
    QTest::mouseClick(child<QPushButton>(*dialog, "Cmd_WMSet"), Qt::LeftButton);
    // Each box click asked with the current marks, 0 both times; the settings button then asked
    // with 6.
    QCOMPARE(m_marksAsked, (QList<int>{0, 0, 6}));
    clickOk(*dialog);
    QCOMPARE(dialog->task().params, QStringLiteral("0|0|3|0|1|1|6"));
  }

  void pathRulesOfTheActions() {
    auto dialog = open();
    QVERIFY(dialog);
    auto* path = child<QLineEdit>(*dialog, "Txt_TaskPath");

    // An address box fills with the scheme on entering and empties when only that is left.
    chooseKind(*dialog, 4);
    QCOMPARE(path->text(), QStringLiteral("http://"));
    QVERIFY(child<QToolButton>(*dialog, "Cmd_GoUrl")->isVisible());
    QVERIFY(!child<QToolButton>(*dialog, "Cmd_BrowserBtn")->isVisible());
    path->setFocus();
    child<QLineEdit>(*dialog, "Txt_Tit")->setFocus();
    QVERIFY(path->text().isEmpty());
    path->setFocus();
    QCOMPARE(path->text(), QStringLiteral("http://"));
    path->selectAll();
    QTest::keyClicks(path, QStringLiteral("ftp://host/"));
    clickOk(*dialog);
    QCOMPARE(m_messenger.messages.last().text, QStringLiteral("[网址(URL)]必须以http://或https://开头，请正确填写。"));
    QVERIFY(path->hasFocus());
    QCOMPARE(path->selectedText(), QStringLiteral("ftp://host/"));
    QTest::mouseClick(child<QToolButton>(*dialog, "Cmd_GoUrl"), Qt::LeftButton);  // refused the same way
    QCOMPARE(m_messenger.messages.size(), 2);
    QVERIFY(m_opened.isEmpty());
    // The scheme check ignores case, and the address is opened exactly as typed.
    path->setText(QStringLiteral("HTTPS://example.org"));
    QTest::mouseClick(child<QToolButton>(*dialog, "Cmd_GoUrl"), Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{QStringLiteral("HTTPS://example.org")});

    // A program chosen inside the program folder is stored relative to it; one nobody finds is refused.
    chooseKind(*dialog, 2);
    QCOMPARE(child<QLabel>(*dialog, "Lbl_Path")->text(), QStringLiteral("程序路径/命令行："));
    // The file dialog answers with a file under kFolder, so the box shows it without the folder
    // prefix.
    m_dialogs.answerOpen = [](const FileDialogRequest&) { return std::optional<QString>(kFolder + "tools/x.exe"); };
    path->clear();
    QTest::mouseClick(child<QToolButton>(*dialog, "Cmd_BrowserBtn"), Qt::LeftButton);
    QCOMPARE(m_dialogs.openRequests.last().title, QStringLiteral("选择可执行程序"));
    QCOMPARE(m_dialogs.openRequests.last().folder, kFolder);
    QCOMPARE(path->text(), QStringLiteral("tools/x.exe"));
    // Only the first word is looked up, and the rest is never run. The refusal names "missing",
    // the one name programExists rejects.
    path->setText(QStringLiteral("missing '; rm -rf'"));
    clickOk(*dialog);
    QCOMPARE(m_messenger.messages.last().text,
             QStringLiteral("找不到程序“missing”，请填写正确的[程序路径/命令行]或浏览选择可执行程序。"));

    // A sound file is played from the program folder.
    chooseKind(*dialog, 3);
    path->setText(QStringLiteral("chime.wav"));
    QTest::mouseClick(child<QToolButton>(*dialog, "Cmd_PlayWav"), Qt::LeftButton);
    QCOMPARE(m_played, QStringList{kFolder + "chime.wav"});
    clickOk(*dialog);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // For the sound action params hold the file name alone; no name was typed, so it follows the
    // last action chosen.
    QCOMPARE(dialog->task().params, QStringLiteral("chime.wav"));
    QCOMPARE(dialog->task().name, QStringLiteral("播放WAV音频"));
  }

  void repeatingTaskEditedAndRefused() {
    // "1|1" fills count 1 and unit index 1; the time holds start, end and the day numbers 1, 3 and
    // 5, shown as 一,三,五.
    const TaskRecord stored{QStringLiteral("播放WAV音频"),
                            QStringLiteral("chime.wav"),
                            QStringLiteral("10"),
                            QStringLiteral("1|1"),
                            QStringLiteral("8:00:00|21:59:59|1,3,5"),
                            QStringLiteral("整点报时"),
                            true};
    auto dialog = open(stored);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("编辑定时任务"));
    QVERIFY(child<QCheckBox>(*dialog, "Chk_RPT")->isChecked());
    QVERIFY(child<QWidget>(*dialog, "Frame_MH")->isVisible());
    QCOMPARE(child<QLineEdit>(*dialog, "Combo_week")->text(), QStringLiteral("一,三,五"));
    QCOMPARE(child<QLineEdit>(*dialog, "Txt_MH")->text(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(*dialog, "Cmb_MH")->currentIndex(), 1);

    // The count keeps within the unit: 24 hours at most.
    auto* count = child<QLineEdit>(*dialog, "Txt_MH");
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("99"));
    // Typing 99 over the selection is held at 24 for this unit.
    QCOMPARE(count->text(), QStringLiteral("24"));

    // Clicking the day box opens the day list; clearing every day is refused on OK.
    QTest::mouseClick(child<QLineEdit>(*dialog, "Combo_week"), Qt::LeftButton);
    auto* days = child<QListWidget>(*dialog, "List_week");
    QVERIFY(days->isVisible());
    // Rows 0, 2 and 4 are the stored days 1, 3 and 5, so deselecting them empties the box.
    for (int d : {0, 2, 4}) days->item(d)->setSelected(false);
    QVERIFY(child<QLineEdit>(*dialog, "Combo_week")->text().isEmpty());
    days->hide();
    clickOk(*dialog);
    QCOMPARE(m_messenger.messages.last().text, QStringLiteral("高频度任务的[起止时间]-[周]为必选项，请至少选择一项。"));
    // The refusal reopens the day list for the user.
    QVERIFY(days->isVisible());
    // Row 6 is day 7, the only day in the saved time.
    days->item(6)->setSelected(true);
    days->hide();
    clickOk(*dialog);
    // The count is stored first and the unit index second.
    QCOMPARE(dialog->task().freqParams, QStringLiteral("24|1"));
    QCOMPARE(dialog->task().time, QStringLiteral("8:00:00|21:59:59|7"));
  }

  // The window's pickers show hours and minutes: editing them keeps the seconds they started with.
  void windowPickersKeepTheirSeconds() {
    auto dialog = open();
    QVERIFY(dialog);
    chooseKind(*dialog, 8);
    // Shutdown with repeating ticked shows the window's start and end pickers.
    clickBox(child<QCheckBox>(*dialog, "Chk_RPT"));
    auto* end = child<QTimeEdit>(*dialog, "DTP_MH2");
    QCOMPARE(end->displayFormat(), QStringLiteral("H:mm"));
    end->setFocus();
    // One arrow key on each picker moves its focused section; the saved times still end in :00 and
    // :59.
    QTest::keyClick(end, Qt::Key_Down);
    auto* start = child<QTimeEdit>(*dialog, "DTP_MH1");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Up);
    clickOk(*dialog);
    QCOMPARE(dialog->task().time, QStringLiteral("1:00:00|22:59:59|1,2,3,4,5,6,7"));
  }

  // The daily default shows neither box, Opn_freq1 shows the weekday list and Opn_freq2 the
  // day-of-month box.
  void scheduleTypeShowsItsBox() {
    auto dialog = open();
    QVERIFY(dialog);
    auto* week = child<QComboBox>(*dialog, "Cmb_Week");
    auto* day = child<QLineEdit>(*dialog, "Txt_Day");
    QVERIFY(!week->isVisible() && !day->isVisible());
    clickBox(child<QRadioButton>(*dialog, "Opn_freq1"));
    QVERIFY(week->isVisible() && !day->isVisible());
    clickBox(child<QRadioButton>(*dialog, "Opn_freq2"));
    QVERIFY(!week->isVisible() && day->isVisible());
    day->setFocus();
    day->selectAll();
    QTest::keyClicks(day, QStringLiteral("31"));
    // The day of the month is held at 28, and the summary then shows that value.
    QCOMPARE(day->text(), QStringLiteral("28"));
    chooseKind(*dialog, 7);
    QCOMPARE(child<QLabel>(*dialog, "Lbl_DispTip")->text(),
             QStringLiteral("每月 第28天 的 9:05:00 执行任务 - 系统待机"));
  }
};

// QTEST_MAIN builds the application the widgets need and runs each private slot in turn, with init
// before each.
QTEST_MAIN(FrmSetTaskTest)
#include "FrmSetTaskTest.moc"
