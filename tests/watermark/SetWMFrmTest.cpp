#include "core/BusyGate.h"
#include "core/ColorChooser.h"
#include "output/FakeFileDialogs.h"
#include "output/RecordingMessenger.h"
#include "output/SaveFormat.h"
#include "watermark/SetWMFrm.h"
#include "watermark/WatermarkPreview.h"
#include "watermark/WatermarkWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using namespace pictoly;

namespace {

// Records the colour the dialog starts from in asked. It returns answer, which is empty until a
// test sets it, so a pick counts as cancelled by default.
class FakeColours final : public ColorChooser {
 public:
  // The parent widget is ignored; only the current colour matters to the tests.
  std::optional<QColor> choose(QWidget*, const QColor& current) override {
    asked.append(current);
    return answer;
  }
  std::optional<QColor> answer;
  QList<QColor> asked;
};

// The window over a program folder whose config.ini holds `lines`; `task` opens it in task mode.
struct Window {
  // With pictureName given, a 60 by 40 PNG is saved into the folder before the dialog is built, so
  // the dialog finds the file present when it opens. Leaving the name empty makes a stored picture
  // mark point at a missing file.
  explicit Window(const QString& lines = {}, std::optional<MarkFlags> task = std::nullopt,
                  const QString& pictureName = {})
      : w(lines) {
    if (!pictureName.isEmpty()) test::codedPicture(60, 40).save(w.path(pictureName), "PNG");
    // The services hold references to this struct's members. frm is declared last, so it is
    // destroyed first, before anything it refers to.
    frm = std::make_unique<SetWMFrm>(SetWMFrm::Services{*w.settings, dialogs, messenger, colours, gate},
                                     WatermarkSettings::load(*w.settings), task);
  }

  // Aborts the whole run with qFatal instead of returning null, so a renamed control fails loudly
  // at once.
  template <typename T>
  T* find(const char* name) const {
    T* child = frm->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  // Keyboard and focus tests need a truly active window. A window that fails to activate only
  // produces a warning, and the later comparisons then decide the test.
  void showActive() {
    frm->show();
    frm->activateWindow();
    if (!QTest::qWaitForWindowActive(frm.get())) qWarning("window not active");
  }
  // Empties the angle box with the focus in it, as a user selecting everything and deleting it.
  QLineEdit* angleBox() {
    // Focus matters because, as sliderWritesTheAngleUnlessTheBoxHasTheFocus shows, the slider
    // leaves the box's text alone while the box has the focus.
    auto* box = find<QLineEdit>("Txt_wmtAngle");
    box->setFocus();
    return box;
  }

  test::WatermarkWorld w;
  FakeFileDialogs dialogs;
  RecordingMessenger messenger;
  FakeColours colours;
  BusyGate gate;
  std::unique_ptr<SetWMFrm> frm;
};

// The literals in this file are UTF-8, so the Chinese captions must be converted with fromUtf8 to
// compare equal.
QString u8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

class SetWMFrmTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row names a control, a Qt property and the expected value. The name "SetWMFrm" stands for
  // the dialog itself.
  void controlsCarryTheirTextsAndLimits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    const auto row = [](const char* tag, const char* name, const char* property, const QVariant& value) {
      QTest::newRow(tag) << QString::fromLatin1(name) << QString::fromLatin1(property) << value;
    };
    row("caption", "SetWMFrm", "windowTitle", u8("水印设置"));
    row("modal", "SetWMFrm", "modal", true);
    row("text box", "Txt_wmtText", "maxLength", 100);
    row("angle box", "Txt_wmtAngle", "maxLength", 7);
    row("angle shown", "Txt_wmtAngle", "text", u8("0.00"));
    row("angle slider low", "Slider_wmtAngle", "minimum", -90);
    row("angle slider high", "Slider_wmtAngle", "maximum", 90);
    row("hundredths low", "HScroll1", "minimum", -18000);
    row("hundredths high", "HScroll1", "maximum", 18000);
    row("opacity low", "Slider_Opacity", "minimum", 0);
    row("opacity high", "Slider_Opacity", "maximum", 100);
    row("bold tip", "Chk_wmtStyle0", "toolTip", u8("粗体(Ctrl+B)"));
    row("italic tip", "Chk_wmtStyle1", "toolTip", u8("斜体(Ctrl+I)"));
    row("underline tip", "Chk_wmtStyle2", "toolTip", u8("下划线(Ctrl+U)"));
    row("browse tip", "Cmd_Browser", "toolTip", u8("浏览并选择水印图像"));
    row("text check", "Chk_MarkText", "text", u8("捕捉图像上添加文字水印"));
    row("picture check", "Chk_MarkPic", "text", u8("捕捉图像上添加图像水印"));
    row("date check", "Chk_MarkDate", "text", u8("捕捉图像右下角添加时间戳"));
    row("classic", "Opt_wmdStyle0", "text", u8("传统"));
    row("high contrast", "Opt_wmdStyle1", "text", u8("高对比"));
    row("ok", "CmdOk", "text", u8("确定"));
    row("ok default", "CmdOk", "default", true);
    row("cancel", "CmdCancel", "text", u8("取消"));
  }
  void controlsCarryTheirTextsAndLimits() {
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    Window win;
    // The dialog is special-cased because findChild searches only its children, never the object
    // itself.
    QObject* control = name == QStringLiteral("SetWMFrm") ? win.frm.get() : win.frm->findChild<QObject*>(name);
    QVERIFY(control);
    // Reads the property through the meta-object. The QVariant must match in type and value, for
    // example int 100 for maxLength.
    QCOMPARE(control->property(property.toLatin1().constData()), value);
  }

