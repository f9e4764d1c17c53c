/*
 * Tests MainFrm, the main window built over an ActionRegistry and the settings: its tabs, how menu
 * ticks and mode buttons follow setting changes, page switching under a leave guard, the status
 * line, hotkey tooltips, mode icons, drops and the close button. Each test builds a fresh Window
 * whose registry and frame share one settings object and BusyGate, so a value written by one side
 * is seen by the other. Controls are found by object name, first in the window and then among the
 * registry's actions.
 */
#include "actions/ActionRegistry.h"
#include "app/AppSettings.h"
#include "app/MainFrm.h"
#include "app/ModeIcons.h"
#include "core/BusyGate.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace pictoly;

class MainFrmTest : public QObject {
  Q_OBJECT

  struct Window {
    AppSettings app;
    BusyGate gate;
    ActionRegistry actions{app.settings, gate};
    // The registry is declared before the frame because the frame is handed it, and members are
    // built in declaration order.
    MainFrm frm{app.settings, actions};
    Window() {
      // Placeholder pages are parented to the frame, so the frame deletes them.
      for (int page = 0; page < choices::kPageCount - 1; ++page) frm.addPage(new QWidget(&frm));
    }
    // The window's own actions, or the commands it shows.
    QAction* action(const QString& name) {
      // A window action takes precedence over a registry action of the same name.
      QAction* own = frm.findChild<QAction*>(name);
      return own ? own : actions.findChild<QAction*>(name);
    }
    QPushButton* button(const QString& name) { return frm.findChild<QPushButton*>(name); }
    QTabWidget* pages() { return frm.findChild<QTabWidget*>("Pages"); }
  };

 private slots:
  void tabsInTheirOrder() {
    Window w;
    const QStringList expected = {"历史", "常规", "热键", "存储", "打印", "高级", "工具"};
    QStringList tabs;
    for (int i = 0; i < w.pages()->count(); ++i) tabs << w.pages()->tabText(i);
    QCOMPARE(tabs, expected);
  }

  void ticksAndButtonsFollowTheSettings() {
    Window w;
    Settings& s = w.app.settings;
    // Only the setting is written, nothing is clicked, yet both the menu tick and the button must
    // follow it.
    s.setInt(keys::SnapMode, 2);
    QVERIFY(w.action("m_SM2")->isChecked());
    QVERIFY(w.button("CmdSM2")->isChecked());
    QVERIFY(!w.button("CmdSM0")->isChecked());
    // OutMode 4 ticks its own action and leaves o_OT3 hidden.
    s.setInt(keys::OutMode, 4);
    QVERIFY(w.action("o_OT4")->isChecked());
    QVERIFY(!w.action("o_OT3")->isVisible());
  }

  void modeChoicesAreReported() {
    Window w;
    QList<int> chosen;
    for (const SnapMode mode : allSnapModes()) {
      // Each mode's handler records the mode's numeric value and checks that the call came from
      // the main window.
      w.actions.setPlacedHandler(snapModeAction(mode), [&chosen, mode](ActionPlace place) {
        QCOMPARE(place, ActionPlace::MainWindow);
        chosen.append(snapModeValue(mode));
      });
    }
    w.button("CmdSM3")->click();
    w.action("m_SM5")->trigger();
    // The button and the menu both report through the same handler, in the order used: 3, then 5.
    QCOMPARE(chosen, (QList<int>{3, 5}));
  }

  void outputAndInvertedOptionsAreWritten() {
    Window w;
    w.action("o_OT1")->trigger();
    // The output action's number is stored as text.
    QCOMPARE(w.app.stored(keys::OutMode), QStringLiteral("1"));
    // First start: no cursor, preview shown; the menus show the options, the file their complements.
    QList<QAction*> all = w.frm.findChildren<QAction*>() + w.actions.findChildren<QAction*>();
    QAction* cursor = nullptr;
    QAction* preview = nullptr;
    for (QAction* a : all) {
      if (a->text() == QStringLiteral("包含光标(&I)")) cursor = a;
      if (a->text() == QStringLiteral("预览窗口(&W)")) preview = a;
    }
    QVERIFY(cursor && preview);
    QVERIFY(!cursor->isChecked());
    QVERIFY(preview->isChecked());
    // Each trigger flips its tick: the cursor option becomes checked, the preview unchecked.
    cursor->trigger();
    preview->trigger();
    QCOMPARE(w.app.stored(keys::WithMouse), QStringLiteral("False"));
    QCOMPARE(w.app.stored(keys::WithPreview), QStringLiteral("True"));
  }

