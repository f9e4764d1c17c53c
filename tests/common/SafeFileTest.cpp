#include "common/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace pictoly;

namespace {
QByteArray slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void spill(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}
unsigned permissionsOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
}  // namespace

TEST(SafeFile, WritesReplaceTheFileAndLeaveNoBak) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  ASSERT_TRUE(safefile::write(path, "one\r\n"));
  ASSERT_TRUE(safefile::write(path, "two\r\n"));
  EXPECT_EQ(slurp(path), "two\r\n");
  EXPECT_FALSE(QFile::exists(safefile::bakPath(path)));
}

TEST(SafeFile, StaleBakIsTruncatedNotAppendedTo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  spill(path, "old\r\n");
  spill(safefile::bakPath(path), "half-written garbage that is longer");
  ASSERT_TRUE(safefile::write(path, "new\r\n"));
  EXPECT_EQ(slurp(path), "new\r\n");
}

TEST(SafeFile, ReadRecoversAMissingFileFromACompleteBak) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  spill(safefile::bakPath(path), "[S]\r\nk=v\r\n");
  EXPECT_EQ(safefile::read(path), QByteArray("[S]\r\nk=v\r\n"));
  EXPECT_EQ(slurp(path), "[S]\r\nk=v\r\n");
}

TEST(SafeFile, ReadIgnoresACutBakAndPrefersTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  spill(safefile::bakPath(path), "[S]\r\nk=");
  EXPECT_FALSE(safefile::read(path).has_value());
  spill(path, "file\r\n");
  EXPECT_EQ(safefile::read(path), QByteArray("file\r\n"));
}

TEST(SafeFile, WriteIntoAMissingFolderFailsWithoutThrowing) {
  QTemporaryDir dir;
  EXPECT_FALSE(safefile::write(dir.filePath("no/such/folder/a.ini"), "x\r\n"));
}

// A file made read-only is left as it is, even for root; a writable one is replaced and keeps its
// permissions; a folder in the file's place stays. No .bak is left either way.
TEST(SafeFile, ReadOnlyFilesAndFoldersAreNeverReplaced) {
  for (const unsigned mode : {0444u, 0400u, 0600u, 0640u}) {
    SCOPED_TRACE(mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    spill(path, "[Setting]\r\nSaveType=4\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    const bool writable = (mode & 0200) != 0;
    EXPECT_EQ(safefile::write(path, "new\r\n"), writable);
    EXPECT_EQ(slurp(path), writable ? QByteArray("new\r\n") : QByteArray("[Setting]\r\nSaveType=4\r\n"));
    EXPECT_EQ(permissionsOf(path), mode);
    EXPECT_FALSE(QFile::exists(safefile::bakPath(path)));
  }
  QTemporaryDir dir;
  const QString folder = dir.filePath("History.dat");
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_FALSE(safefile::write(folder, "x\r\n"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(QFile::exists(safefile::bakPath(folder)));
}
