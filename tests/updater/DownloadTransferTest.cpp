/*
 * Tests DownloadTransfer against a local TestHttpServer serving a 200000-byte pattern file and an
 * empty file, with the downloaded program landing in an "update" folder of a temporary app
 * directory. Each test shapes the server (throttling, cuts, redirects, announced lengths) and then
 * calls run(), which starts one transfer, records each progress report with its time, and waits
 * for exactly one finished signal. The checks cover the outcome, the byte count, and the files
 * left in the update folder. They also cover the headers the server saw, including whether a Range
 * header was sent when resuming from the part file.
 */
#include "updater/DownloadTransfer.h"

#include "support/http/TestHttpServer.h"
#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pictoly;
using Outcome = DownloadTransfer::Outcome;
using pictoly::test::patternBytes;
using pictoly::test::slurp;
using pictoly::test::spill;

namespace {

// 200000 bytes, so a throttled server needs dozens of pieces to send it.
constexpr qint64 kSize = 200000;

QByteArray hashOf(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

class DownloadTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_serverDir.isValid() && m_appDir.isValid());
    spill(m_serverDir.filePath("setup.AppImage"), patternBytes(kSize));
    spill(m_serverDir.filePath("empty.bin"), {});
    ASSERT_TRUE(m_server.listen());
  }

  // The defaults (Failed, -1) are what a test sees when no single finished signal arrives, so a
  // hang reads as a failure.
  struct Result {
    Outcome outcome = Outcome::Failed;
    qint64 bytes = -1;
    QList<std::pair<qint64, qint64>> reports;  // received, milliseconds since start
  };

  // The progress lambda and its use of clock and result are tied to m_transfer as context; the
  // disconnect after the wait drops them (and any test's own lambda with the same context) before
  // these locals go away and before the next run in a loop.
  Result run(const QUrl& url, bool verify = false, const QByteArray& sha256 = {},
             qint64 maxBytes = DownloadTransfer::kMaxBytes) {
    Result result;
    QElapsedTimer clock;
    QObject::connect(&m_transfer, &DownloadTransfer::progress, &m_transfer, [&](qint64 received, qint64 total) {
      EXPECT_GT(total, 0);
      result.reports.append({received, clock.elapsed()});
    });
    QSignalSpy spy(&m_transfer, &DownloadTransfer::finished);
    clock.start();
    // Starting the clock before start() makes each report's time measure from the request, not
    // from the spy's creation.
    EXPECT_TRUE(m_transfer.start({url, target(), verify, sha256, maxBytes}));
    EXPECT_TRUE(m_transfer.isRunning());
    EXPECT_TRUE(spy.wait(20000));
    m_transfer.disconnect(&m_transfer);
    // Zero or several finished signals both leave the default Result.
    if (spy.count() != 1) return result;
    result.outcome = spy.first().at(0).value<Outcome>();
    result.bytes = spy.first().at(1).toLongLong();
    return result;
  }

  QString target() const { return m_appDir.filePath("update/setup.AppImage"); }
  // The part file is where the body is written before it takes the target's name.
  QString part() const { return DownloadTransfer::partPath(target()); }
  QStringList filesLeft() const { return QDir(m_appDir.filePath("update")).entryList(QDir::Files); }

  QTemporaryDir m_serverDir;
  QTemporaryDir m_appDir;
  // Relies on m_serverDir being declared first, since members are built in declaration order.
  test::TestHttpServer m_server{m_serverDir.path()};
  QNetworkAccessManager m_network;
  // Declared after m_network, so it is built after the network manager it holds and destroyed
  // before it.
  DownloadTransfer m_transfer{m_network};
};

TEST_F(DownloadTransferTest, VerifiedProgramArrivesUnderItsNameOnlyAtTheEnd) {
  // 200000 / 8192 is about 24.4, hence ~25 pieces.
  m_server.throttle(8192, 5);  // ~25 pieces: the part file is seen while the transfer runs
  bool partSeen = false;
  QObject::connect(&m_transfer, &DownloadTransfer::progress, &m_transfer,
                   [&] { partSeen = partSeen || (QFileInfo::exists(part()) && !QFileInfo::exists(target())); });
  const Result result = run(m_server.url("/setup.AppImage"), true, hashOf(patternBytes(kSize)));
  EXPECT_EQ(result.outcome, Outcome::Complete);
  EXPECT_EQ(result.bytes, kSize);
  EXPECT_TRUE(partSeen);
  EXPECT_EQ(slurp(target()), patternBytes(kSize));
  EXPECT_EQ(filesLeft(), QStringList{"setup.AppImage"});
  ASSERT_EQ(m_server.requests().size(), 1);
  EXPECT_EQ(m_server.requests().first().headers.value("user-agent"), "VB OpenUrl");
  EXPECT_EQ(m_server.requests().first().headers.value("cache-control"), "no-cache");
  // A fresh transfer with no part file must not ask for a range.
  EXPECT_FALSE(m_server.requests().first().headers.contains("range"));
}