  // Besides the choice lists, the hidden HScroll1 must exist and the preview must have the fixed
  // size 284 by 213.
  void boxesListTheirChoices() {
    Window win;
    auto* type = win.find<QComboBox>("Cb_wmdType");
    QCOMPARE(type->count(), 3);
    QCOMPARE(type->itemText(0), u8("日期和时间"));
    QCOMPARE(type->itemText(1), u8("仅日期"));
    QCOMPARE(type->itemText(2), u8("仅时间"));
    auto* size = win.find<QComboBox>("Cb_wmtFontSize");
    QCOMPARE(size->itemText(0), u8("初号"));
    QCOMPARE(size->itemText(size->count() - 1), QStringLiteral("72"));
    QCOMPARE(size->lineEdit()->maxLength(), 4);
    auto* font = win.find<QComboBox>("Cb_wmtFontName");
    QCOMPARE(font->lineEdit()->maxLength(), 50);
    // The font box must hold exactly the installed families in sorted order, so this copy is
    // sorted before the lists are compared.
    QStringList installed = QFontDatabase::families();
    std::sort(installed.begin(), installed.end());
    QStringList listed;
    for (int i = 0; i < font->count(); ++i) listed.append(font->itemText(i));
    QCOMPARE(listed, installed);
    QVERIFY(win.find<QScrollBar>("HScroll1")->isHidden());
    QCOMPARE(win.find<WatermarkPreview>("xPage")->size(), QSize(284, 213));
  }