  void pagesSwitchTickAndRemember() {
    Window w;
    // selectPage returns true when the switch happens, ticks the matching o_Tab action and stores
    // the index.
    QVERIFY(w.frm.selectPage(3));
    QVERIFY(w.action("o_Tab3")->isChecked());
    QCOMPARE(w.app.stored(keys::SelTabIndex), QStringLiteral("3"));
    w.action("o_Tab5")->trigger();
    QCOMPARE(w.frm.currentPage(), 5);
    // Ctrl+Tab goes round: after the last page comes the first.
    w.frm.show();
    // The key click is delivered only to a shown, exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(&w.frm));
    w.frm.selectPage(6);
    // From page 6, Ctrl+Tab wraps to page 0, and that index is stored as well.
    QTest::keyClick(&w.frm, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w.frm.currentPage(), 0);
    QCOMPARE(w.app.stored(keys::SelTabIndex), QStringLiteral("0"));
  }

  void aGuardedPageKeepsTheFocusUntilItAllowsLeaving() {
    Window w;
    bool mayLeave = false;
    int asked = 0;
    w.frm.selectPage(choices::kHotkeyPage);
    // The guard is consulted on every attempt to leave the guarded page, and counts its calls.
    w.frm.setLeaveGuard(choices::kHotkeyPage, [&] {
      ++asked;
      return mayLeave;
    });
    // A refused selectPage returns false.
    QVERIFY(!w.frm.selectPage(4));
    w.pages()->setCurrentIndex(1);  // a click on a tab
    // The tab widget is turned back, so the current page and the o_Tab2 tick stay on the guarded
    // page; two attempts mean two questions.
    QCOMPARE(w.frm.currentPage(), choices::kHotkeyPage);
    QVERIFY(w.action("o_Tab2")->isChecked());
    QCOMPARE(asked, 2);
    mayLeave = true;
    // Once the guard allows it, the same call succeeds.
    QVERIFY(w.frm.selectPage(4));
  }

  void statusLineShowsHintsAndFallsBackToTheHotkeyText() {
    Window w;
    QCOMPARE(w.frm.statusText(), QStringLiteral("按下捕捉按钮进行捕捉"));
    w.frm.setGlobalHotkeyText(QStringLiteral("<CTRL><SHIFT><C>"));
    // With a global hotkey text set, the idle status text names it.
    QCOMPARE(w.frm.statusText(), QStringLiteral("按下全局捕捉热键<CTRL><SHIFT><C>进行捕捉"));
    QStatusTipEvent hint(w.button("CmdSM1")->statusTip());
    QApplication::sendEvent(&w.frm, &hint);
    // A status tip event shows the hint; an empty one brings back the idle text rather than the
    // old hint.
    QCOMPARE(w.frm.statusText(), QStringLiteral("设置捕捉范围为活动窗口"));
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(&w.frm, &leave);
    QCOMPARE(w.frm.statusText(), QStringLiteral("按下全局捕捉热键<CTRL><SHIFT><C>进行捕捉"));
    QCOMPARE(w.button("CmdSnap")->statusTip(), QStringLiteral("捕捉图像"));
  }

  // Each mode shows its own picture; the capture button is set apart by its icon, size and weight.
  void modeButtonsHaveIconsAndTheCaptureButtonStandsApart() {
    Window w;
    QPushButton* capture = w.button("CmdSnap");
    QVERIFY(!capture->icon().isNull());
    QVERIFY(capture->font().bold());
    // The capture icon starts the list, so no mode icon may match it either; pictures are compared
    // at 24x24 pixels.
    QList<QImage> pictures{capture->icon().pixmap(24, 24).toImage()};
    for (const SnapMode mode : allSnapModes()) {
      QPushButton* button = w.button(QStringLiteral("CmdSM%1").arg(snapModeValue(mode)));
      QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
      QVERIFY(!button->font().bold());
      // Every mode button must be narrower than the capture button.
      QVERIFY(button->minimumWidth() < capture->minimumWidth());
      const QImage picture = button->icon().pixmap(24, 24).toImage();
      QVERIFY2(!pictures.contains(picture), qPrintable(button->objectName() + " looks like another button"));
      pictures << picture;
    }
  }

