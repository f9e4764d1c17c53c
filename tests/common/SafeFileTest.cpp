/*
 * Checks safefile::write, which replaces a file through a staged copy, and safefile::read, which
 * can recover a missing file from a complete .bak copy and put it back. The parameterised tests
 * run each rule under both staging modes, Bak and HiddenPart. Under both, a replacement must leave
 * no temporary, errors must come back as errno values, and read-only files, folders and FIFOs must
 * stay as they were. A size limit hit part-way must keep the old file. Separate tests cover stale
 * and cut .bak files, very long names, and cleanup of a hidden temporary left by a killed process.
 */
#include "common/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "support/FileSizeLimit.h"

using namespace pictoly;
using safefile::Staging;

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
// Returns the permission bits, including setuid, setgid and sticky, or 0 when stat fails.
unsigned permissionsOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
QStringList entriesOf(const QString& folder) {
  // Hidden and system entries are listed too, sorted by name, so any leftover temporary shows up.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The rules of a write hold for both ways of staging the new contents.
class SafeFileWrite : public ::testing::TestWithParam<Staging> {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  // Passes on the staging mode of the current run.
  safefile::WriteResult write(const QString& path, const QByteArray& contents) {
    return safefile::write(path, contents, GetParam());
  }
  QTemporaryDir m_dir;
};

TEST_P(SafeFileWrite, ReplacesTheFileAndLeavesNoTemporary) {
  const QString path = m_dir.filePath("a.ini");
  // WriteResult converts to true on success; the second write covers replacing an existing file.
  ASSERT_TRUE(write(path, "one\r\n"));
  ASSERT_TRUE(write(path, "two\r\n"));
  EXPECT_EQ(slurp(path), "two\r\n");
  EXPECT_EQ(entriesOf(m_dir.path()), QStringList{"a.ini"});
}

TEST_P(SafeFileWrite, MissingFolderOrEmptyPathFailsWithTheReason) {
  EXPECT_EQ(write(m_dir.filePath("no/such/folder/a.ini"), "x\r\n").error, ENOENT);
  // An empty path fails with EINVAL and creates nothing.
  EXPECT_EQ(write(QString(), "x\r\n").error, EINVAL);
  EXPECT_TRUE(entriesOf(m_dir.path()).isEmpty());
}

// A file made read-only is left as it is, even for root; a writable one is replaced and keeps its
// permissions; a folder or a FIFO in the file's place stays. No temporary is left either way.
TEST_P(SafeFileWrite, ReadOnlyFilesAndNonRegularFilesAreNeverReplaced) {
  const QString path = m_dir.filePath("config.ini");
  for (const unsigned mode : {0444u, 0400u, 0600u, 0640u}) {
    SCOPED_TRACE(mode);
    spill(path, "[Setting]\r\nSaveType=4\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    // The owner write bit 0200 alone decides the expected outcome: 0444 and 0400 must fail with
    // EACCES, while 0600 and 0640 are replaced.
    const bool writable = (mode & 0200) != 0;
    EXPECT_EQ(write(path, "new\r\n").error, writable ? 0 : EACCES);
    EXPECT_EQ(slurp(path), writable ? QByteArray("new\r\n") : QByteArray("[Setting]\r\nSaveType=4\r\n"));
    // The mode is unchanged in every case, including after a replacement.
    EXPECT_EQ(permissionsOf(path), mode);
    EXPECT_EQ(entriesOf(m_dir.path()), QStringList{"config.ini"});
    // Removed so that the next mode starts from a fresh file.
    QFile::remove(path);
  }
  const QString folder = m_dir.filePath("History.dat");
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_EQ(write(folder, "x\r\n").error, EISDIR);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  const QString fifo = m_dir.filePath("截图.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  // A FIFO in the target's place is refused with EINVAL, unlike the folder's EISDIR.
  EXPECT_EQ(write(fifo, "x\r\n").error, EINVAL);
  EXPECT_EQ(entriesOf(m_dir.path()), (QStringList{"History.dat", "截图.png"}));
}

TEST_P(SafeFileWrite, DiskFullHalfWayKeepsTheOldFileAndLeavesNoTemporary) {
  const QString path = m_dir.filePath("截图.png");
  spill(path, "the picture saved before");
  safefile::WriteResult result;
  {
    const test::FileSizeLimit limit(4096);
    // 64 KiB against a 4096-byte limit fails part-way, with EFBIG as the reason.
    result = write(path, QByteArray(1 << 16, 'x'));
  }
  EXPECT_EQ(result.error, EFBIG);
  EXPECT_EQ(slurp(path), "the picture saved before");
  EXPECT_EQ(entriesOf(m_dir.path()), QStringList{"截图.png"});
}

INSTANTIATE_TEST_SUITE_P(Staging, SafeFileWrite, ::testing::Values(Staging::Bak, Staging::HiddenPart),
                         [](const auto& info) {
                           return std::string(info.param == Staging::Bak ? "Bak" : "HiddenPart");
                         });

TEST(SafeFile, StaleBakIsTruncatedNotAppendedTo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  spill(path, "old\r\n");
  // A leftover .bak longer than the new contents; none of its bytes may end up in the result.
  spill(safefile::bakPath(path), "half-written garbage that is longer");
  ASSERT_TRUE(safefile::write(path, "new\r\n"));
  EXPECT_EQ(slurp(path), "new\r\n");
}

TEST(SafeFile, ReadRecoversAMissingFileFromACompleteBak) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  spill(safefile::bakPath(path), "[S]\r\nk=v\r\n");
  EXPECT_EQ(safefile::read(path), QByteArray("[S]\r\nk=v\r\n"));
  // Reading also puts the recovered contents back at the file's own path.
  EXPECT_EQ(slurp(path), "[S]\r\nk=v\r\n");
}

TEST(SafeFile, ReadIgnoresACutBakAndPrefersTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  spill(safefile::bakPath(path), "[S]\r\nk=");
  // A cut .bak alone yields no contents; once the file itself exists, read returns it.
  EXPECT_FALSE(safefile::read(path).has_value());
  spill(path, "file\r\n");
  EXPECT_EQ(safefile::read(path), QByteArray("file\r\n"));
}

// A name near the file system's limit still gets a hidden temporary that fits.
TEST(SafeFile, HiddenPartOfALongNameFits) {
  QTemporaryDir dir;
  // The name is 254 characters with its extension, leaving almost no room for anything the hidden
  // temporary adds.
  const QString path = dir.filePath(QString(250, u'a') + ".png");
  ASSERT_TRUE(safefile::write(path, "x", Staging::HiddenPart));
  EXPECT_EQ(slurp(path), "x");
}

// A write killed part-way (here by the file size limit's signal) leaves a hidden file that the next
// start recognises and removes.
TEST(SafeFile, AKilledHiddenPartWriteIsCleanedUp) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("截图163.png"));
  const pid_t child = ::fork();
  if (child == 0) {
    // The child gets its own 4096-byte limit. With SIGXFSZ set back to its default action, going
    // past the limit kills the process mid-write instead of returning an error.
    struct rlimit small {
      4096, 4096
    };
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    // A 1 MiB write cannot finish under the limit, so the signal ends the child before _exit.
    safefile::write(target, QByteArray(1 << 20, 'x'), Staging::HiddenPart);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child must have died from the signal, not exited normally.
  ASSERT_TRUE(WIFSIGNALED(status));
  const QStringList left = entriesOf(dir.path());
  ASSERT_EQ(left.size(), 1);
  // The single leftover must be recognised as a temporary, and removeStaleTemporaries returns how
  // many it removed.
  EXPECT_TRUE(safefile::isTemporaryName(left.at(0))) << left.at(0).toStdString();
  EXPECT_EQ(safefile::removeStaleTemporaries(dir.path()), 1);
  EXPECT_TRUE(entriesOf(dir.path()).isEmpty());
}

}  // namespace
