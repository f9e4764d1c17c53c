/*
 * Drives HotkeyPage widgets through QTest. World builds the same chain the program does: the fake
 * grabs are prepared, settings load, HotkeyManager registers at startup, and only then is the page
 * made, so it shows the registered state. Controls are found by object name. Results are checked
 * through the stored config and through key presses on the fake.
 */
#include "fakes/FakeGlobalHotkeys.h"
#include "hotkeys/HotkeyPage.h"
#include "output/RecordingMessenger.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace pictoly;

class HotkeyPageTest : public QObject {
  Q_OBJECT

  struct World {
    QTemporaryDir dir;
    ConfigStore store{dir.filePath("config.ini"), dir.filePath("skins.sc")};
    Settings settings{store, {dir.path() + "/", dir.path() + "/shots/", dir.path() + "/ext/"}};
    FakeGlobalHotkeys grabs;
    RecordingMessenger messenger;
    HotkeyManager hotkeys{settings, grabs, messenger};
    test::ScriptedPrompter prompter;
    // Must stay declared before page. Page's initializer calls make, which assigns this pointer,
    // and members are built in declaration order.
    std::unique_ptr<HotkeyPage> owned;
    HotkeyPage& page;  // made after the hotkeys are loaded, as the main window makes it

    // `before` sets up the desktop the program starts on (a combination another program holds).
    explicit World(const std::function<void(FakeGlobalHotkeys&)>& before = {}) : page(make(before)) {}
    // The before hook runs first, so other programs' grabs already exist when registration
    // happens. The page is built last and returned so the constructor can bind page to it.
    HotkeyPage& make(const std::function<void(FakeGlobalHotkeys&)>& before) {
      if (before) before(grabs);
      settings.loadAtStartup();
      hotkeys.registerAtStartup();
      owned = std::make_unique<HotkeyPage>(hotkeys, prompter);
      return *owned;
    }
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
    QComboBox* keyList(int n) { return page.findChild<QComboBox*>(QStringLiteral("Cmb_HotKeyItem%1").arg(n)); }
  };

 private slots:
  void applyIsEnabledByAChangeAndSetsNoKey() {
    World w;
    // Apply starts disabled and is enabled by any change to a control. Clicking it applies and
    // disables it again.
    QVERIFY(!w.button("Cmd_RegHotKey")->isEnabled());
    QCOMPARE(w.keyList(0)->currentText(), QStringLiteral("C"));
    w.keyList(3)->setCurrentIndex(50);  // "无"
    QVERIFY(w.button("Cmd_RegHotKey")->isEnabled());
    QTest::mouseClick(w.button("Cmd_RegHotKey"), Qt::LeftButton);
    QVERIFY(!w.button("Cmd_RegHotKey")->isEnabled());
    QCOMPARE(w.store.readText("HotKeyOK3", "", WriteBack::No), QStringLiteral("False"));
    QCOMPARE(w.store.readText("HotKeyItem3", "", WriteBack::No), QStringLiteral("50"));
    // Ctrl+Shift+2 (keysym "2") is let go: pressing it reaches nobody, while Ctrl+Shift+1 still works.
    QSignalSpy activated(&w.grabs, &GlobalHotkeys::activated);
    w.grabs.press(GlobalHotkeys::Ctrl | GlobalHotkeys::Shift, 0x32);
    QCOMPARE(activated.count(), 0);
    w.grabs.press(GlobalHotkeys::Ctrl | GlobalHotkeys::Shift, 0x31);
    QCOMPARE(activated.count(), 1);
  }

  // Start-up switched the global hotkey off and enabled "应用热键"; leaving the page applies, and an
  // unchanged page must then be free to go instead of repeating the conflict.
  void applyAfterAStartupConflictLetsThePageGo() {
    World w(
        [](FakeGlobalHotkeys& grabs) { grabs.takeByOtherProgram(GlobalHotkeys::Ctrl | GlobalHotkeys::Shift, 0x63); });
    QCOMPARE(w.messenger.messages.size(), 1);
    // Applying the unchanged page must leave no unapplied changes and add no second message. C
    // stays shown, and the file still marks hotkey 0 on.
    w.page.setApplyEnabled(true);
    w.page.apply();
    QVERIFY(!w.page.hasUnappliedChanges());
    QCOMPARE(w.messenger.messages.size(), 1);
    QCOMPARE(w.keyList(0)->currentText(), QStringLiteral("C"));
    QCOMPARE(w.store.readText("HotKeyOK0", "", WriteBack::No), QStringLiteral("True"));
  }

  void defaultsAskFirst() {
    World w;
    // Hotkey 0 is moved to index 5 and applied, so the defaults have something to undo.
    w.keyList(0)->setCurrentIndex(5);
    QTest::mouseClick(w.button("Cmd_RegHotKey"), Qt::LeftButton);
    w.prompter.answer = false;
    // A refused question leaves the controls alone. An accepted one resets hotkey 0 to C and
    // stores key index 2.
    QTest::mouseClick(w.button("Cmd_DefHotKey"), Qt::LeftButton);
    QCOMPARE(w.prompter.questions.size(), 1);
    QCOMPARE(w.prompter.questions[0].title, QStringLiteral("提示"));
    QCOMPARE(w.prompter.questions[0].text, HotkeyManager::defaultsQuestion());
    QCOMPARE(w.keyList(0)->currentIndex(), 5);
    w.prompter.answer = true;
    QTest::mouseClick(w.button("Cmd_DefHotKey"), Qt::LeftButton);
    QCOMPARE(w.keyList(0)->currentText(), QStringLiteral("C"));
    QCOMPARE(w.store.readText("HotKeyItem0", "", WriteBack::No), QStringLiteral("2"));
  }
};

QTEST_MAIN(HotkeyPageTest)
#include "HotkeyPageTest.moc"
