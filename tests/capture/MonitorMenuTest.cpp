/*
 * Tests buildMonitorMenu and wholeScreenButtonCaption against a table of two monitors whose second
 * is the primary. A monitor's caption carries its number, role, size and an accelerator, and its
 * tag follows the primary flag. Slots past the listed monitors stay hidden and empty, and exactly
 * one item is ticked for each choice.
 */
#include "capture/MonitorMenu.h"
#include "capture/MonitorTable.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

MonitorTable twoMonitorsPrimarySecond() {
  return MonitorTable({{1, QRect(0, 0, 1280, 1024), false, {}}, {2, QRect(1280, 0, 1920, 1080), true, {}}});
}

TEST(MonitorMenu, ListsEachMonitorWithItsSizeAndRole) {
  const MonitorMenuModel menu = buildMonitorMenu(twoMonitorsPrimarySecond(), 2, MonitorMenuPlace::ModeButton);
  EXPECT_EQ(menu.monitors[0].caption, QStringLiteral("显示器1屏幕[副屏,1280*1024](&1)"));
  EXPECT_EQ(menu.monitors[0].tag, QStringLiteral("False"));
  EXPECT_EQ(menu.monitors[1].caption, QStringLiteral("显示器2屏幕[主屏,1920*1080](&2)"));
  EXPECT_EQ(menu.monitors[1].tag, QStringLiteral("True"));
  // The model has slots 2 and 3 even with two monitors, so unused ones must come back invisible
  // and blank.
  for (size_t i : {size_t(2), size_t(3)}) {
    EXPECT_FALSE(menu.monitors[i].visible);
    EXPECT_TRUE(menu.monitors[i].caption.isEmpty());
    EXPECT_TRUE(menu.monitors[i].tag.isEmpty());
  }
  EXPECT_EQ(menu.autoCaption, QStringLiteral("本窗口所在的显示器屏幕(&A)"));
  EXPECT_EQ(menu.allCaption, QStringLiteral("全部显示器组成的一个屏幕(&W)"));
  EXPECT_EQ(menu.wholeScreenButtonCaption, QStringLiteral("2整个屏幕"));
}

TEST(MonitorMenu, TicksExactlyTheChoice) {
  const MonitorTable table = twoMonitorsPrimarySecond();
  // 0 stands for the auto item, 99 for all monitors together, 1 and 2 for the single monitors.
  for (int choice : {0, 1, 2, 99}) {
    const MonitorMenuModel menu = buildMonitorMenu(table, choice, MonitorMenuPlace::Tray);
    int ticked = menu.autoChecked + menu.allChecked;
    for (const auto& e : menu.monitors) ticked += e.checked;
    EXPECT_EQ(ticked, 1) << choice;
    EXPECT_EQ(menu.autoChecked, choice == 0);
    EXPECT_EQ(menu.allChecked, choice == 99);
    EXPECT_EQ(menu.monitors[0].checked, choice == 1);
  }
  // With Tray as the place, the auto item's caption differs from the ModeButton caption checked in
  // the test above.
  EXPECT_EQ(buildMonitorMenu(table, 0, MonitorMenuPlace::Tray).autoCaption,
            QStringLiteral("主窗口所在的显示器屏幕(&A)"));
}

TEST(MonitorMenu, WholeScreenButtonNamesTheChoice) {
  // Choice 0 gives the bare caption, 99 adds a trailing W and a monitor number is put in front.
  EXPECT_EQ(wholeScreenButtonCaption(0), QStringLiteral("整个屏幕"));
  EXPECT_EQ(wholeScreenButtonCaption(99), QStringLiteral("整个屏幕W"));
  EXPECT_EQ(wholeScreenButtonCaption(2), QStringLiteral("2整个屏幕"));
  EXPECT_EQ(wholeScreenButtonCaption(4), QStringLiteral("4整个屏幕"));
}

}  // namespace
