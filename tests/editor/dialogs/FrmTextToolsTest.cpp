#include "app/AppSettings.h"
#include "core/Clock.h"
#include "editor/dialogs/FrmTextTools.h"
#include "settings/SettingKeys.h"
#include "support/ManualTimerSource.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pictoly;

class FrmTextToolsTest : public QObject {
  Q_OBJECT

  // The dialog over a stand-in editor, with settings of a first start, hand-moved time and the
  // installed fonts as the program passes them.
  struct World {
    // app is declared first, so the settings exist before the dialog is built from them.
    AppSettings app;
    FakeClock clock{QDateTime(QDate(2026, 3, 1), QTime(13, 5, 9))};
    // These timers fire only when advance is called, and they read the time from clock.
    test::ManualTimerSource timers{&clock};
    QWidget editor;
    // QPointer becomes null when the dialog deletes itself after closing, which the closing test
    // waits for.
    QPointer<FrmTextTools> dialog;
    QStringList fonts{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"), QStringLiteral("文泉驿正黑")};

    // before runs on the settings ahead of construction, so the dialog shows those values from the
    // start.
    explicit World(const std::function<void(Settings&)>& before = {}) {
      if (before) before(app.settings);
      editor.setGeometry(100, 100, 800, 600);
      // The editor is the parent, so the dialog sits over it while staying modeless.
      dialog = new FrmTextTools({app.settings, fonts, timers, clock}, &editor);
      dialog->show();
      QApplication::setActiveWindow(dialog);
      // Advancing 100 ms runs the timer that moves focus into the text field 10 ms after opening.
      timers.advance(100);
    }
    ~World() { delete dialog; }
    template <typename T>
    T* find(const char* name) const {
      // Controls are found by object name, so these tests depend on the names the dialog gives
      // them.
      return dialog->findChild<T*>(QLatin1String(name));
    }
    QPlainTextEdit* field() const { return dialog->textField(); }
    QComboBox* used() const { return find<QComboBox>("Cb_UsedText"); }
    QAction* listItem(const char* name) const { return dialog->listMenu()->findChild<QAction*>(QLatin1String(name)); }
    // The value comes back as written, for example "True", "False", "12" or "10.5".
    QString stored(const char* key) const { return app.stored(key); }
    void retype(QComboBox* box, const QString& text) {
      // Selecting all first makes the typed text replace the combo's text, as a user would.
      box->lineEdit()->selectAll();
      QTest::keyClicks(box->lineEdit(), text);
    }
  };

 private slots:
  // A size with a size name is shown by that name, even 36, which has no entry in the drop-down
  // list. Any other size is shown as a number.
  void showsTheSettingsWithSizeNames_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12 is 小四") << 12.0 << QStringLiteral("小四");
    QTest::newRow("36 is 小初, not in the list") << 36.0 << QStringLiteral("小初");
    QTest::newRow("10.5 is 五号") << 10.5 << QStringLiteral("五号");
    QTest::newRow("13 as the number") << 13.0 << QStringLiteral("13");
  }
  void showsTheSettingsWithSizeNames() {
    QFETCH(double, points);
    QFETCH(QString, shown);
    World w([points](Settings& s) {
      s.setReal(keys::FontSize, points);
      s.setText(keys::FontName, QStringLiteral("DejaVu Serif"));
      s.setBool(keys::FontItalic, true);
      s.setInt(keys::FontAlign, 1);
      s.setInt(keys::FontVAlign, 0);
    });
    QCOMPARE(w.dialog->windowTitle(), QStringLiteral("编辑文字"));
    QVERIFY(!w.dialog->isModal());
    QCOMPARE(w.dialog->parentWidget(), &w.editor);
    QCOMPARE(w.find<QComboBox>("Cb_FontSize")->currentText(), shown);
    QCOMPARE(w.find<QComboBox>("Cb_FontName")->currentText(), QStringLiteral("DejaVu Serif"));
    QVERIFY(!w.find<QAbstractButton>("Text_Style0")->isChecked());
    QVERIFY(w.find<QAbstractButton>("Text_Style1")->isChecked());
    QVERIFY(w.find<QRadioButton>("Text_Align1")->isChecked());
    QCOMPARE(w.find<QRadioButton>("Text_Align1")->text(), QStringLiteral("右边"));
    QVERIFY(w.find<QRadioButton>("Text_VAlign0")->isChecked());
    QCOMPARE(w.find<QRadioButton>("Text_VAlign2")->text(), QStringLiteral("中间"));
    // Showing writes nothing.
    QCOMPARE(w.stored("FontBold"), QStringLiteral("False"));
  }

