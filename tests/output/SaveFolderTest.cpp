/*
 * Checks the path helpers behind the save folder and the steps that turn a stored save folder into
 * one that can be used. The text helpers are checked against tables of input and expected output.
 * Normalisation runs against an OutputWorld fixture, which supplies the settings, the capture
 * folder and a way to read back stored text. openFolder is checked with a fake launcher that
 * records the URLs it is asked to open.
 */
#include "fakes/FakeLauncher.h"
#include "output/OutputWorld.h"
#include "output/SaveFolder.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

using namespace pictoly;

namespace {

// Each row expects the text up to and including its last slash; text with no slash gives an empty
// folder.
TEST(SaveFolderText, CutsBackToTheLastSlash) {
  const std::pair<QString, QString> rows[] = {
      {"/a/b/", "/a/b/"}, {"/a/b", "/a/"}, {"/a/b/name.png", "/a/b/"}, {"#", ""}, {"", ""}, {"abc", ""},
  };
  for (const auto& [stored, folder] : rows) EXPECT_EQ(cutToFolder(stored), folder) << stored.toStdString();
  // At most 1001 characters are cut.
  const QString longTail = "/x/" + QString(1001, u'a');
  EXPECT_EQ(cutToFolder(longTail), "/x/");
  // Here the text is 1005 characters long and has no slash among its last 1001, so exactly 1001
  // are dropped and "/x/a" remains.
  EXPECT_EQ(cutToFolder(longTail + "b"), "/x/a");
}

TEST(SaveFolderText, FolderAndUnsavedMark) {
  EXPECT_EQ(folderOf("/a/b/c.png"), "/a/b/");
  EXPECT_EQ(folderOf("c.png"), "");
  EXPECT_TRUE(isUnsavedCaptureName(QStringLiteral("/x/未保存截图_1.png")));
  // The mark only counts in the file-name part; here it sits in a folder name, so it is not
  // recognised.
  EXPECT_FALSE(isUnsavedCaptureName(QStringLiteral("/未保存截图_/1.png")));
}

class SaveDirNormalisation : public ::testing::Test {
 protected:
  test::OutputWorld w;
};

TEST_F(SaveDirNormalisation, UnusableFoldersGiveWayToTheCaptureFolder) {
  QTemporaryDir other;
  const QString existing = other.path() + "/";
  struct Row {
    QString stored;
    QString expected;
    bool rewritten;
  };
  // A stored "#", a missing folder or a relative path falls back to the capture folder and is
  // written back. An existing folder, or a file inside one, keeps its stored text and yields that
  // folder.
  const Row rows[] = {
      {"#", w.paths.screenshotDir, true},         {existing + "gone/", w.paths.screenshotDir, true},
      {"relative/", w.paths.screenshotDir, true}, {existing, existing, false},
      {existing + "file.png", existing, false},
  };
  for (const Row& row : rows) {
    w.settings.setText(keys::SaveDir, row.stored);
    // The capture folder is deleted before each row, so the check below shows whether
    // normalisation created it again, which only the fallback rows do.
    QDir(w.paths.screenshotDir).removeRecursively();
    EXPECT_EQ(normaliseSaveDir(w.settings), row.expected) << row.stored.toStdString();
    EXPECT_EQ(w.stored(keys::SaveDir), row.rewritten ? row.expected : row.stored);
    EXPECT_EQ(QFileInfo(w.paths.screenshotDir).isDir(), row.rewritten);
  }
}

TEST(OpenFolder, CreatesTheFolderAndOpensIt) {
  QTemporaryDir dir;
  FakeLauncher launcher;
  // Two levels that do not exist yet, with non-ASCII names, so openFolder has to create the whole
  // chain before it launches.
  const QString folder = dir.path() + "/新建/截图/";
  EXPECT_TRUE(openFolder(folder, launcher));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  ASSERT_EQ(launcher.opened.size(), 1);
  EXPECT_EQ(launcher.opened.at(0), QUrl::fromLocalFile(folder));
}

}  // namespace