// The beat: a report for each tick of the progress timer at most (not one per network piece, of which
// there are about 50 here), climbing, the last one the whole file.
TEST_F(DownloadTransferTest, ThrottledTransferReportsOnABeat) {
  m_server.throttle(4096, 4);  // ~50 pieces over ~200 ms
  QElapsedTimer clock;
  clock.start();
  const Result result = run(m_server.url("/setup.AppImage"));
  const qint64 elapsedMs = clock.elapsed();
  EXPECT_EQ(result.outcome, Outcome::Complete);
  ASSERT_GE(result.reports.size(), 2);
  // The +2 allows for a report at the start and one at the end outside the timer ticks; for
  // example, if the interval were 100 ms and the run took 250 ms, at most 4 reports pass.
  EXPECT_LE(result.reports.size(), elapsedMs / DownloadTransfer::kProgressIntervalMs + 2);
  EXPECT_EQ(result.reports.last().first, kSize);
  for (qsizetype i = 1; i < result.reports.size(); ++i) {
    EXPECT_GT(result.reports[i].first, result.reports[i - 1].first);
  }
}

// With verify on, an empty expected hash gives HashMissing and a wrong one HashMismatch, and in
// both cases the downloaded file is deleted.
TEST_F(DownloadTransferTest, ProgramsWithoutTheirHashAreRemoved) {
  const std::pair<QByteArray, Outcome> cases[] = {
      {QByteArray(), Outcome::HashMissing},
      {hashOf("something else"), Outcome::HashMismatch},
  };
  for (const auto& [hash, outcome] : cases) {
    EXPECT_EQ(run(m_server.url("/setup.AppImage"), true, hash).outcome, outcome);
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(u',').toStdString();
  }
}

TEST_F(DownloadTransferTest, CutTransferResumesWithRange) {
  m_server.setRangesSupported(true);
  m_server.cutAfter("/setup.AppImage", kSize / 2);
  const Result cut = run(m_server.url("/setup.AppImage"), true, hashOf(patternBytes(kSize)));
  EXPECT_EQ(cut.outcome, Outcome::Failed);
  EXPECT_FALSE(QFileInfo::exists(target()));
  // kSize / 2 is 100000, the exact cut point, so the resumed request below must start there.
  EXPECT_EQ(QFileInfo(part()).size(), kSize / 2);  // kept for the retry

  m_server.uncut("/setup.AppImage");
  const Result resumed = run(m_server.url("/setup.AppImage"), true, hashOf(patternBytes(kSize)));
  EXPECT_EQ(resumed.outcome, Outcome::Complete);
  EXPECT_EQ(m_transfer.resumedFrom(), kSize / 2);
  EXPECT_EQ(slurp(target()), patternBytes(kSize));
  // Qt may send the cut request a second time by itself; the retry asks only for the rest.
  ASSERT_GE(m_server.requests().size(), 2);
  EXPECT_EQ(m_server.requests().last().headers.value("range"), "bytes=100000-");
  for (qsizetype i = 0; i + 1 < m_server.requests().size(); ++i) {
    // Every request but the last, including any repeat Qt sent on its own, went out without a
    // Range header.
    EXPECT_FALSE(m_server.requests()[i].headers.contains("range"));
  }
}

TEST_F(DownloadTransferTest, ServerWithoutRangesSendsItAllAgain) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(part()).absolutePath()));
  // Replacing the first four bytes makes the stale part differ from the real file, so a resume
  // from it would fail the hash.
  spill(part(), patternBytes(kSize / 2).replace(0, 4, "JUNK"));  // a stale part that must not survive
  const Result result = run(m_server.url("/setup.AppImage"), true, hashOf(patternBytes(kSize)));
  EXPECT_EQ(result.outcome, Outcome::Complete);
  // No resume happened and the content matches, so the stale bytes were not kept.
  EXPECT_EQ(m_transfer.resumedFrom(), 0);
  EXPECT_EQ(slurp(target()), patternBytes(kSize));
}