  // In the "chosen" row, the angle -12.5 is shown as "-12.50", the slider shows -12 because the
  // half rounds to even, and the hundredths bar shows -1250. In "out of range", size 13 has no
  // name and shows as "13", position 9 ticks none of the nine PPST buttons, and date type 5 and
  // style 3 select nothing (-1).
  void opensWithTheSettings_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<int>("slider");    // whole degrees, halves to even
    QTest::addColumn<int>("position");  // -1: none ticked
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("dateType");
    QTest::addColumn<int>("dateStyle");
    QTest::addColumn<QList<bool>>("styles");
    QTest::newRow("defaults") << QString() << u8("初号") << "0.00" << 0 << 4 << 50 << 0 << 0
                              << QList<bool>{false, false, false};
    QTest::newRow("chosen") << u8("MarkTextFontSize=36\r\nMarkTextFontAngle=-12.5\r\nMarkPicPos=8\r\n"
                                  "MarkPicOpacity=75\r\nMarkDateType=2\r\nMarkDateStyle=1\r\n"
                                  "MarkTextFontBold=True\r\nMarkTextFontUnderline=True\r\n")
                            << u8("小初") << "-12.50" << -12 << 8 << 75 << 2 << 1 << QList<bool>{true, false, true};
    QTest::newRow("out of range") << u8("MarkTextFontSize=13\r\nMarkPicPos=9\r\nMarkDateType=5\r\nMarkDateStyle=3\r\n"
                                        "MarkTextFontItalic=True\r\n")
                                  << "13"
                                  << "0.00" << 0 << -1 << 50 << -1 << -1 << QList<bool>{false, true, false};
  }
  void opensWithTheSettings() {
    QFETCH(QString, lines);
    QFETCH(QString, size);
    QFETCH(QString, angle);
    QFETCH(int, slider);
    QFETCH(int, position);
    QFETCH(int, opacity);
    QFETCH(int, dateType);
    QFETCH(int, dateStyle);
    QFETCH(QList<bool>, styles);
    Window win(lines);
    // No row sets the text or the font, so these two always show their defaults.
    QCOMPARE(win.find<QLineEdit>("Txt_wmtText")->text(), u8("紫晶鹿截屏"));
    QCOMPARE(win.find<QComboBox>("Cb_wmtFontName")->currentText(), u8("黑体"));
    QCOMPARE(win.find<QComboBox>("Cb_wmtFontSize")->currentText(), size);
    QCOMPARE(win.find<QLineEdit>("Txt_wmtAngle")->text(), angle);
    QCOMPARE(win.find<QSlider>("Slider_wmtAngle")->value(), slider);
    // The hidden bar holds hundredths of a degree, so "-12.50" must become -1250.
    QCOMPARE(win.find<QScrollBar>("HScroll1")->value(), qRound(angle.toDouble() * 100));
    for (int i = 0; i < 9; ++i)
      QCOMPARE(win.find<QRadioButton>(qPrintable(QStringLiteral("PPST%1").arg(i)))->isChecked(), i == position);
    QCOMPARE(win.find<QSlider>("Slider_Opacity")->value(), opacity);
    QCOMPARE(win.find<QComboBox>("Cb_wmdType")->currentIndex(), dateType);
    for (int i = 0; i < 2; ++i)
      QCOMPARE(win.find<QRadioButton>(qPrintable(QStringLiteral("Opt_wmdStyle%1").arg(i)))->isChecked(),
               i == dateStyle);
    for (int i = 0; i < 3; ++i)
      QCOMPARE(win.find<QToolButton>(qPrintable(QStringLiteral("Chk_wmtStyle%1").arg(i)))->isChecked(), styles.at(i));
    // Opening edits nothing: OK stores the settings as they were.
    QCOMPARE(win.frm->working().fontSize, win.w.settings->realValue(keys::MarkTextFontSize));
    // The shown "-12.50" and the size name must convert back to exactly the stored values, or OK
    // would store altered ones.
    QCOMPARE(win.frm->working().angle, win.w.settings->realValue(keys::MarkTextFontAngle));
  }

  // A task of -1 means ordinary mode, where the boxes come from the isMark switches. Any other
  // value is turned into marks by markFlagsFromInt. The rows show that 4 ticks only the date box
  // and 3 ticks the text and picture boxes, whatever the switches say. A picture box stays clear
  // when its file is missing.
  void checkBoxesComeFromTheSwitchesOrTheTask_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("task");  // -1: ordinary mode
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QList<bool>>("checked");  // text, picture, date
    const QString allOn =
        u8("isWM=True\r\nisMarkText=True\r\nisMarkPic=True\r\nisMarkDate=True\r\n"
           "MarkPicFileName=logo.png\r\n");
    QTest::newRow("switches") << allOn << -1 << "logo.png" << QList<bool>{true, true, true};
    QTest::newRow("picture missing") << allOn << -1 << QString() << QList<bool>{true, false, true};
    QTest::newRow("task stamp only") << allOn << 4 << "logo.png" << QList<bool>{false, false, true};
    QTest::newRow("task picture and text")
        << u8("MarkPicFileName=logo.png\r\n") << 3 << "logo.png" << QList<bool>{true, true, false};
    QTest::newRow("task picture missing") << QString() << 1 << QString() << QList<bool>{false, false, false};
  }
  void checkBoxesComeFromTheSwitchesOrTheTask() {
    QFETCH(QString, lines);
    QFETCH(int, task);
    QFETCH(QString, picture);
    QFETCH(QList<bool>, checked);
    Window win(lines, task < 0 ? std::nullopt : std::optional(markFlagsFromInt(task)), picture);
    QCOMPARE(win.find<QCheckBox>("Chk_MarkText")->isChecked(), checked.at(0));
    QCOMPARE(win.find<QCheckBox>("Chk_MarkPic")->isChecked(), checked.at(1));
    QCOMPARE(win.find<QCheckBox>("Chk_MarkDate")->isChecked(), checked.at(2));
    // Opening with a wanted picture whose file is gone must clear the box quietly, without asking
    // for a new file.
    QVERIFY(win.dialogs.openRequests.isEmpty());
  }

  void framesFollowTheirCheckBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("text") << "Chk_MarkText" << QStringList{"Txt_wmtText",   "Cb_wmtFontName", "Cb_wmtFontSize",
                                                           "Chk_wmtStyle0", "Chk_wmtStyle1",  "Chk_wmtStyle2",
                                                           "Opt_wmtColor",  "Txt_wmtAngle",   "Slider_wmtAngle"};
    QTest::newRow("picture") << "Chk_MarkPic" << QStringList{"Cmd_Browser", "Slider_Opacity", "PPST0", "PPST8"};
    QTest::newRow("date") << "Chk_MarkDate" << QStringList{"Cb_wmdType", "Opt_wmdStyle0", "Opt_wmdStyle1"};
  }
  void framesFollowTheirCheckBoxes() {
    QFETCH(QString, box);
    QFETCH(QStringList, controls);
    // The picture file exists here, so ticking the picture box enables its frame instead of
    // starting a browse.
    Window win(u8("MarkPicFileName=logo.png\r\n"), std::nullopt, u8("logo.png"));
    win.frm->show();
    auto* check = win.frm->findChild<QCheckBox*>(box);
    // Every box starts clear, so ticking first and then clearing makes both steps real changes.
    for (const bool ticked : {true, false}) {
      check->setChecked(ticked);
      for (const QString& name : controls)
        QVERIFY2(win.frm->findChild<QWidget*>(name)->isEnabled() == ticked, qPrintable(name));
    }
  }

  // The "not a number" row keeps the point size the dialog opened with, 42, whose name shows as
  // 初号. The "over the cap" row clamps 150 to 100 and rewrites the box to match.
  void sizeBoxTakesNamesAndNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << u8("小初") << 36.0 << u8("小初");
    QTest::newRow("listed name") << u8("五号") << 10.5 << u8("五号");
    QTest::newRow("number") << "12" << 12.0 << "12";
    QTest::newRow("over the cap") << "150" << 100.0 << "100";
    QTest::newRow("not a number") << "abc" << 42.0 << "abc";
  }
  void sizeBoxTakesNamesAndNumbers() {
    QFETCH(QString, typed);
    QFETCH(double, points);
    QFETCH(QString, shown);
    Window win(u8("isMarkText=True\r\n"));
    auto* size = win.find<QComboBox>("Cb_wmtFontSize");
    size->lineEdit()->clear();
    // Chinese names come whole, as an input method commits them.
    if (typed.toLatin1() == typed.toUtf8()) {
      QTest::keyClicks(size->lineEdit(), typed);
    } else {
      size->lineEdit()->insert(typed);
    }
    QCOMPARE(win.frm->working().fontSize, points);
    QCOMPARE(size->currentText(), shown);
  }

  // Needs DejaVu Sans installed. A differently cased name or an unknown face left in the edit text
  // does not replace the working font.
  void fontBoxTakesOnlyInstalledFaces() {
    Window win(u8("isMarkText=True\r\n"));
    auto* font = win.find<QComboBox>("Cb_wmtFontName");
    const QString installed = QStringLiteral("DejaVu Sans");
    QVERIFY(QFontDatabase::hasFamily(installed));
    font->setCurrentIndex(font->findText(installed));
    QCOMPARE(win.frm->working().fontName, installed);
    for (const QString& other : {QStringLiteral("dejavu sans"), QStringLiteral("No Such Face")}) {
      font->setEditText(other);
      QCOMPARE(win.frm->working().fontName, installed);
    }
  }

  // The box tidies to two decimals and clamps to -90 to 90. In "letters and points refused", the
  // letter and the extra point are dropped, so the digits join into 12. A lone minus stays on
  // screen while the angle reads 0.
  void angleBoxIsTidiedAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("angle");
    QTest::newRow("whole") << "5"
                           << "5.00" << 5.0;
    QTest::newRow("beyond") << "95"
                            << "90.00" << 90.0;
    QTest::newRow("negative") << "-45"
                              << "-45.00" << -45.0;
    QTest::newRow("beyond negative") << "-123"
                                     << "-90.00" << -90.0;
    QTest::newRow("letters and points refused") << "1a.2"
                                                << "12.00" << 12.0;
    QTest::newRow("lone minus") << "-"
                                << "-" << 0.0;
  }
  void angleBoxIsTidiedAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, angle);
    Window win(u8("isMarkText=True\r\n"));
    win.showActive();
    QLineEdit* box = win.angleBox();
    // Selecting all first makes the typed text replace "0.00" instead of joining it.
    box->selectAll();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), shown);
    QCOMPARE(win.frm->working().angle, angle);
    // The slider takes whole degrees and the hidden bar takes hundredths, both rounded from the
    // same angle.
    QCOMPARE(win.find<QSlider>("Slider_wmtAngle")->value(), qRound(angle));
    QCOMPARE(win.find<QScrollBar>("HScroll1")->value(), qRound(angle * 100));
  }

  // "5" opens as "5.00". A third decimal typed at the end is refused. Replacing the selected "00"
  // with "25" gives 5.25, so the slider shows 5 and the bar shows 525.
  void angleDecimalsAreLimitedToTwo() {
    Window win(u8("isMarkText=True\r\nMarkTextFontAngle=5\r\n"));
    win.showActive();
    QLineEdit* box = win.angleBox();
    box->setCursorPosition(box->text().size());  // "5.00|"
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), QStringLiteral("5.00"));
    box->setSelection(2, 2);  // "5.|00|"
    QTest::keyClicks(box, "25");
    QCOMPARE(box->text(), QStringLiteral("5.25"));
    QCOMPARE(win.frm->working().angle, 5.25);
    QCOMPARE(win.find<QSlider>("Slider_wmtAngle")->value(), 5);
    QCOMPARE(win.find<QScrollBar>("HScroll1")->value(), 525);
  }

  // An emptied box stays empty while it has the focus, so a new value can be typed. It becomes
  // "0.0" only when the focus leaves, and that is one decimal, not the usual two.
  void emptiedAngleBecomesZeroWhenLeft() {
    Window win(u8("isMarkText=True\r\nMarkTextFontAngle=30\r\n"));
    win.showActive();
    QLineEdit* box = win.angleBox();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString());
    // Moving the focus is what fills the empty box.
    win.find<QLineEdit>("Txt_wmtText")->setFocus();
    QCOMPARE(box->text(), QStringLiteral("0.0"));
    QCOMPARE(win.frm->working().angle, 0.0);
  }

  // The slider gets the focus first so that its move writes the box. Once the box has the focus, a
  // slider move leaves "30.00" standing.
  void sliderWritesTheAngleUnlessTheBoxHasTheFocus() {
    Window win(u8("isMarkText=True\r\n"));
    win.showActive();
    auto* slider = win.find<QSlider>("Slider_wmtAngle");
    QLineEdit* box = win.find<QLineEdit>("Txt_wmtAngle");
    slider->setFocus();
    slider->setValue(30);
    QCOMPARE(box->text(), QStringLiteral("30.00"));
    QCOMPARE(win.frm->working().angle, 30.0);
    QCOMPARE(win.find<QScrollBar>("HScroll1")->value(), 3000);
    box->setFocus();
    slider->setValue(-20);
    QCOMPARE(box->text(), QStringLiteral("30.00"));
  }

  void styleKeysToggleTheStyles() {
    Window win(u8("isMarkText=True\r\n"));
    win.showActive();
    win.find<QLineEdit>("Txt_wmtText")->setFocus();
    // Each key is paired with a pointer to the flag it toggles, so one loop checks on and off for
    // all three.
    const std::pair<Qt::Key, bool WatermarkSettings::*> keys[] = {
        {Qt::Key_B, &WatermarkSettings::bold},
        {Qt::Key_I, &WatermarkSettings::italic},
        {Qt::Key_U, &WatermarkSettings::underline},
    };
    for (const auto& [key, style] : keys) {
      QTest::keyClick(win.frm.get(), key, Qt::ControlModifier);
      QVERIFY(win.frm->working().*style);
      QTest::keyClick(win.frm.get(), key, Qt::ControlModifier);
      QVERIFY(!(win.frm->working().*style));
    }
    // The shortcuts must change only the styles, never the text in the focused text box.
    QCOMPARE(win.find<QLineEdit>("Txt_wmtText")->text(), u8("紫晶鹿截屏"));
    // Not while the text frame is off.
    win.find<QCheckBox>("Chk_MarkText")->setChecked(false);
    QTest::keyClick(win.frm.get(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!win.frm->working().bold);
  }

  // The first click is cancelled: the chooser is offered red, and the colour stays 255. The colour
  // is stored with red in the low byte, so the answer 0x12, 0x34, 0x56 is stored as 0x563412,
  // while the swatch shows #123456.
  void colourSwatchChoosesTheTextColour() {
    Window win(u8("isMarkText=True\r\n"));
    win.frm->show();
    auto* swatch = win.find<QPushButton>("Opt_wmtColor");
    QTest::mouseClick(swatch, Qt::LeftButton);  // cancelled
    QCOMPARE(win.colours.asked, QList<QColor>{QColor(255, 0, 0)});
    QCOMPARE(win.frm->working().textColor, 255u);
    win.colours.answer = QColor(0x12, 0x34, 0x56);
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(win.frm->working().textColor, 0x563412u);
    QVERIFY(swatch->styleSheet().contains(QStringLiteral("#123456")));
  }

  // The answers are served in order. The file that is not a picture brings one message and a
  // second request, and the real picture ends the loop with browse() returning true. The loaded
  // path is split into a folder with a trailing slash and a bare file name.
  void browseAsksAgainUntilAPictureLoads() {
    Window win(u8("MarkPicFileName=old.png\r\n"));
    const QString bad = win.w.path(QStringLiteral("notes.gif"));
    test::writeBytes(bad, "not a picture");
    const QString good = win.w.path(QStringLiteral("sub/logo.png"));
    QDir().mkpath(win.w.path(QStringLiteral("sub")));
    test::codedPicture(30, 20).save(good, "PNG");
    QStringList answers{bad, good};
    win.dialogs.answerOpen = [&answers](const FileDialogRequest&) { return std::optional(answers.takeFirst()); };
    QVERIFY(win.frm->browse());
    QCOMPARE(win.dialogs.openRequests.size(), 2);
    // Only the first request is checked, for the title, the start folder, the proposed old.png and
    // the bmp suffix.
    const FileDialogRequest& request = win.dialogs.openRequests.first();
    QCOMPARE(request.title, u8("选择水印图像"));
    QCOMPARE(request.folder, win.w.appDir);
    QCOMPARE(request.proposedPath, win.w.appDir + QStringLiteral("old.png"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("bmp"));
    QCOMPARE(request.filters, openFilters());
    QCOMPARE(win.messenger.messages.size(), 1);
    QCOMPARE(win.messenger.messages.first().title, u8("水印设置"));
    QCOMPARE(win.messenger.messages.first().text, u8("无法使用此图像文件作为水印，请重新选择水印图像文件。"));
    QCOMPARE(win.frm->working().pictureFolder, win.w.path(QStringLiteral("sub/")));
    QCOMPARE(win.frm->working().pictureFileName, QStringLiteral("logo.png"));
  }

  // With no picture set, ticking the box asks for one and proposes watermark.gif in the program
  // folder. The fake dialog gives no file, so the box ends up clear.
  void tickingWithoutAPictureBrowsesAndCancelClearsTheBox() {
    Window win;
    win.frm->show();
    auto* box = win.find<QCheckBox>("Chk_MarkPic");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(win.dialogs.openRequests.size(), 1);
    QCOMPARE(win.dialogs.openRequests.first().proposedPath, win.w.appDir + QStringLiteral("watermark.gif"));
    QVERIFY(!box->isChecked());
  }

  // OK stores the edited look and each box. The master switch turns on because a mark is ticked,
  // even though it was stored as False. In ordinary mode no task marks are produced.
  void okStoresEverythingAndTheMasterSwitch() {
    Window win(u8("isWM=False\r\n"));
    win.frm->show();
    win.find<QCheckBox>("Chk_MarkDate")->setChecked(true);
    win.find<QComboBox>("Cb_wmdType")->setCurrentIndex(1);
    win.find<QRadioButton>("Opt_wmdStyle1")->setChecked(true);
    win.find<QLineEdit>("Txt_wmtText")->setText(QStringLiteral("draft"));
    win.find<QRadioButton>("PPST2")->setChecked(true);
    win.find<QSlider>("Slider_Opacity")->setValue(80);
    QTest::mouseClick(win.find<QPushButton>("CmdOk"), Qt::LeftButton);
    QCOMPARE(win.frm->result(), int(QDialog::Accepted));
    QCOMPARE(win.w.stored(keys::isMarkDate), QStringLiteral("True"));
    QCOMPARE(win.w.stored(keys::isMarkText), QStringLiteral("False"));
    QCOMPARE(win.w.stored(keys::isWM), QStringLiteral("True"));
    QCOMPARE(win.w.stored(keys::MarkDateType), QStringLiteral("1"));
    QCOMPARE(win.w.stored(keys::MarkDateStyle), QStringLiteral("1"));
    QCOMPARE(win.w.stored(keys::MarkTextText), QStringLiteral("draft"));
    QCOMPARE(win.w.stored(keys::MarkPicPos), QStringLiteral("2"));
    QCOMPARE(win.w.stored(keys::MarkPicOpacity), QStringLiteral("80"));
    QVERIFY(win.frm->taskMarks() == std::nullopt);
  }

  // Cancel throws away the ticked text box and the new text. It still rewrites isWM, because no
  // mark is on, both in the file and in the live settings.
  void cancelStoresNothingButAllOffClearsTheMasterSwitch() {
    Window win(u8("isWM=True\r\nisMarkText=False\r\n"));
    win.frm->show();
    win.find<QCheckBox>("Chk_MarkText")->setChecked(true);
    win.find<QLineEdit>("Txt_wmtText")->setText(QStringLiteral("draft"));
    QTest::mouseClick(win.find<QPushButton>("CmdCancel"), Qt::LeftButton);
    QCOMPARE(win.frm->result(), int(QDialog::Rejected));
    QCOMPARE(win.w.stored(keys::isMarkText), QStringLiteral("False"));
    QCOMPARE(win.w.stored(keys::MarkTextText), u8("紫晶鹿截屏"));
    QCOMPARE(win.w.stored(keys::isWM), QStringLiteral("False"));
    QVERIFY(!win.w.settings->boolValue(keys::isWM));
  }

  // The marks of this run decide, not the stored keys: a stored picture mark whose file is gone is off.
  void cancelJudgesTheMasterSwitchByTheMarksOfThisRun_data() {
    // The picture file is present only in the second row, which is why isWM differs between the
    // rows.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("isWM");
    QTest::newRow("picture file missing: no mark on") << QString() << "False";
    QTest::newRow("picture file present: its mark is on") << u8("logo.png") << "True";
  }
  void cancelJudgesTheMasterSwitchByTheMarksOfThisRun() {
    QFETCH(QString, picture);
    QFETCH(QString, isWM);
    Window win(u8("isWM=True\r\nisMarkPic=True\r\nisMarkText=False\r\nisMarkDate=False\r\n"
                  "MarkPicFileName=logo.png\r\n"),
               std::nullopt, picture);
    win.frm->show();
    QTest::mouseClick(win.find<QPushButton>("CmdCancel"), Qt::LeftButton);
    QCOMPARE(win.frm->result(), int(QDialog::Rejected));
    QCOMPARE(win.w.stored(keys::isWM), isWM);
    QCOMPARE(win.w.stored(keys::isMarkPic), QStringLiteral("True"));  // Cancel stores no mark
  }

  // In task mode, accept() turns the boxes into the task's marks (here the date only) and leaves
  // the isMark switches and isWM as stored. Look settings such as the date type are still saved.
  void taskModeGivesTheTaskItsMarks() {
    Window win(u8("isWM=True\r\nisMarkPic=False\r\nisMarkText=True\r\n"), MarkFlags(Mark::Text));
    win.frm->show();
    win.find<QCheckBox>("Chk_MarkText")->setChecked(false);
    win.find<QCheckBox>("Chk_MarkDate")->setChecked(true);
    win.find<QComboBox>("Cb_wmdType")->setCurrentIndex(2);
    win.frm->accept();
    QCOMPARE(win.frm->taskMarks(), std::optional(MarkFlags(Mark::DateStamp)));
    // The global switches are the task's business no more than the task is theirs; the look is shared.
    QCOMPARE(win.w.stored(keys::isMarkText), QStringLiteral("True"));
    QCOMPARE(win.w.stored(keys::isMarkDate), QStringLiteral("False"));
    QCOMPARE(win.w.stored(keys::isWM), QStringLiteral("True"));
    QCOMPARE(win.w.stored(keys::MarkDateType), QStringLiteral("2"));

    // Clearing every box gives empty marks rather than none, so the task still counts as answered.
    Window none(QString(), MarkFlags(Mark::Text));
    none.find<QCheckBox>("Chk_MarkText")->setChecked(false);
    none.frm->accept();
    QCOMPARE(none.frm->taskMarks(), std::optional(MarkFlags()));
  }

  // The gate closes while the dialog is shown and opens again on reject, so captures wait while
  // the settings are open.
  void captureTriggersWaitWhileOpen() {
    Window win;
    QVERIFY(win.gate.isOpen());
    win.frm->show();
    QVERIFY(!win.gate.isOpen());
    win.frm->reject();
    QVERIFY(win.gate.isOpen());
  }

  // Opacity 100 and position 0 make the picture show fully in the top-left corner. Scaled by
  // 20/81, the 60 by 40 picture becomes about 15 by 10, placed 3 pixels in from the corner.
  void previewShowsTheTickedMarks() {
    Window win(u8("MarkPicFileName=logo.png\r\nMarkPicPos=0\r\nMarkPicOpacity=100\r\n"), std::nullopt, u8("logo.png"));
    auto* preview = win.find<WatermarkPreview>("xPage");
    const QImage desktop = WatermarkPreview::miniatureDesktop();
    QCOMPARE(preview->page(), desktop);
    struct Step {
      const char* box;
      QRect area;  // where the mark shows on the page
    } const steps[] = {
        {"Chk_MarkPic", QRect(3, 3, 15, 10)},        // 60 x 40 at 20/81, 3 from the corner
        {"Chk_MarkText", QRect(100, 80, 84, 40)},    // the middle
        {"Chk_MarkDate", QRect(150, 190, 130, 20)},  // the lower right corner
    };
    for (const Step& step : steps) {
      const QImage before = preview->page();
      win.find<QCheckBox>(step.box)->setChecked(true);
      // Only the expected area is compared, so the test checks that each mark shows there, not
      // that nothing else changed.
      QVERIFY2(preview->page().copy(step.area) != before.copy(step.area), step.box);
    }
  }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(SetWMFrmTest)
#include "SetWMFrmTest.moc"
