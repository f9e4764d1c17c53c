/*
 * Tests the hotkey tables and HotkeyManager against a fake global-hotkey service, a recording
 * messenger and a config.ini in a temp folder. Free-standing tests pin the key list, the text form
 * of a combination and the six defaults. The fixture builds the real ConfigStore and Settings
 * chain. This lets registerAtStartup and apply be checked on three sides at once: the fake's
 * registered map and call log, the messages shown, and the keys written to the file.
 * HotkeyApplyTest starts each case after a clean startup with the log emptied.
 */
#include "common/Gb18030.h"
#include "fakes/FakeGlobalHotkeys.h"
#include "hotkeys/HotkeyManager.h"
#include "output/RecordingMessenger.h"
#include "settings/ConfigStore.h"
#include "settings/IniDocument.h"
#include "settings/Settings.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <vector>

using namespace pictoly;

namespace {

constexpr GlobalHotkeys::Modifiers kCtrlShift = GlobalHotkeys::Ctrl | GlobalHotkeys::Shift;
constexpr quint32 kXkC = 0x63;
constexpr quint32 kXkR = 0x72;
constexpr quint32 kXk1 = 0x31;
constexpr quint32 kXk5 = 0x35;

// Indices run A to Z at 0 to 25, digits 1 to 9 at 26 to 34 with 0 at 35, and F1 to F12 at 36 to
// 47. PrtScr and the backquote follow, and index 50 is the no-key entry, which has no keysym.
// Indices outside the list also give no keysym.
TEST(HotkeyKeyList, TextsAndKeysymsFollowTheListOrder) {
  const QStringList& texts = hotkeyKeyTexts();
  ASSERT_EQ(texts.size(), kHotkeyKeyCount);
  struct Case {
    int index;
    const char* text;
    std::optional<quint32> keysym;
  };
  const Case cases[] = {
      {0, "A", 0x61},         {2, "C", 0x63},  {25, "Z", 0x7a},          {26, "1", 0x31},
      {34, "9", 0x39},        {35, "0", 0x30}, {36, "F1", 0xffbe},       {47, "F12", 0xffc9},
      {48, "PrtScr", 0xff61}, {49, "`", 0x60}, {50, "无", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts.at(c.index), QString::fromUtf8(c.text)) << c.index;
    EXPECT_EQ(hotkeyKeysym(c.index), c.keysym) << c.index;
  }
  EXPECT_EQ(hotkeyKeysym(-1), std::nullopt);
  EXPECT_EQ(hotkeyKeysym(51), std::nullopt);
}

// As the cases show, a HotkeyCombo holds ctrl, shift, alt and a key index. Modifiers print as
// CTRL, SHIFT, ALT in that order, each in angle brackets, before the key text. A combo whose key
// is kNoKey prints as empty even with modifiers ticked.
TEST(HotkeyText, ModifiersInFixedOrderThenTheKey) {
  struct Case {
    HotkeyCombo combo;
    const char* text;
  };
  const Case cases[] = {
      {{true, true, false, 2}, "<CTRL><SHIFT><C>"},
      {{true, true, true, 48}, "<CTRL><SHIFT><ALT><PrtScr>"},
      {{false, false, true, 49}, "<ALT><`>"},
      {{false, false, false, 36}, "<F1>"},
      {{true, true, false, kNoKey}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(hotkeyText(c.combo), QString::fromUtf8(c.text)) << c.text;
}

// Hotkeys 0 to 5 default to Ctrl+Shift with C, R, 1, 2, 3 and 4 in turn.
TEST(HotkeyCatalogue, DefaultsAreCtrlShiftWithCR1234) {
  const QStringList expected{"<CTRL><SHIFT><C>", "<CTRL><SHIFT><R>", "<CTRL><SHIFT><1>",
                             "<CTRL><SHIFT><2>", "<CTRL><SHIFT><3>", "<CTRL><SHIFT><4>"};
  for (int n = 0; n < kHotkeyCount; ++n) EXPECT_EQ(hotkeyText(defaultHotkeyCombo(n)), expected.at(n)) << n;
  EXPECT_EQ(hotkeyCatalogue()[0].name, QStringLiteral("全局捕捉热键"));
  EXPECT_EQ(hotkeyCatalogue()[5].label, QStringLiteral("固定区域捕捉："));
  EXPECT_EQ(HotkeyManager::actionOf(4), HotkeyAction::CaptureSelectedRegion);
}

// A program folder with config.ini, the fake hotkeys and the recorded messages.
class HotkeyManagerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order. So the temp folder exists before its path is taken,
  // the store exists before the settings, and the settings, fake and messenger all exist before
  // they are handed to the manager.
  HotkeyManagerTest()
      : m_appDir(m_dir.path() + u'/'),
        m_store(m_appDir + "config.ini", m_appDir + "skins/skins.sc"),
        m_settings(m_store, {m_appDir, m_appDir + "shots/", m_appDir + "ext/"}),
        m_manager(m_settings, m_hotkeys, m_messenger) {}

  // Writes the [Setting] section GB18030-encoded with CRLF line ends. It must run before
  // registerAtStartup, which reads the file.
  void givenConfig(const QString& settingLines) {
    ASSERT_TRUE(test::spill(m_appDir + "config.ini", gb18030::encode("[Setting]\r\n" + settingLines)));
  }
  // Reads the key back from disk, not from memory, so a check on it proves the value reached the
  // file.
  std::optional<QString> stored(const QString& key) const {
    return IniDocument::parse(test::slurp(m_appDir + "config.ini")).value("Setting", key);
  }
  QStringList messageTexts() const {
    QStringList texts;
    for (const auto& m : m_messenger.messages) texts.append(m.text);
    return texts;
  }

  QTemporaryDir m_dir;
  QString m_appDir;
  ConfigStore m_store;
  Settings m_settings;
  FakeGlobalHotkeys m_hotkeys;
  RecordingMessenger m_messenger;
  HotkeyManager m_manager;
};

TEST_F(HotkeyManagerTest, FirstStartRegistersTheDefaultsAndWritesThem) {
  m_manager.registerAtStartup();

  EXPECT_FALSE(m_manager.hotkeyConflict());
  EXPECT_TRUE(m_messenger.messages.empty());
  ASSERT_EQ(m_hotkeys.registered().size(), 6u);
  EXPECT_EQ(m_hotkeys.registered().at(0), (FakeGlobalHotkeys::Combination{kCtrlShift, kXkC}));
  EXPECT_EQ(m_hotkeys.registered().at(1), (FakeGlobalHotkeys::Combination{kCtrlShift, kXkR}));
  EXPECT_EQ(m_hotkeys.registered().at(5), (FakeGlobalHotkeys::Combination{kCtrlShift, 0x34u}));
  // With no config.ini the defaults are written out. HotKeyItem5 stores key index 29, which is 4,
  // since 1 sits at 26.
  EXPECT_EQ(stored("HotKeyOK0"), "True");
  EXPECT_EQ(stored("HotKeyAlt3"), "False");
  EXPECT_EQ(stored("HotKeyItem5"), "29");
  EXPECT_EQ(m_manager.globalHotkeyText(), "<CTRL><SHIFT><C>");

  QSignalSpy activated(&m_hotkeys, &GlobalHotkeys::activated);
  // Hotkey 2 defaults to Ctrl+Shift+1, so this press must emit activated with id 2.
  m_hotkeys.press(kCtrlShift, kXk1);
  ASSERT_EQ(activated.size(), 1);
  EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
}

// The mode buttons' tooltips name these: only a hotkey that is on, and only for its own mode.
TEST_F(HotkeyManagerTest, ModeHotkeyTextsNameTheHotkeyOfEachMode) {
  // Hotkey 3 gets the no-key entry 50, hotkey 4 gains Alt and hotkey 5 is switched off. Only mode
  // values 0 and 2 keep a text, Ctrl+Shift+1 and Ctrl+Shift+Alt+3; every other mode reads empty.
  givenConfig("HotKeyItem3=50\r\nHotKeyAlt4=True\r\nHotKeyOK5=False\r\n");
  m_manager.registerAtStartup();
  const QStringList expected{"<CTRL><SHIFT><1>", "", "<CTRL><SHIFT><ALT><3>", "", "", "", ""};
  for (const SnapMode mode : allSnapModes())
    EXPECT_EQ(m_manager.modeHotkeyText(mode), expected.at(snapModeValue(mode))) << snapModeValue(mode);
  // The current-mode action maps to no single mode, while the fixed-region action maps to its own.
  EXPECT_EQ(captureModeOf(HotkeyAction::CaptureCurrentMode), std::nullopt);
  EXPECT_EQ(captureModeOf(HotkeyAction::CaptureFixedRegion), SnapMode::FixedRegion);
}

TEST_F(HotkeyManagerTest, StartupConflictWarnsNamesTheHotkeyAndKeepsTheFile) {
  // Another program holds Ctrl+Shift+C, the default of hotkey 0, so that registration fails.
  m_hotkeys.takeByOtherProgram(kCtrlShift, kXkC);
  m_manager.registerAtStartup();

  EXPECT_TRUE(m_manager.hotkeyConflict());
  ASSERT_EQ(m_messenger.messages.size(), 1);
  EXPECT_EQ(m_messenger.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(m_messenger.messages[0].title, "紫晶鹿截屏2026");
  EXPECT_EQ(m_messenger.messages[0].text, "热键冲突，注册紫晶鹿截屏 全局捕捉热键 失败，请选择一个其它热键。");
  // The failed hotkey is off in memory only. config.ini still marks it on, and the other five are
  // registered.
  EXPECT_FALSE(m_manager.hotkey(0).enabled);
  EXPECT_EQ(stored("HotKeyOK0"), "True");
  EXPECT_EQ(m_hotkeys.registered().size(), 5u);
}

TEST_F(HotkeyManagerTest, StartupSkipsDisabledAndStoredNoKey) {
  // HotKeyOK1=False skips hotkey 1. Item 50 on hotkey 2 is the no-key entry and leaves it off.
  // Item 99 on hotkey 3 lies outside the list and falls back to the default 27, the 2 key. Hotkey
  // 4 becomes Ctrl+Shift+Alt with index 47, F12.
  givenConfig("HotKeyOK1=False\r\nHotKeyItem2=50\r\nHotKeyItem3=99\r\nHotKeyAlt4=True\r\nHotKeyItem4=47\r\n");
  m_manager.registerAtStartup();

  EXPECT_FALSE(m_manager.hotkeyConflict());
  EXPECT_TRUE(m_messenger.messages.empty());
  EXPECT_FALSE(m_hotkeys.registered().contains(1));
  EXPECT_FALSE(m_hotkeys.registered().contains(2));
  EXPECT_FALSE(m_manager.hotkey(2).enabled);
  EXPECT_EQ(m_manager.hotkey(3).combo.key, 27) << "out-of-range key falls back to the default";
  EXPECT_EQ(m_hotkeys.registered().at(4), (FakeGlobalHotkeys::Combination{kCtrlShift | GlobalHotkeys::Alt, 0xffc9u}));
}

// Startup registration runs first and its log is then cleared, so each case sees only the calls
// made by its own apply.
class HotkeyApplyTest : public HotkeyManagerTest {
 protected:
  void SetUp() override {
    m_manager.registerAtStartup();
    m_hotkeys.log.clear();
  }
};

TEST_F(HotkeyApplyTest, UnchangedControlsTouchNothing) {
  // controls() returns the manager's current combinations; applying them unchanged must make no
  // register or unregister call.
  HotkeyManager::Controls controls = m_manager.controls();
  const auto result = m_manager.apply(controls);
  EXPECT_EQ(result.outcome, HotkeyManager::ApplyOutcome::Applied);
  EXPECT_TRUE(m_hotkeys.log.isEmpty()) << m_hotkeys.log.join(", ").toStdString();
}

TEST_F(HotkeyApplyTest, ChangedHotkeyIsReRegisteredAndSaved) {
  QSignalSpy changed(&m_manager, &HotkeyManager::hotkeysChanged);
  HotkeyManager::Controls controls = m_manager.controls();
  controls[0] = {false, false, true, 36};  // Alt+F1

  EXPECT_EQ(m_manager.apply(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  // Log entries read "unreg id" or "reg id mask keysym", with the keysym in hex. Across these
  // tests the mask is 1 for Alt, 2 for Ctrl and 6 for Ctrl with Shift. A changed hotkey is first
  // released and then registered anew; its boxes are written to the file and hotkeysChanged fires
  // once.
  EXPECT_EQ(m_hotkeys.log, QStringList({"unreg 0", "reg 0 1 ffbe"}));
  EXPECT_EQ(m_manager.globalHotkeyText(), "<ALT><F1>");
  EXPECT_EQ(stored("HotKeyCtrl0"), "False");
  EXPECT_EQ(stored("HotKeyAlt0"), "True");
  EXPECT_EQ(stored("HotKeyItem0"), "36");
  EXPECT_EQ(changed.size(), 1);
}

TEST_F(HotkeyApplyTest, DuplicatesWarnAndRegisterNothing) {
  struct Case {
    const char* what;
    int a, b;
  };
  // Each case gives two hotkeys the same Ctrl+F5 (key 40). When hotkey 0 is not one of the pair it
  // is set to none, so the third case checks a clash between other hotkeys while hotkey 0 is
  // empty. Every case must warn once, focus hotkey 0 and make no register call.
  for (const Case c :
       {Case{"hotkey 0 and another", 0, 3}, Case{"two others", 2, 5}, Case{"with hotkey 0 set to none", 1, 4}}) {
    SCOPED_TRACE(c.what);
    // The messenger keeps messages across passes of the loop, so it is emptied for each case.
    m_messenger.messages.clear();
    HotkeyManager::Controls controls = m_manager.controls();
    if (c.a != 0) controls[0].key = kNoKey;
    controls[c.a] = controls[c.b] = {true, false, false, 40};
    const auto result = m_manager.apply(controls);
    EXPECT_EQ(result.outcome, HotkeyManager::ApplyOutcome::Duplicate);
    EXPECT_EQ(result.focusHotkey, 0);
    EXPECT_EQ(messageTexts(), QStringList{"热键注册失败，热键设置不能相同，请修改后重试。"});
    EXPECT_TRUE(m_hotkeys.log.isEmpty());
  }
}

// Two hotkeys set to none share key 50 but do not count as a clash; both are simply released.
TEST_F(HotkeyApplyTest, TwoHotkeysSetToNoneAreNotDuplicates) {
  HotkeyManager::Controls controls = m_manager.controls();
  controls[2].key = kNoKey;
  controls[3].key = kNoKey;
  EXPECT_EQ(m_manager.apply(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  EXPECT_EQ(m_hotkeys.log, QStringList({"unreg 2", "unreg 3"}));
}

// Applying writes back into the caller's controls: the no-key row has its modifier boxes cleared.
// The file stores that hotkey as off, with every box false and item 50.
TEST_F(HotkeyApplyTest, NoKeyUnregistersClearsTheBoxesAndStoresOff) {
  HotkeyManager::Controls controls = m_manager.controls();
  controls[3].key = kNoKey;

  EXPECT_EQ(m_manager.apply(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  EXPECT_EQ(m_hotkeys.log, QStringList{"unreg 3"});
  EXPECT_EQ(controls[3], (HotkeyCombo{false, false, false, kNoKey}));
  EXPECT_FALSE(m_manager.hotkey(3).enabled);
  EXPECT_EQ(stored("HotKeyOK3"), "False");
  EXPECT_EQ(stored("HotKeyCtrl3"), "False");
  EXPECT_EQ(stored("HotKeyShift3"), "False");
  EXPECT_EQ(stored("HotKeyItem3"), "50");
}

// Ctrl alone with 5 (key 30) is held elsewhere. Apply releases hotkey 2 and fails to register
// Ctrl+5 (mask 2, keysym 35). It then registers the old Ctrl+Shift+1 again and stops, so hotkey
// 4's change is never tried and the file keeps item 26.
TEST_F(HotkeyApplyTest, ConflictRestoresThePreviousCombinationAndStops) {
  m_hotkeys.takeByOtherProgram(GlobalHotkeys::Ctrl, kXk5);
  HotkeyManager::Controls controls = m_manager.controls();
  controls[2] = {true, false, false, 30};  // Ctrl+5: taken
  controls[4] = {true, false, true, 30};   // later: not looked at

  const auto result = m_manager.apply(controls);
  EXPECT_EQ(result.outcome, HotkeyManager::ApplyOutcome::Conflict);
  EXPECT_EQ(result.focusHotkey, 2);
  EXPECT_EQ(messageTexts(), QStringList{"热键冲突，注册紫晶鹿截屏 整个屏幕捕捉热键 失败，请选择一个其它热键。"});
  EXPECT_EQ(m_hotkeys.log, QStringList({"unreg 2", "reg 2 2 35", "reg 2 6 31"}));
  EXPECT_EQ(m_hotkeys.registered().at(2), (FakeGlobalHotkeys::Combination{kCtrlShift, kXk1}));
  EXPECT_EQ(m_manager.hotkey(2).combo, defaultHotkeyCombo(2));
  EXPECT_EQ(m_manager.hotkey(4).combo, defaultHotkeyCombo(4));
  EXPECT_EQ(stored("HotKeyItem2"), "26");
}

// After a startup conflict, hotkey 0 stays off for the run while its controls still show
// Ctrl+Shift+C. Reapplying them counts as unchanged and asks nothing of the fake. Choosing none
// then clears the global text, and Ctrl+Alt+A (key 0) registers.
TEST_F(HotkeyManagerTest, AfterAStartupConflictNoneClearsTheGlobalTextAndAnotherKeyRegisters) {
  m_hotkeys.takeByOtherProgram(kCtrlShift, kXkC);
  m_manager.registerAtStartup();

  // Applying the unchanged combination leaves it off for the run, without asking the server again.
  HotkeyManager::Controls controls = m_manager.controls();
  m_hotkeys.log.clear();
  EXPECT_EQ(m_manager.apply(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  EXPECT_EQ(m_hotkeys.log, QStringList());
  EXPECT_EQ(m_messenger.messages.size(), 1);
  EXPECT_FALSE(m_manager.hotkey(0).enabled);
  EXPECT_EQ(stored("HotKeyOK0"), "True");

  controls[0].key = kNoKey;
  EXPECT_EQ(m_manager.apply(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  EXPECT_EQ(m_manager.globalHotkeyText(), "");

  controls[0] = {true, false, true, 0};
  EXPECT_EQ(m_manager.apply(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  const FakeGlobalHotkeys::Combination ctrlAltA{GlobalHotkeys::Ctrl | GlobalHotkeys::Alt, 0x61u};
  EXPECT_EQ(m_hotkeys.registered().at(0), ctrlAltA);
  EXPECT_EQ(m_manager.globalHotkeyText(), "<CTRL><ALT><A>");
}

// Hotkey 1 is first moved to Shift+Alt+backquote and hotkey 5 to none. applyDefaults resets the
// caller's controls and touches only the hotkeys that changed. Hotkey 1 is released and
// re-registered as Ctrl+Shift+R, and R's index 17 is stored. Hotkey 5 had nothing to release, so
// it is only registered.
TEST_F(HotkeyApplyTest, DefaultsRestoreEveryHotkey) {
  HotkeyManager::Controls controls = m_manager.controls();
  controls[1] = {false, true, true, 49};
  controls[5].key = kNoKey;
  ASSERT_EQ(m_manager.apply(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  m_hotkeys.log.clear();

  EXPECT_EQ(m_manager.applyDefaults(controls).outcome, HotkeyManager::ApplyOutcome::Applied);
  for (int n = 0; n < kHotkeyCount; ++n) EXPECT_EQ(controls[n], defaultHotkeyCombo(n)) << n;
  EXPECT_EQ(m_hotkeys.log, QStringList({"unreg 1", "reg 1 6 72", "reg 5 6 34"}));
  EXPECT_EQ(stored("HotKeyOK5"), "True");
  EXPECT_EQ(stored("HotKeyItem1"), "17");
}

// Hotkey 4 is already off, so unregisterAll must release the rest and leave the fake's map empty.
TEST_F(HotkeyApplyTest, UnregisterAllReleasesTheEnabledOnes) {
  HotkeyManager::Controls controls = m_manager.controls();
  controls[4].key = kNoKey;
  m_manager.apply(controls);
  m_manager.unregisterAll();
  EXPECT_TRUE(m_hotkeys.registered().empty());
}

}  // namespace