TEST_F(DownloadTransferTest, RefusedAndFailedTransfersLeaveNoFile) {
  m_server.redirect("/to-file", "file:///etc/passwd");
  spill(m_serverDir.filePath("endless.bin"), patternBytes(kSize));
  // With no length announced, only maxBytes (kSize / 2 below) can stop the body, which gives
  // TooLarge.
  m_server.announce("/endless.bin", -1);  // no length: the body runs until the server closes
  struct Case {
    const char* name;
    QUrl url;
    qint64 maxBytes;
    Outcome outcome;
  };
  const Case cases[] = {
      {"redirect to a file", m_server.url("/to-file"), DownloadTransfer::kMaxBytes, Outcome::RedirectRefused},
      {"more than any installer", m_server.url("/endless.bin"), kSize / 2, Outcome::TooLarge},
      {"0 bytes", m_server.url("/empty.bin"), DownloadTransfer::kMaxBytes, Outcome::Empty},
      {"not found", m_server.url("/missing.bin"), DownloadTransfer::kMaxBytes, Outcome::Failed},
      {"server down", test::TestHttpServer::unreachableUrl().resolved(QUrl("x.bin")), DownloadTransfer::kMaxBytes,
       Outcome::Failed},
  };
  for (const Case& c : cases) {
    // Every refusal or failure must leave the update folder empty, with neither the part nor the
    // target file.
    EXPECT_EQ(run(c.url, false, {}, c.maxBytes).outcome, c.outcome) << c.name;
    EXPECT_TRUE(filesLeft().isEmpty()) << c.name << ": " << filesLeft().join(u',').toStdString();
  }
}

// HTTP ends a body at its announced length: what a server sends beyond it never reaches the file,
// and the program's hash refuses the short file.
TEST_F(DownloadTransferTest, BytesBeyondTheAnnouncedLengthNeverCount) {
  m_server.announce("/setup.AppImage", kSize / 4);
  // Only kSize / 4 bytes reach the file, and that hash differs from the full file's.
  EXPECT_EQ(run(m_server.url("/setup.AppImage"), true, hashOf(patternBytes(kSize))).outcome, Outcome::HashMismatch);
  EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(DownloadTransferTest, StartRefusesWhatItCannotFetch) {
  // start() rejects a file URL, an ftp URL and an empty target synchronously, and none of them
  // leaves the transfer running.
  EXPECT_FALSE(m_transfer.start({QUrl("file:///etc/passwd"), target(), false, {}}));
  EXPECT_FALSE(m_transfer.start({QUrl("ftp://127.0.0.1/x"), target(), false, {}}));
  EXPECT_FALSE(m_transfer.start({m_server.url("/setup.AppImage"), QString(), false, {}}));
  EXPECT_FALSE(m_transfer.isRunning());
  ASSERT_TRUE(m_transfer.start({m_server.url("/setup.AppImage"), target(), false, {}}));
  EXPECT_FALSE(m_transfer.start({m_server.url("/setup.AppImage"), target(), false, {}}));  // one at a time
}

TEST_F(DownloadTransferTest, CancelRemovesThePartFileWithoutASignal) {
  // 1024-byte pieces slow the transfer enough that cancel() lands mid-body.
  m_server.throttle(1024, 20);
  QSignalSpy finished(&m_transfer, &DownloadTransfer::finished);
  QSignalSpy progress(&m_transfer, &DownloadTransfer::progress);
  QSignalSpy closed(&m_server, &test::TestHttpServer::connectionClosed);
  ASSERT_TRUE(m_transfer.start({m_server.url("/setup.AppImage"), target(), false, {}}));
  ASSERT_TRUE(progress.wait(5000));
  m_transfer.cancel();
  EXPECT_FALSE(m_transfer.isRunning());
  EXPECT_TRUE(filesLeft().isEmpty());
  // Until the server has seen the connection go, a late piece of the answer could still arrive.
  ASSERT_TRUE(!closed.isEmpty() || closed.wait(5000));
  // Flushes any queued events, so a late finished signal would be counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(filesLeft().isEmpty());
}

}  // namespace