  void tooltipsNameTheHotkeysAndFollowTheirChanges() {
    Window w;
    QCOMPARE(w.button("CmdSnap")->toolTip(), QStringLiteral("捕捉图像"));
    QCOMPARE(w.button("CmdSM1")->toolTip(), QStringLiteral("设置捕捉范围为活动窗口"));
    PerSnapMode<QString> modes;
    modes[SnapMode::WholeScreen] = QStringLiteral("<CTRL><SHIFT><1>");
    modes[SnapMode::ActiveWindow] = QStringLiteral("<CTRL><SHIFT><2>");
    // A mode missing from the map, like the one on CmdSM4, keeps its tip without a hotkey line.
    w.frm.setHotkeyTips(QStringLiteral("<CTRL><SHIFT><C>"), modes);
    QCOMPARE(w.button("CmdSnap")->toolTip(), QStringLiteral("捕捉图像\n热键：<CTRL><SHIFT><C>"));
    QCOMPARE(w.button("CmdSM0")->toolTip(), QStringLiteral("设置捕捉范围为整个屏幕\n热键：<CTRL><SHIFT><1>"));
    QCOMPARE(w.button("CmdSM1")->toolTip(), QStringLiteral("设置捕捉范围为活动窗口\n热键：<CTRL><SHIFT><2>"));
    QCOMPARE(w.button("CmdSM4")->toolTip(), QStringLiteral("设置捕捉范围为选定控件"));
    modes[SnapMode::ActiveWindow] = QStringLiteral("<ALT><F2>");
    modes[SnapMode::WholeScreen].clear();
    // An emptied hotkey string removes its line, and the empty capture text does the same for
    // CmdSnap.
    w.frm.setHotkeyTips({}, modes);
    QCOMPARE(w.button("CmdSnap")->toolTip(), QStringLiteral("捕捉图像"));
    QCOMPARE(w.button("CmdSM0")->toolTip(), QStringLiteral("设置捕捉范围为整个屏幕"));
    QCOMPARE(w.button("CmdSM1")->toolTip(), QStringLiteral("设置捕捉范围为活动窗口\n热键：<ALT><F2>"));
  }

  // The desktop theme's icon wins where it has one; the drawn one fills the gaps.
  void themeIconsFirstDrawnOnesOtherwise() {
    QTemporaryDir dir;
    // Builds a minimal icon theme with one fixed 32-pixel directory holding a single red
    // video-display icon.
    QDir(dir.path()).mkpath("t/32x32/devices");
    QFile index(dir.filePath("t/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=t\nDirectories=32x32/devices\n\n[32x32/devices]\nSize=32\nType=Fixed\n");
    index.close();
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath("t/32x32/devices/video-display.png")));
    // Theme search paths and theme name are global to the application, so they are saved here and
    // restored at the end.
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QString savedTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName("t");

    // A red centre pixel shows the whole-screen icon came from the theme; the other modes and the
    // capture button must still get an icon where the theme has none.
    QCOMPARE(modeIcon(SnapMode::WholeScreen).pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
    for (const SnapMode mode : allSnapModes()) QVERIFY(!modeIcon(mode).isNull());
    QVERIFY(!captureButtonIcon().isNull());

    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setThemeName(savedTheme);
  }

  void dropsHandOnFilesOrLinks() {
    Window w;
    QSignalSpy files(&w.frm, &MainFrm::filesDropped);
    QSignalSpy links(&w.frm, &MainFrm::linkDropped);
    auto drop = [&](QMimeData* data) {
      // Both copy and move are offered, and the window must settle on copy.
      QDropEvent event(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
      // Straight to the window: QApplication routes drops only while a drag is under way.
      static_cast<QObject&>(w.frm).event(&event);
      QCOMPARE(event.dropAction(), Qt::CopyAction);
    };
    QMimeData fileData;
    // Two local file URLs arrive as a single filesDropped signal carrying both.
    fileData.setUrls({QUrl::fromLocalFile("/tmp/a.png"), QUrl::fromLocalFile("/tmp/b.jpg")});
    drop(&fileData);
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.at(0).at(0).value<QList<QUrl>>().size(), 2);
    QMimeData linkData;
    // Surrounding blanks are trimmed and the text is taken as a link; plain words that are no URL
    // emit nothing, so the link count stays at one.
    linkData.setText(QStringLiteral("  https://example.org/x "));
    drop(&linkData);
    QMimeData noLink;
    noLink.setText(QStringLiteral("just words"));
    drop(&noLink);
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.at(0).at(0).toUrl(), QUrl(QStringLiteral("https://example.org/x")));
  }

  void closeButtonHidesOrExits() {
    Window w;
    QSignalSpy exit(&w.frm, &MainFrm::exitRequested);
    w.frm.show();
    // By default close only hides the window and never asks to exit.
    w.frm.close();
    QVERIFY(!w.frm.isVisible());
    QCOMPARE(exit.count(), 0);
    // From here on, close emits exitRequested.
    w.frm.setCloseButtonExits(true);
    w.frm.show();
    w.frm.close();
    QCOMPARE(exit.count(), 1);
  }

  void wholeScreenButtonShowsTheMonitorChoice() {
    Window w;
    // The caption is shown on the whole-screen button exactly as given.
    w.frm.setWholeScreenCaption(QStringLiteral("2整个屏幕"));
    QCOMPARE(w.button("CmdSM0")->text(), QStringLiteral("2整个屏幕"));
  }
};

QTEST_MAIN(MainFrmTest)
#include "MainFrmTest.moc"
