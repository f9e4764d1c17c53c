/*
 * Checks that encodeImageFile and writeGreyBmp either replace the target completely or leave it
 * untouched. Failing cases include bad extensions, options or sizes, a read-only folder, a file
 * size limit hit part-way and a missing folder. In each, the old contents must survive and no
 * stray file may appear. The fixture writes known contents to a non-ASCII file name before each
 * test. expectNothingChanged then checks both the contents and that the folder holds only that
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "codecs/ImageCodecs.h"
#include "output/TestImages.h"
#include "support/FileSizeLimit.h"

namespace pictoly {
namespace {

const QByteArray kOldContents = "the picture saved before";

class WriteFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // The name is not ASCII, so every write path tested here has to handle such names.
    m_target = m_dir.filePath(QStringLiteral("截图.png"));
    QFile old(m_target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldContents);
  }

  QByteArray targetContents() const {
    QFile file(m_target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QStringList folderEntries() const {
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  void expectNothingChanged() const {
    EXPECT_EQ(targetContents(), kOldContents);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("截图.png")});
  }

  QTemporaryDir m_dir;
  QString m_target;
};

TEST_F(WriteFailure, UnknownExtensionOrNullImageWritesNothing) {
  // An extension without a leading dot, with an extra suffix, or of an unsupported type must be
  // refused before anything is written.
  for (const char* ext : {".webp", ".png.bak", "", "png", ".txt"}) {
    SCOPED_TRACE(ext);
    EXPECT_FALSE(encodeImageFile(test::uiImage(), m_target, QString::fromLatin1(ext), {}));
  }
  EncodeOptions badDepth;
  badDepth.pngDepth = 3;
  EXPECT_FALSE(encodeImageFile(test::uiImage(), m_target, QStringLiteral(".png"), badDepth));
  EXPECT_FALSE(encodeImageFile(QImage(), m_target, QStringLiteral(".png"), {}));
  // 70000 × 2 is refused for GIF, whose width is stored in a 16-bit field and cannot exceed 65535.
  EXPECT_FALSE(encodeImageFile(QImage(70000, 2, QImage::Format_RGB32), m_target, QStringLiteral(".gif"), {}));
  expectNothingChanged();
}

TEST_F(WriteFailure, UppercaseExtensionStillChoosesTheFormat) {
  // The extension is matched regardless of case.
  EXPECT_TRUE(encodeImageFile(test::uiImage(), m_target, QStringLiteral(".PNG"), {}));
  EXPECT_TRUE(targetContents().startsWith("\x89PNG"));
}

// Runs `write` as a user other than root when the tests run as root (root may write anywhere): in a child
// process that gives up root first. Nothing when that fails.
std::optional<bool> writeAsUser(const std::function<bool()>& write) {
  if (::geteuid() != 0) return write();
  const pid_t child = ::fork();
  if (child == 0) {
    // If dropping root fails, the child exits with 2, which the parent reads as no answer; exit
    // codes 0 and 1 carry write's result.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(write() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A crash, a signal or exit code 2 all give nullopt, which compares unequal to both true and
  // false, so the checks fail instead of passing by accident.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

TEST_F(WriteFailure, ReadOnlyFolderLeavesTheExistingFileAlone) {
  const QByteArray folder = QFile::encodeName(m_dir.path());
  const QString writable = m_dir.filePath(QStringLiteral("open"));
  // The subfolder is made writable by anyone, so the child can still write there after giving up
  // root.
  ASSERT_TRUE(QDir().mkdir(writable));
  ::chmod(QFile::encodeName(writable).constData(), 0777);
  ::chmod(folder.constData(), 0555);
  // The same user can write where it may: the failures below come from the folder's permissions.
  EXPECT_EQ(writeAsUser([&] { return encodeImageFile(test::uiImage(), writable + "/a.png", ".png", {}); }), true);
  for (const char* ext : {".png", ".bmp", ".gif", ".jpg", ".tif"}) {
    SCOPED_TRACE(ext);
    EXPECT_EQ(writeAsUser([&] { return encodeImageFile(test::uiImage(), m_target, QString::fromLatin1(ext), {}); }),
              false);
  }
  // writeGreyBmp reports the reason, EACCES here, rather than a bool.
  EXPECT_EQ(writeAsUser([&] { return writeGreyBmp(test::uiImage(), m_target) == EACCES; }), true);
  ::chmod(folder.constData(), 0700);
  // Permissions are restored to 0700 just above so the subfolder and the temporary folder can be
  // removed.
  QDir(writable).removeRecursively();
  expectNothingChanged();
}

TEST_F(WriteFailure, DiskFullHalfWayLeavesNoPartialFile) {
  const QImage big = test::photoImage(300, 200);
  bool written = false;
  int greyError = 0;
  {
    // A 300 × 200 BMP is far larger than 4096 bytes, so both writes hit the limit part-way. The
    // limit object is scoped so that the checks below run without it.
    const test::FileSizeLimit limit(4096);
    written = encodeImageFile(big, m_target, QStringLiteral(".bmp"), {});
    greyError = writeGreyBmp(big, m_target);
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(greyError, EFBIG);
  expectNothingChanged();
}

TEST_F(WriteFailure, MissingFolderFails) {
  const QString path = m_dir.filePath(QStringLiteral("no such folder/a.png"));
  EXPECT_FALSE(encodeImageFile(test::uiImage(), path, QStringLiteral(".png"), {}));
  // A missing parent folder gives ENOENT.
  EXPECT_EQ(writeGreyBmp(test::uiImage(), path), ENOENT);
  expectNothingChanged();
}

TEST_F(WriteFailure, SuccessfulWriteReplacesTheFileAndKeepsItsPermissions) {
  ::chmod(QFile::encodeName(m_target).constData(), 0600);
  // After replacement the file must still have mode 0600, set just above, and the folder must
  // still hold only that one file.
  ASSERT_TRUE(encodeImageFile(test::uiImage(), m_target, QStringLiteral(".png"), {}));
  EXPECT_TRUE(targetContents().startsWith("\x89PNG"));
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("截图.png")});
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(m_target).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace pictoly
