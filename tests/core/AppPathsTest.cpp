/*
 * Checks how the program folder is chosen and how the files under it are laid out.
 * `chooseProgramFolder` and `programFolderToPin` take a `ProgramFolderInputs` value, filled in the
 * order the cases use: a PICTOLY_HOME value, the program's directory, whether that directory is
 * writable, an XDG data home and the home folder. `AppPaths::forFolder` derives each path from one
 * folder. `installShippedFiles` copies sounds and stamps into that folder without replacing what
 * is already there.
 */
#include "core/AppPaths.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace pictoly;

// Precedence traced by the cases: a non-empty PICTOLY_HOME wins even over a writable program
// folder; next a writable program folder; next XDG data home plus "Pictoly"; with that empty, home
// plus ".local/share/Pictoly". A missing trailing slash is added ("/data/pict" becomes
// "/data/pict/") and an existing one is not doubled.
TEST(AppPaths, ProgramFolderRule) {
  const struct {
    const char* name;
    ProgramFolderInputs inputs;
    const char* expected;
  } cases[] = {
      {"PICTOLY_HOME wins", {"/data/pict", "/opt/p", true, "/x", "/home/u"}, "/data/pict/"},
      {"portable when writable", {"", "/opt/p/", true, "/x", "/home/u"}, "/opt/p/"},
      {"XDG data home", {"", "/usr/bin", false, "/x/data", "/home/u"}, "/x/data/Pictoly/"},
      {"default data home", {"", "/usr/bin", false, "", "/home/u"}, "/home/u/.local/share/Pictoly/"},
  };
  for (const auto& c : cases) EXPECT_EQ(chooseProgramFolder(c.inputs), QString::fromUtf8(c.expected)) << c.name;
}

// Only the first two rules give a folder to pin; a data-home folder gives an empty string, because
// the same rule finds it again on the next start.
TEST(AppPaths, FolderToPinForLaterStarts) {
  const struct {
    const char* name;
    ProgramFolderInputs inputs;
    const char* expected;
  } cases[] = {
      {"PICTOLY_HOME", {"/data/pict", "/opt/p", true, "/x", "/home/u"}, "/data/pict/"},
      {"portable", {"", "/opt/p", true, "/x", "/home/u"}, "/opt/p/"},
      {"data folder is found again", {"", "/usr/bin", false, "/x/data", "/home/u"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(programFolderToPin(c.inputs), QString::fromUtf8(c.expected)) << c.name;
}

// Each field is appDir plus a fixed relative name, and the timed-shot folder nests inside the
// screenshot folder.
TEST(AppPaths, FieldsHangOffTheProgramFolder) {
  const AppPaths p = AppPaths::forFolder(QStringLiteral("/p"));
  EXPECT_EQ(p.appDir, "/p/");
  EXPECT_EQ(p.configIni, "/p/config.ini");
  EXPECT_EQ(p.historyDat, "/p/History.dat");
  EXPECT_EQ(p.screenshotDir, QStringLiteral("/p/屏幕截图/"));
  EXPECT_EQ(p.timedShotDir, QStringLiteral("/p/屏幕截图/定时截图/"));
  EXPECT_EQ(p.extEditShotDir, QStringLiteral("/p/外接图片编辑器编辑截图/"));
  EXPECT_EQ(p.skinsCatalogue, "/p/skins/skins.sc");
  EXPECT_EQ(p.unsavedDir, "/p/Unsaved/");
  EXPECT_EQ(p.greyTempFile, "/p/temp.pty");
  EXPECT_EQ(p.updaterExe, "/p/PictolyUpdate");
  // A second argument replaces the updater path outright instead of deriving it from the folder.
  EXPECT_EQ(AppPaths::forFolder("/p", "/usr/bin/PictolyUpdate").updaterExe, "/usr/bin/PictolyUpdate");
}

TEST(AppPaths, ShippedFilesAreCopiedOnlyWhenMissing) {
  QTemporaryDir shipped, home;
  for (const char* name : {"sound.wav", "chime.wav"}) {
    QFile f(shipped.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("shipped");
  }
  // The folder does not exist yet, so mkpath creates appDir before the user's own sound.wav is
  // written into it.
  const AppPaths paths = AppPaths::forFolder(home.filePath("new folder"));
  QDir().mkpath(paths.appDir);
  QFile mine(paths.soundWav);
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("my own sound");
  mine.close();

  // sound.wav is already present and must keep its content; chime.wav is absent and must arrive
  // with the shipped bytes.
  installShippedFiles(paths, shipped.path());

  QFile sound(paths.soundWav), chime(paths.appDir + "chime.wav");
  ASSERT_TRUE(sound.open(QIODevice::ReadOnly) && chime.open(QIODevice::ReadOnly));
  EXPECT_EQ(sound.readAll(), "my own sound");
  EXPECT_EQ(chime.readAll(), "shipped");
}

TEST(AppPaths, TheBuiltInStampsAreCopiedWhenTheProgramFolderHasNone) {
  QTemporaryDir shipped, home;
  // Each file's content is its own relative path, so every copy can be matched to its source.
  for (const char* name : {"Stamps/a/1.png", "Stamps/a/2.png", "Stamps/b/1.png"}) {
    QDir().mkpath(QFileInfo(shipped.filePath(name)).path());
    QFile f(shipped.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(name);
  }
  const AppPaths fresh = AppPaths::forFolder(home.filePath("fresh"));
  installShippedFiles(fresh, shipped.path());
  for (const char* name : {"a/1.png", "a/2.png", "b/1.png"}) {
    QFile copied(fresh.stampsDir + name);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(copied.readAll(), QByteArray("Stamps/") + name);
  }
  // A program folder with stamps of its own keeps them as they are: a removed category stays removed.
  const AppPaths kept = AppPaths::forFolder(home.filePath("kept"));
  // A single existing subfolder is enough to count as stamps of its own, so none of the shipped
  // categories a or b are added.
  QDir().mkpath(kept.stampsDir + "mine");
  installShippedFiles(kept, shipped.path());
  EXPECT_EQ(QDir(kept.stampsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"mine"});
}
