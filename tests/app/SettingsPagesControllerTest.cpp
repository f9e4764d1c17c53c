/*
 * Builds the main window's settings pages through SettingsPagesController, with fakes for the
 * desktop and a recording messenger, and checks what the pages show and do. World wires the parts
 * in the order the controller needs. It first sets up an optional hotkey manager, registered at
 * start, possibly against a combination another program has taken. It then builds the controller
 * over the main window. The tests cover the tab order, the page that opens first, applying hotkeys
 * when the hotkey page is left, the texts that follow the applied hotkeys, the desktop size, and
 * the storage page following settings changed elsewhere.
 */
#include "actions/ActionRegistry.h"
#include "app/MainFrm.h"
#include "app/SettingsPagesController.h"
#include "core/BusyGate.h"
#include "core/Prompter.h"
#include "fakes/FakeAutostart.h"
#include "fakes/FakeFileManager.h"
#include "fakes/FakeGlobalHotkeys.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeScreenSource.h"
#include "history/HistoryPage.h"
#include "history/HistoryStore.h"
#include "hotkeys/HotkeyManager.h"
#include "hotkeys/HotkeyPage.h"
#include "output/OutputWorld.h"
#include "output/StoragePage.h"
#include "pages/AdvancedPage.h"
#include "pages/GeneralPage.h"
#include "pages/PrintPage.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <optional>

using namespace pictoly;

namespace {

// Answers yes to every question, so no test stops at a dialog and the path after agreement is the
// one exercised.
class YesPrompter final : public Prompter {
 public:
  bool ask(const QString&, const QString&) override { return true; }
};

// The modifier pair behind the <CTRL><SHIFT> prefix in the expected hotkey texts. It is also the
// pair under which a combination is marked as taken.
constexpr GlobalHotkeys::Modifiers kCtrlShift = GlobalHotkeys::Ctrl | GlobalHotkeys::Shift;
// The key code handed to the fake grabber as the taken key when a test asks for a conflict at
// start.
constexpr quint32 kXkC = 0x63;

// The main window of a first start with its pages built; `hotkeys` false is a start without an X
// server, `taken` a combination another program holds when the hotkeys register.
struct World {
  explicit World(bool withHotkeys = true, std::optional<quint32> taken = std::nullopt, bool withScreen = true) {
    // The combination is marked as taken before registration, so registerAtStartup meets the
    // conflict.
    if (taken) grabs.takeByOtherProgram(kCtrlShift, *taken);
    // Without hotkeys the controller gets a null manager and nothing is registered. withScreen
    // false likewise hands it a null screen source.
    if (withHotkeys) {
      // emplace builds the manager inside the optional, which lets a World exist without one.
      hotkeys.emplace(w.settings, grabs, w.messenger);
      hotkeys->registerAtStartup();
    }
    // Two monitors side by side, 1920 and 1280 wide. Their bounding box is 1920 + 1280 = 3200 wide
    // and 1080 high, as the desktop-size test expects.
    screen.setMonitors({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)});
    // pages is declared last, so it is built after every part it is handed and destroyed before
    // them.
    pages = std::make_unique<SettingsPagesController>(SettingsPagesController::Parts{
        frm, w.settings, gate, actions, history, w.messenger, prompter, files, launcher, w.namer, w.dialogs, autostart,
        w.saver, hotkeys ? &*hotkeys : nullptr, withScreen ? &screen : nullptr, QStringLiteral("/opt/Pictoly")});
    pages->build();
  }

  // Pages are looked up by tab index, so these tests pin the order in which build adds them.
  QWidget* page(int index) const { return frm.findChild<QTabWidget*>()->widget(index); }
  // The combo box is found by object name with the hotkey number appended, e.g. Cmb_HotKeyItem0
  // for n = 0.
  QComboBox* hotkeyKeyList(int n) const { return frm.findChild<QComboBox*>(QStringLiteral("Cmb_HotKeyItem%1").arg(n)); }
  // Enabled means the hotkey page is ready to apply a combination, as it is after a conflict at
  // start.
  bool applyEnabled() const { return frm.findChild<QPushButton*>(QStringLiteral("Cmd_RegHotKey"))->isEnabled(); }

  test::OutputWorld w;
  BusyGate gate;
  ActionRegistry actions{w.settings, gate};
  MainFrm frm{w.settings, actions};
  HistoryStore history{w.paths.historyDat, w.paths.unsavedDir, w.clock};
  YesPrompter prompter;
  FakeFileManager files;
  FakeLauncher launcher;
  FakeAutostart autostart;
  FakeGlobalHotkeys grabs;
  std::optional<HotkeyManager> hotkeys;
  FakeScreenSource screen;
  std::unique_ptr<SettingsPagesController> pages;
};

}  // namespace

class SettingsPagesControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesStandInTabOrderBeforeTheToolsPage_data() {
    QTest::addColumn<bool>("hotkeys");
    QTest::newRow("hotkeys") << true;
    QTest::newRow("no X server") << false;
  }
  void pagesStandInTabOrderBeforeTheToolsPage() {
    QFETCH(bool, hotkeys);
    World w(hotkeys);
    // The tab count is choices::kPageCount with or without hotkeys, since a label takes the hotkey
    // page's place when there is no X server.
    QCOMPARE(w.frm.findChild<QTabWidget*>()->count(), choices::kPageCount);
    QVERIFY(qobject_cast<HistoryPage*>(w.page(0)));
    QVERIFY(qobject_cast<GeneralPage*>(w.page(1)));
    if (hotkeys) {
      QVERIFY(qobject_cast<HotkeyPage*>(w.page(2)));
    } else {
      // Without hotkeys the third tab is a plain QLabel explaining why, not a HotkeyPage.
      auto* label = qobject_cast<QLabel*>(w.page(2));
      QVERIFY(label);
      QCOMPARE(label->text(), QStringLiteral("没有可用的 X 显示服务器，全局热键不可用。"));
    }
    QCOMPARE(w.page(3), &w.pages->storagePage());
    QVERIFY(qobject_cast<PrintPage*>(w.page(4)));
    QCOMPARE(w.page(5), &w.pages->advancedPage());
    QCOMPARE(w.page(6)->objectName(), QStringLiteral("ToolsPage"));
    QCOMPARE(w.page(0), &w.pages->historyPage());
  }

  // A combination held by another program at start opens the hotkey page, ready to apply another one.
  void startPageFollowsAHotkeyConflict_data() {
    QTest::addColumn<bool>("hotkeys");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<int>("page");
    // With no conflict the last tab, choices::kPageCount - 1, opens first. With no X server the
    // conflict is never asked about, so the same page opens.
    QTest::newRow("none") << true << false << choices::kPageCount - 1;
    QTest::newRow("conflict") << true << true << choices::kHotkeyPage;
    QTest::newRow("no X server") << false << true << choices::kPageCount - 1;
  }
  void startPageFollowsAHotkeyConflict() {
    QFETCH(bool, hotkeys);
    QFETCH(bool, conflict);
    QFETCH(int, page);
    World w(hotkeys, conflict ? std::optional(kXkC) : std::nullopt);
    // The && keeps hotkeyConflict from being called when w.hotkeys is empty, as it is without an X
    // server.
    w.pages->openStartPage(hotkeys && w.hotkeys->hotkeyConflict());
    QCOMPARE(w.frm.currentPage(), page);
    // The page that opened is also written to the SelTabIndex setting.
    QCOMPARE(w.w.settings.intValue(keys::SelTabIndex), page);
    if (hotkeys) QCOMPARE(w.applyEnabled(), conflict);
  }

  void leavingTheHotkeyPageAppliesAndAConflictKeepsIt() {
    World w;
    w.pages->openStartPage(false);
    QVERIFY(w.frm.selectPage(choices::kHotkeyPage));
    // The stored value is the chosen index written as text, here "5".
    w.hotkeyKeyList(0)->setCurrentIndex(5);  // "F"
    // Leaving the hotkey page applies the change, and selectPage reports success.
    QVERIFY(w.frm.selectPage(3));
    QCOMPARE(w.w.stored("HotKeyItem0"), QStringLiteral("5"));

    // From here the next combination is held by another program, so applying it must fail.
    w.grabs.takeByOtherProgram(kCtrlShift, 0x67);  // "G"
    QVERIFY(w.frm.selectPage(choices::kHotkeyPage));
    w.hotkeyKeyList(0)->setCurrentIndex(6);
    // A failed apply makes selectPage return false and keeps the window on the hotkey page. The
    // stored value stays at the last index that applied.
    QVERIFY(!w.frm.selectPage(3));
    QCOMPARE(w.frm.currentPage(), choices::kHotkeyPage);
    QCOMPARE(w.w.stored("HotKeyItem0"), QStringLiteral("5"));
  }

  // The status line, the capture entries and the buttons' tooltips follow the hotkeys as applied.
  void hotkeyTipsFollowTheHotkeys() {
    World w;
    const QAction* capture = w.actions.action(ActionId::Capture);
    QCOMPARE(w.frm.statusText(), choices::defaultStatusText(QStringLiteral("<CTRL><SHIFT><C>")));
    QCOMPARE(capture->text(), choices::captureMenuCaption(QStringLiteral("<CTRL><SHIFT><C>")));
    QCOMPARE(w.frm.captureButton()->toolTip(), choices::captureButtonTip(QStringLiteral("<CTRL><SHIFT><C>")));
    QCOMPARE(w.frm.modeButton(SnapMode::WholeScreen)->toolTip(),
             choices::modeButtonTip(SnapMode::WholeScreen, QStringLiteral("<CTRL><SHIFT><1>")));
    // Control mode has no hotkey, so its tip is built from an empty key text.
    QCOMPARE(w.frm.modeButton(SnapMode::Control)->toolTip(), choices::modeButtonTip(SnapMode::Control, {}));

    QVERIFY(w.frm.selectPage(choices::kHotkeyPage));
    w.hotkeyKeyList(0)->setCurrentIndex(5);
    // Clearing hotkey 2 leaves the whole-screen tip below with an empty key text.
    w.hotkeyKeyList(2)->setCurrentIndex(kNoKey);
    // apply is called directly rather than by leaving the page. An empty message list shows the
    // change was registered without a conflict.
    qobject_cast<HotkeyPage*>(w.page(choices::kHotkeyPage))->apply();
    QCOMPARE(w.w.messenger.messages.size(), 0);
    QCOMPARE(w.frm.statusText(), choices::defaultStatusText(QStringLiteral("<CTRL><SHIFT><F>")));
    QCOMPARE(capture->text(), choices::captureMenuCaption(QStringLiteral("<CTRL><SHIFT><F>")));
    QCOMPARE(w.frm.captureButton()->toolTip(), choices::captureButtonTip(QStringLiteral("<CTRL><SHIFT><F>")));
    QCOMPARE(w.frm.modeButton(SnapMode::WholeScreen)->toolTip(), choices::modeButtonTip(SnapMode::WholeScreen, {}));
  }

  void withoutHotkeysTheTipsNameNone() {
    World w(false);
    QCOMPARE(w.frm.statusText(), choices::defaultStatusText({}));
    QCOMPARE(w.frm.modeButton(SnapMode::WholeScreen)->toolTip(), choices::modeButtonTip(SnapMode::WholeScreen, {}));
  }

  void desktopSizeIsTheBoxAroundTheMonitors_data() {
    QTest::addColumn<bool>("screen");
    QTest::addColumn<QSize>("size");
    QTest::newRow("two monitors") << true << QSize(3200, 1080);
    // Without a screen source the size falls back to the primary QScreen's size.
    QTest::newRow("no X server") << false << QGuiApplication::primaryScreen()->size();
  }
  void desktopSizeIsTheBoxAroundTheMonitors() {
    QFETCH(bool, screen);
    QFETCH(QSize, size);
    World w(true, std::nullopt, screen);
    QCOMPARE(w.pages->desktopSize(), size);
  }

  // A save changes the folder and the format, the tray the naming rule: the storage page shows them.
  void storagePageShowsChangesMadeElsewhere() {
    World w;
    auto* saveDir = w.pages->storagePage().findChild<QLineEdit*>(QStringLiteral("Txt_SaveDir"));
    const QString folder = w.w.appDir + QStringLiteral("elsewhere/");
    // Writing the setting alone leaves the line edit as it was. The saver's storageSettingsChanged
    // signal is what refreshes it.
    w.w.settings.setText(keys::SaveDir, folder);
    QVERIFY(saveDir->text() != folder);
    emit w.w.saver.storageSettingsChanged();
    QCOMPARE(saveDir->text(), folder);

    const int rule = w.w.settings.intValue(keys::ImgMM);
    // ImgMM is taken to be 0 or 1 here, so 1 - rule names the radio button that is not currently
    // chosen.
    auto* other = w.pages->storagePage().findChild<QRadioButton*>(QStringLiteral("Opt_MM%1").arg(1 - rule));
    QVERIFY(!other->isChecked());
    // Unlike the folder, the naming rule reaches the radio buttons straight from the settings
    // change, with no signal emitted by the test.
    w.w.settings.setInt(keys::ImgMM, 1 - rule);
    QVERIFY(other->isChecked());
  }
};

QTEST_MAIN(SettingsPagesControllerTest)
#include "SettingsPagesControllerTest.moc"
