/*
 * Tests FileDownload, the single-file HTTP transfer that reports only a byte count, and
 * NetworkFileDownloader, the callback wrapper around it. The same file also tests the
 * download::is...Accepted size rules applied to what arrives. A local TestHttpServer serves three
 * files under "download/": a multi-block file, a short one and an empty one. download() runs one
 * transfer and expects its finished signal to come later from the event loop, never from inside
 * start(). The checks cover the written target, the skins folder the transfer creates, the request
 * headers, and how failures before and after the connection opens treat an existing target file.
 */
#include "updater/DownloadAcceptance.h"
#include "updater/FileDownload.h"
#include "updater/NetworkFileDownloader.h"

#include "support/http/TestHttpServer.h"
#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pictoly;
using pictoly::test::patternBytes;
using pictoly::test::slurp;
using pictoly::test::spill;

namespace {

// 20000 bytes, several blocks and a partial last one.
constexpr qint64 kGoodSize = 20000;  // several blocks and a partial last one
// Exactly 10240 bytes, the size that isUpdateProgramAccepted still refuses below.
constexpr qint64 kShortSize = 10240;

class FileDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_serverDir.isValid() && m_appDir.isValid());
    ASSERT_TRUE(QDir(m_serverDir.path()).mkpath("download"));
    spill(m_serverDir.filePath("download/good.bin"), patternBytes(kGoodSize));
    spill(m_serverDir.filePath("download/short.bin"), patternBytes(kShortSize));
    spill(m_serverDir.filePath("download/empty.bin"), {});
    ASSERT_TRUE(m_server.listen());
  }

  // Runs one transfer to the end, as the application would: no nested loop in the code under test.
  qint64 download(const QUrl& url) {
    FileDownload transfer(m_network);
    QSignalSpy spy(&transfer, &FileDownload::finished);
    EXPECT_TRUE(transfer.start(url, target(), skinsDir()));
    // A signal already recorded here would mean start() finished synchronously.
    EXPECT_EQ(spy.count(), 0) << "finished() must come from the event loop";
    EXPECT_TRUE(spy.wait(15000));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(transfer.isRunning());
    // -1 marks a missing signal, so it never looks like the 0 of a failure.
    return spy.isEmpty() ? -1 : spy.first().first().toLongLong();
  }

  QString target() const { return m_appDir.filePath("PictolyUpdate"); }
  QString skinsDir() const { return m_appDir.filePath("skins/"); }

  QTemporaryDir m_serverDir;
  QTemporaryDir m_appDir;
  test::TestHttpServer m_server{m_serverDir.path()};
  QNetworkAccessManager m_network;
};

TEST_F(FileDownloadTest, WritesTheBodyAndReportsItsLength) {
  // The old target is longer than nothing; the exact match below shows it was fully replaced, not
  // partly overwritten.
  spill(target(), "the old program, longer than nothing");
  EXPECT_EQ(download(m_server.url("/download/good.bin")), kGoodSize);
  EXPECT_EQ(slurp(target()), patternBytes(kGoodSize));
  // The skins folder passed to start() is created as part of a successful transfer.
  EXPECT_TRUE(QFileInfo(skinsDir()).isDir());

  ASSERT_EQ(m_server.requests().size(), 1);
  const auto& headers = m_server.requests().first().headers;
  EXPECT_EQ(headers.value("user-agent"), "VB OpenUrl");
  EXPECT_EQ(headers.value("cache-control"), "no-cache");
  EXPECT_EQ(headers.value("pragma"), "no-cache");
}

TEST_F(FileDownloadTest, FollowsRedirects) {
  m_server.redirect("/latest", "/download/good.bin");
  EXPECT_EQ(download(m_server.url("/latest")), kGoodSize);
  EXPECT_EQ(slurp(target()), patternBytes(kGoodSize));
}

// Whether a short file is good enough is the caller's rule; the transfer itself reports it.
TEST_F(FileDownloadTest, ShortFileArrivesWhole) {
  EXPECT_EQ(download(m_server.url("/download/short.bin")), kShortSize);
  EXPECT_EQ(slurp(target()), patternBytes(kShortSize));
}

