/*
 * Checks the start-up clean-up of hidden partial files left behind by interrupted writes. The test
 * fills the capture, unsaved and chosen save folders, plus the app folder, with names that should
 * and should not match. It holds an exclusive flock on one matching file, marking a write as still
 * under way. It then expects removeStalePartialFiles to return the number of files it deleted and
 * to leave everything else in place.
 */
#include "output/OutputWorld.h"
#include "output/StaleFiles.h"
#include "settings/TestFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>

using namespace pictoly;

namespace {

// A start after a kill: the hidden partial files of killed writes go, in every folder images are written
// to; a write still under way (its file locked), the user's own files and names of another pattern stay.
TEST(StalePartialFiles, OnlyUnlockedFilesOfOurPatternAreRemoved) {
  test::OutputWorld w;
  QTemporaryDir elsewhere;
  const QString saveDir = elsewhere.path() + "/";
  w.settings.setText(keys::SaveDir, saveDir);
  for (const QString& folder : {w.paths.screenshotDir, w.paths.unsavedDir, saveDir}) ASSERT_TRUE(QDir().mkpath(folder));

  // Every name that is removed starts with a dot, then has the full file name, a short suffix of
  // lower-case letters or digits, and ".part". The app folder is swept as well.
  const QStringList stale{w.paths.screenshotDir + QStringLiteral(".截图163.png.1k2x9z.part"),
                          w.paths.unsavedDir + QStringLiteral(".未保存截图_3.bmp.a.part"),
                          saveDir + QStringLiteral(".pictoly.zzzzzzz.part"), w.paths.appDir + ".temp.pty.0.part"};
  // Each of these breaks exactly one part of that shape: no leading dot, ".partial", upper-case
  // letters, an eight-character suffix, or no file name before the suffix.
  const QStringList kept{w.paths.screenshotDir + QStringLiteral("截图163.png"),
                         w.paths.screenshotDir + QStringLiteral(".截图1.png.1a2b.partial"),
                         w.paths.screenshotDir + QStringLiteral(".截图1.png.ABC.part"),
                         w.paths.screenshotDir + QStringLiteral(".截图1.png.abcdefgh.part"),
                         saveDir + QStringLiteral("notes.a1.part")};
  for (const QString& path : stale + kept) ASSERT_TRUE(test::spill(path, "partial"));
  const QString running = saveDir + QStringLiteral(".截图9.png.k3j.part");
  ASSERT_TRUE(test::spill(running, "being written"));
  // The lock lives on this descriptor and is only released by the close that follows the clean-up
  // call, so it is held for the whole sweep.
  const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // A directory with a name that matches must survive: only files are removed.
  ASSERT_TRUE(QDir().mkdir(w.paths.screenshotDir + ".folder.abc.part"));

  // The return value counts deletions only, so it is 4 here: the locked file and the kept names
  // are not included.
  EXPECT_EQ(removeStalePartialFiles(w.paths, w.settings), stale.size());
  ::close(fd);
  for (const QString& path : stale) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
  for (const QString& path : kept + QStringList{running}) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  EXPECT_TRUE(QFileInfo(w.paths.screenshotDir + ".folder.abc.part").isDir());
}

}  // namespace
