/*
 * Tests the XDG autostart entry and the AutoRun switch that uses it. XdgAutostart writes and
 * removes pictoly.desktop in the folder it is given, quotes the program path for the Exec line
 * and, when given a program folder, passes it on through env; defaultFolder follows
 * XDG_CONFIG_HOME. The AutoRun functions run against FakeAutostart, whose enabled, programPath and
 * failing fields take the place of the entry, so only the setting logic is checked.
 */
#include "fakes/FakeAutostart.h"
#include "platform/desktop/XdgAutostart.h"
#include "settings/AutoRun.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

TEST(XdgAutostart, WritesADesktopEntryThatStartsHidden) {
  QTemporaryDir dir;
  XdgAutostart autostart(dir.filePath("autostart"));
  EXPECT_FALSE(autostart.isEnabled());
  // enable returns success and writes the entry under the given folder; the Exec line quotes the
  // path and adds /R.
  ASSERT_TRUE(autostart.enable("/opt/Pictoly/Pictoly"));
  EXPECT_TRUE(autostart.isEnabled());
  EXPECT_EQ(test::slurp(dir.filePath("autostart/pictoly.desktop")),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Pictoly\n"
            "Exec=\"/opt/Pictoly/Pictoly\" /R\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
  EXPECT_TRUE(autostart.disable());
  EXPECT_FALSE(autostart.isEnabled());
  // disable also returns true when there is no entry to remove.
  EXPECT_TRUE(autostart.disable()) << "nothing to remove is fine";
}

TEST(XdgAutostart, ExecQuotesThePathByTheDesktopEntryRules) {
  struct Case {
    QString path;
    QString exec;
  };
  // Inside the quotes a dollar sign, backtick, double quote or backslash gets a backslash, then
  // the entry file's own escaping doubles every backslash, so a dollar sign gets two and a
  // backslash becomes four; percent is doubled and non-ASCII is kept.
  const Case cases[] = {
      {"/home/u/My Apps/Pictoly", R"("/home/u/My Apps/Pictoly" /R)"},
      {"/a/$HOME/p", R"("/a/\\$HOME/p" /R)"},
      {"/a/back\\slash", R"("/a/back\\\\slash" /R)"},
      {"/a/\"q\"/`p`", R"("/a/\\"q\\"/\\`p\\`" /R)"},
      {"/a/100%/p", R"("/a/100%%/p" /R)"},
      {QStringLiteral("/home/用户/截屏"), QStringLiteral("\"/home/用户/截屏\" /R")},
  };
  for (const auto& c : cases) EXPECT_EQ(XdgAutostart::execLine(c.path), c.exec) << c.path.toStdString();
}

// A start from the entry must use the same program folder as the run that wrote it.
TEST(XdgAutostart, EntryHandsOnTheProgramFolder) {
  QTemporaryDir dir;
  // The second argument is the program folder; Exec then starts with env and a quoted PICTOLY_HOME
  // assignment, escaped by the same rules as the path.
  XdgAutostart autostart(dir.filePath("autostart"), "/data/pict/");
  ASSERT_TRUE(autostart.enable("/opt/Pictoly/Pictoly"));
  EXPECT_TRUE(test::slurp(dir.filePath("autostart/pictoly.desktop"))
                  .contains("\nExec=env \"PICTOLY_HOME=/data/pict/\" \"/opt/Pictoly/Pictoly\" /R\n"));

  struct Case {
    QString home;
    QString exec;
  };
  const Case cases[] = {
      {"/my home/p/", R"(env "PICTOLY_HOME=/my home/p/" "/opt/P" /R)"},
      {"/a/$x/`y`/", R"(env "PICTOLY_HOME=/a/\\$x/\\`y\\`/" "/opt/P" /R)"},
      {"/a/\"q\"/100%/", R"(env "PICTOLY_HOME=/a/\\"q\\"/100%%/" "/opt/P" /R)"},
      {QStringLiteral("/home/用户/截屏/"), QStringLiteral("env \"PICTOLY_HOME=/home/用户/截屏/\" \"/opt/P\" /R")},
  };
  for (const auto& c : cases) EXPECT_EQ(XdgAutostart::execLine("/opt/P", c.home), c.exec) << c.home.toStdString();
}

TEST(XdgAutostart, DefaultFolderFollowsXdgConfigHome) {
  // The variable is saved first and written back at the end, since each case overwrites it.
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "/tmp/xdg-test");
  EXPECT_EQ(XdgAutostart::defaultFolder(), "/tmp/xdg-test/autostart");
  // An empty value falls back to a path ending in .config/autostart.
  qputenv("XDG_CONFIG_HOME", "");
  EXPECT_TRUE(XdgAutostart::defaultFolder().endsWith("/.config/autostart"));
  qputenv("XDG_CONFIG_HOME", saved);
}

class AutoRunTest : public ::testing::Test {
 protected:
  // Settings read and write a config.ini in a temporary folder, so no test touches a real
  // configuration.
  AutoRunTest()
      : m_store(m_dir.filePath("config.ini"), m_dir.filePath("skins.sc")),
        m_settings(m_store, {m_dir.path() + "/", m_dir.path() + "/s/", m_dir.path() + "/e/"}) {}

  QTemporaryDir m_dir;
  ConfigStore m_store;
  Settings m_settings;
  FakeAutostart m_autostart;
};

TEST_F(AutoRunTest, StartUpRemovesAStaleEntryOnlyWhileAutoRunIsOff) {
  m_autostart.enabled = true;
  // After a fresh load AutoRun is off, so the leftover entry is removed.
  m_settings.loadAtStartup();
  removeAutostartUnlessAutoRun(m_settings, m_autostart);
  EXPECT_FALSE(m_autostart.enabled);

  m_autostart.enabled = true;
  ASSERT_TRUE(m_store.writeText("AutoRun", "True"));
  // The key goes straight into the store, and refresh makes Settings report it before the check.
  m_settings.refresh(keys::AutoRun);
  removeAutostartUnlessAutoRun(m_settings, m_autostart);
  EXPECT_TRUE(m_autostart.enabled);
}

TEST_F(AutoRunTest, SwitchWritesTheKeyEvenWhenTheEntryCannotChange) {
  EXPECT_TRUE(setAutoRun(m_settings, m_autostart, true, "/opt/Pictoly/Pictoly"));
  EXPECT_EQ(m_autostart.programPath, "/opt/Pictoly/Pictoly");
  EXPECT_EQ(m_store.readText("AutoRun", "", WriteBack::No), "True");

  m_autostart.failing = true;
  // A failing autostart makes setAutoRun return false, yet the key is still written as False and
  // Settings reads it back.
  EXPECT_FALSE(setAutoRun(m_settings, m_autostart, false, {}));
  EXPECT_EQ(m_store.readText("AutoRun", "", WriteBack::No), "False");
  EXPECT_FALSE(m_settings.boolValue(keys::AutoRun));
}

}  // namespace