// Before the address opens nothing is touched; after it opened, a failure leaves no file behind.
TEST_F(FileDownloadTest, FailuresGiveZero) {
  m_server.cutAfter("/download/good.bin", 5000);
  struct Case {
    const char* name;
    QUrl url;
    bool oldFileKept;
  };
  const Case cases[] = {
      {"missing file (404)", m_server.url("/download/nothing.bin"), true},
      {"nobody listening", test::TestHttpServer::unreachableUrl().resolved(QUrl("download/good.bin")), true},
      {"not http", QUrl("ftp://127.0.0.1/download/good.bin"), true},
      {"connection closed mid-body", m_server.url("/download/good.bin"), false},
      {"empty body", m_server.url("/download/empty.bin"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is removed each round, so the check that it is absent for early failures is
    // meaningful.
    QDir(skinsDir()).removeRecursively();
    spill(target(), "old");
    EXPECT_EQ(download(c.url), 0);
    // The first three cases fail before a body is opened and keep "old"; a cut body or an empty
    // one removes the target.
    EXPECT_EQ(QFile::exists(target()), c.oldFileKept);
    if (c.oldFileKept) {
      EXPECT_EQ(slurp(target()), "old");
      EXPECT_FALSE(QFileInfo::exists(skinsDir()));
    }
  }
}

TEST_F(FileDownloadTest, UnwritableTargetGivesZero) {
  FileDownload transfer(m_network);
  QSignalSpy spy(&transfer, &FileDownload::finished);
  // The folder does not exist, so the target cannot be opened; the failure still arrives as a
  // finished(0).
  transfer.start(m_server.url("/download/good.bin"), m_appDir.filePath("no/such/folder/PictolyUpdate"), {});
  ASSERT_TRUE(spy.wait(15000));
  EXPECT_EQ(spy.first().first().toLongLong(), 0);
}

TEST_F(FileDownloadTest, SecondStartWhileRunningIsRefused) {
  FileDownload transfer(m_network);
  QSignalSpy spy(&transfer, &FileDownload::finished);
  EXPECT_TRUE(transfer.start(m_server.url("/download/good.bin"), target(), {}));
  EXPECT_FALSE(transfer.start(m_server.url("/download/short.bin"), target(), {}));
  ASSERT_TRUE(spy.wait(15000));
  // Gives a second, refused start the chance to emit a late signal before the count is checked.
  QTest::qWait(50);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.first().first().toLongLong(), kGoodSize);
}

TEST_F(FileDownloadTest, NetworkDownloaderCallsBackOnceWithTheByteCount) {
  NetworkFileDownloader downloader(skinsDir());
  QList<qint64> results;
  downloader.download(m_server.url("/download/good.bin"), target(), [&](qint64 bytes) { results.append(bytes); });
  downloader.download(m_server.url("/download/nothing.bin"), m_appDir.filePath("other"),
                      [&](qint64 bytes) { results.append(bytes); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 2; }, 15000));
  // The two downloads run at once and may finish in either order, so results are sorted before
  // comparing.
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (QList<qint64>{0, kGoodSize}));
  EXPECT_TRUE(QFileInfo(skinsDir()).isDir());
}

TEST(DownloadAcceptance, UpdateProgramNeedsMoreThan10240Bytes) {
  EXPECT_FALSE(download::isUpdateProgramAccepted(0));
  // Exactly 10240 is refused; acceptance starts at 10241.
  EXPECT_FALSE(download::isUpdateProgramAccepted(10240));
  EXPECT_TRUE(download::isUpdateProgramAccepted(10241));
}

TEST(DownloadAcceptance, SkinLibraryMustBeExactly92160Bytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Skin.dll");
  struct Case {
    qint64 arrived;
    qint64 fileSize;  // -1: no file
    bool accepted;
  };
  const Case cases[] = {
      {92160, 92160, true},  {10241, 92160, true},  // the file, not the count, has to be complete
      {10240, 92160, false},                        // too little arrived
      {92161, 92161, false}, {92159, 92159, false}, {92160, -1, false},
  };
  for (const Case& c : cases) {
    QFile::remove(path);
    if (c.fileSize >= 0) spill(path, QByteArray(c.fileSize, 'x'));
    EXPECT_EQ(download::isSkinLibraryAccepted(c.arrived, path), c.accepted) << c.arrived << " " << c.fileSize;
    // Intact depends only on the file's size equalling kSkinLibrarySize, whatever count arrived.
    EXPECT_EQ(download::isSkinLibraryIntact(path), c.fileSize == download::kSkinLibrarySize);
  }
}

}  // namespace
