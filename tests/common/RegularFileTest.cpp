/*
 * Checks regularfile::isRegular and regularfile::openForReading against several kinds of entry: a
 * plain file, symlinks to a file and to a FIFO, a FIFO, a folder, a Unix socket, a missing name
 * and two device files. Only the plain file and the link to it may be reported regular and opened.
 * No call may block, which matters for the FIFO entries.
 */
#include "common/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

using namespace pictoly;

namespace {

// One folder with one thing of each kind a picture's name may stand for.
class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile file(path("plain.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("picture");
    file.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("plain.png"), path("link.png")));
    ASSERT_TRUE(QFile::link(path("pipe.png"), path("link-to-pipe.png")));
    // A folder named like a picture.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("folder.png"));
    m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path("socket.png"));
    // sun_path is a fixed-size array that must also hold the terminating zero, which the
    // zero-initialised address supplies.
    ASSERT_LT(name.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    // Binding creates the socket file in the folder; the socket stays open until TearDown.
    ASSERT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  void TearDown() override { ::close(m_socket); }
  QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir m_dir;
  int m_socket = -1;
};

TEST_F(RegularFileTest, OnlyRegularFilesOpenAndNothingWaits) {
  struct Case {
    const char* name;
    bool regular;
  };
  const Case cases[] = {{"plain.png", true},         {"link.png", true},    {"pipe.png", false},
                        {"link-to-pipe.png", false}, {"folder.png", false}, {"socket.png", false},
                        {"missing.png", false},      {"/dev/null", false},  {"/dev/zero", false}};
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    // Names beginning with / are absolute device paths; the rest live in the temporary folder.
    const QString full = name.startsWith(u'/') ? name : path(c.name);
    EXPECT_EQ(regularfile::isRegular(full), c.regular) << c.name;
    // A FIFO without a writer would block a plain open() here for good.
    QFile file;
    EXPECT_EQ(regularfile::openForReading(file, full), c.regular) << c.name;
    if (c.regular) {
      // A successful open must leave the file ready to read from its start.
      EXPECT_EQ(file.readAll(), "picture") << c.name;
    }
  }
  // An empty path is not regular.
  EXPECT_FALSE(regularfile::isRegular({}));
}

}  // namespace