  void controlsCarryTheirTextsAndTips() {
    World w;
    const char* const tips[][2] = {{"Text_Style0", "粗体(Ctrl+B)"},
                                   {"Text_Style1", "斜体(Ctrl+I)"},
                                   {"Text_Style2", "下划线(Ctrl+U)"},
                                   {"Text_Style3", "阴影(Ctrl+W)"},
                                   {"Cmd_DefaultStyle", "恢复默认文本样式(Ctrl+D)"}};
    // Each tip names its shortcut, and every shortcut is tested below.
    for (const auto& tip : tips) QCOMPARE(w.find<QWidget>(tip[0])->toolTip(), QString::fromUtf8(tip[1]));
    QCOMPARE(w.find<QAbstractButton>("Cmd_Close")->text(), QStringLiteral("关闭(&C)"));
    QCOMPARE(w.find<QAbstractButton>("Cmd_ListManage")->text(), QStringLiteral("列表管理↓"));
    QCOMPARE(w.listItem("mnuDelCurrent")->text(), QStringLiteral("删除当前(&E)"));
    QCOMPARE(w.listItem("mnuClearList")->text(), QStringLiteral("清空列表(&L)..."));
    QCOMPARE(w.dialog->insertMenu()->title(), QStringLiteral("插入(&I)..."));
    // The font name box takes at most 50 characters and the size box at most 4.
    QCOMPARE(w.find<QComboBox>("Cb_FontName")->lineEdit()->maxLength(), 50);
    QCOMPARE(w.find<QComboBox>("Cb_FontSize")->lineEdit()->maxLength(), 4);
    // Wraps as the tool's layout of the box does.
    QCOMPARE(w.field()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(w.field()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Focused 10 ms after opening.
    QCOMPARE(QApplication::focusWidget(), w.field());
  }

  void typingSendsTheRawTextWithCrLf() {
    World w;
    QSignalSpy raw(w.dialog, &FrmTextTools::rawTextChanged);
    QTest::keyClicks(w.field(), QStringLiteral("ab"));
    QTest::keyClick(w.field(), Qt::Key_Return);
    QTest::keyClicks(w.field(), QStringLiteral("c"));
    // Return is passed on as CR LF, although the field itself holds a bare LF.
    QCOMPARE(raw.last().at(0).toString(), QStringLiteral("ab\r\nc"));
    QCOMPARE(w.dialog->rawText(), QStringLiteral("ab\r\nc"));
    // The box's text in, nothing told back.
    w.dialog->setRawText(QStringLiteral("x\r\ny"));
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("x\ny"));
    // The four signals come from a, b, Return and c; setRawText adds none.
    QCOMPARE(raw.size(), 4);
  }

  void inputMethodCommitReachesTheRawText() {
    World w;
    QSignalSpy raw(w.dialog, &FrmTextTools::rawTextChanged);
    QTest::keyClicks(w.field(), QStringLiteral("A "));
    // The input method composes, then commits the Chinese characters.
    QInputMethodEvent composing(QStringLiteral("ceshi"), {});
    QApplication::sendEvent(w.field(), &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("测试"));
    QApplication::sendEvent(w.field(), &commit);
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("A 测试"));
    QCOMPARE(raw.last().at(0).toString(), QStringLiteral("A 测试"));
  }

  void styleKeysToggleAndInsertNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("toggle");
    QTest::newRow("Ctrl+B bold") << int(Qt::Key_B) << QStringLiteral("FontBold") << QStringLiteral("Text_Style0");
    QTest::newRow("Ctrl+I italic") << int(Qt::Key_I) << QStringLiteral("FontItalic") << QStringLiteral("Text_Style1");
    QTest::newRow("Ctrl+U underline") << int(Qt::Key_U) << QStringLiteral("FontUnderline")
                                      << QStringLiteral("Text_Style2");
    QTest::newRow("Ctrl+W shadow") << int(Qt::Key_W) << QStringLiteral("FontShadow") << QStringLiteral("Text_Style3");
  }
  void styleKeysToggleAndInsertNothing() {
    QFETCH(int, key);
    QFETCH(QString, setting);
    QFETCH(QString, toggle);
    World w;
    QSignalSpy changed(w.dialog, &FrmTextTools::textSettingsChanged);
    QTest::keyClicks(w.field(), QStringLiteral("x"));
    // From the text field and from another control alike.
    QTest::keyClick(w.field(), Qt::Key(key), Qt::ControlModifier);
    // Each press toggles the style and saves it at once, so the setting reads True after the first
    // press and False after the second.
    QCOMPARE(w.stored(setting.toLatin1().constData()), QStringLiteral("True"));
    QVERIFY(w.find<QAbstractButton>(toggle.toLatin1().constData())->isChecked());
    QTest::keyClick(w.find<QComboBox>("Cb_FontSize")->lineEdit(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(w.stored(setting.toLatin1().constData()), QStringLiteral("False"));
    // There is one textSettingsChanged per toggle. The shortcut letter goes into neither the field
    // nor the size box.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("x"));
    QCOMPARE(w.find<QComboBox>("Cb_FontSize")->currentText(), QStringLiteral("小四"));
  }

  void tabMovesOnInsteadOfTyping() {
    World w;
    QTest::keyClicks(w.field(), QStringLiteral("x"));
    // Tab moves focus on instead of inserting a tab character.
    QTest::keyClick(w.field(), Qt::Key_Tab);
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("x"));
    QVERIFY(!w.field()->hasFocus());
  }

  void clicksSaveEveryTextSetting() {
    World w;
    QSignalSpy changed(w.dialog, &FrmTextTools::textSettingsChanged);
    // Each click saves at once and emits once.
    w.find<QAbstractButton>("Text_Style3")->click();
    w.find<QRadioButton>("Text_Align0")->click();
    w.find<QRadioButton>("Text_VAlign1")->click();
    QCOMPARE(changed.size(), 3);
    QCOMPARE(w.stored("FontShadow"), QStringLiteral("True"));
    QCOMPARE(w.stored("FontAlign"), QStringLiteral("0"));
    QCOMPARE(w.stored("FontVAlign"), QStringLiteral("1"));
    // Each write holds all eight.
    QCOMPARE(w.stored("FontName"), QStringLiteral("宋体"));
    // Untouched settings are written with their defaults, such as size 12.
    QCOMPARE(w.stored("FontSize"), QStringLiteral("12"));
  }

  void ctrlDRestoresTheDefaultStyleAndFocusesTheText() {
    // Every value here differs from the default, so the reset shows in each.
    World w([](Settings& s) {
      s.setText(keys::FontName, QStringLiteral("DejaVu Sans"));
      s.setReal(keys::FontSize, 48);
      s.setBool(keys::FontBold, true);
      s.setBool(keys::FontShadow, true);
      s.setInt(keys::FontAlign, 0);
      s.setInt(keys::FontVAlign, 1);
    });
    w.find<QComboBox>("Cb_FontName")->lineEdit()->setFocus();
    // Ctrl+D works from the font name box too, and afterwards focus goes to the text field.
    QTest::keyClick(w.find<QComboBox>("Cb_FontName")->lineEdit(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.stored("FontName"), QStringLiteral("宋体"));
    QCOMPARE(w.stored("FontSize"), QStringLiteral("12"));
    QCOMPARE(w.stored("FontBold"), QStringLiteral("False"));
    QCOMPARE(w.stored("FontShadow"), QStringLiteral("False"));
    // The default for both alignments is 2.
    QCOMPARE(w.stored("FontAlign"), QStringLiteral("2"));
    QCOMPARE(w.stored("FontVAlign"), QStringLiteral("2"));
    QCOMPARE(w.find<QComboBox>("Cb_FontName")->currentText(), QStringLiteral("宋体"));
    QCOMPARE(w.find<QComboBox>("Cb_FontSize")->currentText(), QStringLiteral("小四"));
    QVERIFY(!w.find<QAbstractButton>("Text_Style0")->isChecked());
    QVERIFY(w.find<QRadioButton>("Text_Align2")->isChecked());
    QVERIFY(w.field()->hasFocus());
  }

  void fontNameOnlyAnInstalledOneExactly() {
    World w;
    QComboBox* name = w.find<QComboBox>("Cb_FontName");
    // Only an exact, case-sensitive match with a font in the list is saved; lower case or a prefix
    // leaves the default.
    for (const char* typed : {"NoSuchFont", "dejavu serif", "DejaVu"}) {
      name->setEditText(QString::fromUtf8(typed));
      QCOMPARE(w.stored("FontName"), QStringLiteral("宋体"));
    }
    // Index 2 is the third font in the list.
    name->setCurrentIndex(2);
    QCOMPARE(w.stored("FontName"), QStringLiteral("文泉驿正黑"));
    name->setEditText(QStringLiteral("DejaVu Serif"));
    QCOMPARE(w.stored("FontName"), QStringLiteral("DejaVu Serif"));
  }

  void fontSizeNamesNumbersAndTheCap_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("五号") << QStringLiteral("五号") << QStringLiteral("10.5") << QStringLiteral("五号");
    QTest::newRow("a number") << QStringLiteral("20") << QStringLiteral("20") << QStringLiteral("20");
    // 500 is the highest size stored.
    QTest::newRow("600 becomes 500") << QStringLiteral("600") << QStringLiteral("500") << QStringLiteral("500");
    // Text that is neither a size name nor a number keeps the stored size, but is still shown as
    // typed.
    QTest::newRow("not a size") << QStringLiteral("ab") << QStringLiteral("12") << QStringLiteral("ab");
  }
  void fontSizeNamesNumbersAndTheCap() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    World w;
    QComboBox* size = w.find<QComboBox>("Cb_FontSize");
    size->setEditText(typed);
    QCOMPARE(w.stored("FontSize"), stored);
    QCOMPARE(size->currentText(), shown);
  }

  void usedTextsNewestFirstChosenIntoTheField() {
    World w;
    QSignalSpy raw(w.dialog, &FrmTextTools::rawTextChanged);
    QSignalSpy removed(w.dialog, &FrmTextTools::deleteUsedTextRequested);
    QAction* remove = w.listItem("mnuDelCurrent");
    QAction* clear = w.listItem("mnuClearList");
    // Clearing is disabled while the list is empty.
    QVERIFY(!clear->isEnabled());
    // Used texts are given oldest first. The combo shows an empty item first, then the texts
    // newest first, with a line break shown as a full-width space.
    w.dialog->setUsedTexts({QStringLiteral("旧"), QStringLiteral("一\r\n二")});
    QCOMPARE(w.used()->count(), 3);
    QCOMPARE(w.used()->itemText(0), QString());
    QCOMPARE(w.used()->itemText(1), QStringLiteral("一　二"));
    QCOMPARE(w.used()->itemText(2), QStringLiteral("旧"));
    QVERIFY(clear->isEnabled());
    // Delete stays disabled while the empty item is current.
    QVERIFY(!remove->isEnabled());

    // Chosen with the keyboard as a user does.
    w.used()->setFocus();
    // Down selects the newest text and puts its full text in the field, with the break restored.
    QTest::keyClick(w.used(), Qt::Key_Down);
    QCOMPARE(w.used()->currentIndex(), 1);
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("一\n二"));
    QCOMPARE(raw.last().at(0).toString(), QStringLiteral("一\r\n二"));
    QVERIFY(remove->isEnabled());
    // Deleting emits deleteUsedTextRequested with the entry's raw text, CR LF included.
    remove->trigger();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("一\r\n二"));

    // Typing puts the list back on its empty item.
    QTest::keyClicks(w.field(), QStringLiteral("!"));
    // Editing the field puts the combo back on its empty item, which disables delete again.
    QCOMPARE(w.used()->currentIndex(), 0);
    QVERIFY(!remove->isEnabled());
  }

  void clearingIsAskedForByTheController() {
    World w;
    QSignalSpy clear(w.dialog, &FrmTextTools::clearUsedTextsRequested);
    w.dialog->setUsedTexts({QStringLiteral("a")});
    // The menu item emits clearUsedTextsRequested once.
    w.listItem("mnuClearList")->trigger();
    QCOMPARE(clear.size(), 1);
  }

  void datesFollowTheClockWhileShown() {
    World w;
    QMenu* dates = w.dialog->insertMenu()->findChild<QMenu*>(QStringLiteral("InsertDates"));
    QVERIFY(dates);
    QCOMPARE(dates->title(), QStringLiteral("日期时间(&D)"));
    // The date submenu holds the nine strings for the clock's time, in the order of dateTimeItems.
    QCOMPARE(dates->actions().size(), 9);
    QCOMPARE(dates->actions().at(0)->text(), QStringLiteral("2026-3-1"));
    // 13:05:09 is shown as PM 1:05:09.
    QCOMPARE(dates->actions().at(8)->text(), QStringLiteral("PM 1:05:09"));
    w.clock.set(QDateTime(QDate(2026, 3, 2), QTime(0, 0, 1)));
    // Advancing a second lets the dialog's timer rebuild the items from the new clock time.
    w.timers.advance(1000);
    QCOMPARE(dates->actions().at(4)->text(), QStringLiteral("星期一 2026.3.2"));
    // Hidden, the dialog's timer rests.
    w.dialog->hide();
    w.clock.set(QDateTime(QDate(2026, 3, 3), QTime(0, 0, 1)));
    // While the dialog is hidden no rebuild happens, so the items still show March 2.
    w.timers.advance(5000);
    QCOMPARE(dates->actions().at(0)->text(), QStringLiteral("2026-3-2"));
  }

  void insertMenuPutsItsTextAtTheCaret() {
    World w;
    QTest::keyClicks(w.field(), QStringLiteral("abcd"));
    // Over a selection of "bc".
    QTextCursor cursor = w.field()->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    w.field()->setTextCursor(cursor);
    // The name carries group 0 and character index 10. Clicking it replaces the selected "bc" with
    // the symbol.
    auto* symbol = w.dialog->insertMenu()->findChild<QToolButton*>(QStringLiteral("Insert0_10"));
    QCOMPARE(symbol->text(), QStringLiteral("②"));
    symbol->click();
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("a②d"));
    // The disabled places are the spaces of the lists.
    QVERIFY(!w.dialog->insertMenu()->findChild<QToolButton*>(QStringLiteral("Insert0_69"))->isEnabled());
    // A date after text comes with a space before it.
    QMenu* dates = w.dialog->insertMenu()->findChild<QMenu*>(QStringLiteral("InsertDates"));
    w.field()->moveCursor(QTextCursor::End);
    // Item 2 is the dotted date. After "a②d" it comes with a space; in an empty field it comes
    // without one.
    dates->actions().at(2)->trigger();
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("a②d 2026.3.1"));
    w.field()->clear();
    dates->actions().at(2)->trigger();
    QCOMPARE(w.field()->toPlainText(), QStringLiteral("2026.3.1"));
  }

  void ctrlNOpensTheInsertMenu() {
    World w;
    // Ctrl+N opens the insert menu and types nothing.
    QTest::keyClick(w.field(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(w.dialog->insertMenu()->isVisible());
    QCOMPARE(w.field()->toPlainText(), QString());
    w.dialog->insertMenu()->close();
  }

  void textStopsAtItsLength() {
    World w;
    // Text set past the limit is cut to kMaxTextLength.
    w.dialog->setRawText(QString(5000, QLatin1Char('a')));
    QCOMPARE(w.field()->toPlainText().size(), FrmTextTools::kMaxTextLength);
    w.field()->moveCursor(QTextCursor::Start);
    // When the field is full, typed keys are dropped, and the text still starts with 'a'.
    QTest::keyClicks(w.field(), QStringLiteral("xy"));
    QCOMPARE(w.field()->toPlainText().size(), FrmTextTools::kMaxTextLength);
    QVERIFY(w.field()->toPlainText().startsWith(QLatin1Char('a')));
    // Room for one: the first of a paste goes in.
    w.field()->textCursor().deletePreviousChar();
    w.field()->moveCursor(QTextCursor::End);
    w.field()->textCursor().deletePreviousChar();
    // With room for one character, only the x of "xyz" goes in, at the end.
    w.field()->insertPlainText(QStringLiteral("xyz"));
    QCOMPARE(w.field()->toPlainText().size(), FrmTextTools::kMaxTextLength);
    QVERIFY(w.field()->toPlainText().endsWith(QStringLiteral("ax")));
  }

  void closingTellsWhetherTheTextWasEmpty_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<bool>("empty");
    QTest::newRow("close button, empty") << QString() << false << true;
    QTest::newRow("close button, text") << QStringLiteral("t") << false << false;
    QTest::newRow("Esc, empty") << QString() << true << true;
  }
  void closingTellsWhetherTheTextWasEmpty() {
    QFETCH(QString, text);
    QFETCH(bool, byEscape);
    QFETCH(bool, empty);
    World w;
    // closedByUser carries whether the text was empty when the dialog closed.
    QSignalSpy closed(w.dialog, &FrmTextTools::closedByUser);
    QTest::keyClicks(w.field(), text);
    if (byEscape) {
      QTest::keyClick(w.field(), Qt::Key_Escape);
    } else {
      w.find<QAbstractButton>("Cmd_Close")->click();
    }
    QCOMPARE(closed.size(), 1);
    // Esc closes the dialog in the same way as the close button.
    QCOMPARE(closed.at(0).at(0).toBool(), empty);
    // It goes once closed.
    QTRY_VERIFY(w.dialog.isNull());
  }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot.
QTEST_MAIN(FrmTextToolsTest)
#include "FrmTextToolsTest.moc"
