/*
 * Drives UpdateProgramCheck from start to end against a local HTTP server that serves a download
 * folder, with a ProcessVersionReader, a NetworkFileDownloader, a recording messenger and a fake
 * launcher. Each test installs nothing, an old script or the real update program, then serves a
 * program and an optional .sha256 file, and runs the check through the event loop. run() ends by
 * starting the program or, on failure, by opening the product page, while ensurePresent() only
 * makes sure the program is there. The busy gate set in SetUp writes into the same log as the
 * boxes, so the expected logs fix the order of gate changes and messages.
 */
#include "updater/UpdateProgramCheck.h"

#include "core/Messenger.h"
#include "fakes/FakeLauncher.h"
#include "support/http/TestHttpServer.h"
#include "updater/NetworkFileDownloader.h"
#include "updater/ProcessVersionReader.h"
#include "updater/UpdateServer.h"
#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace pictoly;
using pictoly::test::slurp;
using pictoly::test::spill;
using pictoly::test::writeScript;

namespace {

// Each message constant holds a title and a text joined by '|', the same form RecordingMessenger
// writes after the icon number.
const QString kMissing =
    QStringLiteral("警告|紫晶鹿截屏升级助手缺失或版本太旧，需要立即更新下载，按【确定】将立即下载紫晶鹿截屏升级助手。");
const QString kDownloaded = QStringLiteral("提示|恭喜！紫晶鹿截屏升级助手已成功下载。");
const QString kFailed = QStringLiteral(
    "提示|紫晶鹿截屏升级助手下载失败，因此无法为您完成软件的自动升级。\n\n"
    "稍后将会为您打开紫晶鹿截屏软件官网，请手动下载紫晶鹿截屏最新版并自行安装。");
const QString kNoHash = QStringLiteral(
    "警告|无法校验下载的紫晶鹿截屏升级助手：服务器上没有它的 SHA-256 校验值。\n\n"
    "为了您的安全，下载的文件已删除，不会启动。");
const QString kBadHash = QStringLiteral(
    "警告|下载的紫晶鹿截屏升级助手未通过校验：它的 SHA-256 与服务器公布的不符，文件可能已损坏或被篡改。\n\n"
    "为了您的安全，下载的文件已删除，不会启动。");

// Records every box with the gate state around it, as "gate closed" / "icon:title|text" / "gate open".
class RecordingMessenger final : public Messenger {
 public:
  void show(MessageIcon icon, const QString& title, const QString& text) override {
    log.append(QStringLiteral("%1:%2|%3").arg(static_cast<int>(icon)).arg(title, text));
  }
  QStringList log;
};

// Builds the expected log entry for one box; the icon is written as its integer value, matching
// show().
QString box(MessageIcon icon, const QString& titleAndText) {
  return QStringLiteral("%1:%2").arg(static_cast<int>(icon)).arg(titleAndText);
}

// Wraps each expected box in gate entries, because the check closes the busy gate before every box
// and opens it after.
QStringList gated(const QStringList& boxes) {
  QStringList out;
  for (const QString& b : boxes) out << "gate closed" << b << "gate open";
  return out;
}

// Installed is what lies at the update program's path before a run; Served is what the test server
// offers at download/PictolyUpdate.
enum class Installed { Nothing, OldScript, RealProgram };
enum class Served { RealProgram, ShortFile, Nothing };
// What the server publishes beside the update program.
enum class Hash { Right, Wrong, Missing, Garbage };

QByteArray sha256Hex(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

class UpdateProgramCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_serverDir.isValid() && m_appDir.isValid());
    ASSERT_TRUE(QDir(m_serverDir.path()).mkpath("download"));
    ASSERT_TRUE(m_listening);
    // The gate callback logs into the messenger's list, so gate changes and boxes interleave in
    // one record.
    m_check.setBusyGate([this](bool busy) { m_messenger.log.append(busy ? "gate closed" : "gate open"); });
  }

  void install(Installed what) {
    // The script only prints a version, and the tests treat that version as too old, so it is
    // replaced like a missing file.
    if (what == Installed::OldScript) writeScript(updaterExe(), "echo 1.1.9.0");
    if (what == Installed::RealProgram) {
      ASSERT_TRUE(QFile::copy(PICTOLY_UPDATE_EXE, updaterExe()));
    }
  }

  void serve(Served what, Hash hash = Hash::Right) {
    const QString path = m_serverDir.filePath("download/PictolyUpdate");
    // Both old files are removed first so a case never sees the previous case's program or hash;
    // Served::Nothing and Hash::Missing leave the server with nothing at those paths.
    QFile::remove(path);
    QFile::remove(path + ".sha256");
    if (what == Served::RealProgram) {
      ASSERT_TRUE(QFile::copy(PICTOLY_UPDATE_EXE, path));
    }
    if (what == Served::ShortFile) spill(path, QByteArray(10240, 'x'));
    // The "<hex>  <name>" line of sha256sum, in upper case to show the case does not matter.
    const QByteArray right = sha256Hex(slurp(path)).toUpper() + "  PictolyUpdate\n";
    if (hash == Hash::Right) spill(path + ".sha256", right);
    // The hash of other bytes is still well-formed hex, so it counts as a mismatch (kBadHash)
    // rather than a missing hash.
    if (hash == Hash::Wrong) spill(path + ".sha256", sha256Hex("something else") + "\n");
    // An HTML page in place of a hash parses to nothing and is treated like a missing hash
    // (kNoHash).
    if (hash == Hash::Garbage) spill(path + ".sha256", "<html>not found</html>");
  }

  // Runs the check to its end through the event loop.
  std::optional<bool> runCheck(bool start) {
    // result stays empty if the callback does not fire within 20 s, and the returned nullopt then
    // fails the caller's comparison with true or false.
    std::optional<bool> result;
    const auto done = [&](bool ok) { result = ok; };
    // Both entry points return true when they accept the request; isRunning must be true straight
    // after that and false once the callback has run.
    EXPECT_TRUE(start ? m_check.run(done) : m_check.ensurePresent(done));
    EXPECT_TRUE(m_check.isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    EXPECT_FALSE(m_check.isRunning());
    return result;
  }

  QString appDir() const { return m_appDir.path() + "/"; }
  QString updaterExe() const { return appDir() + "PictolyUpdate"; }

  QTemporaryDir m_serverDir;
  QTemporaryDir m_appDir;
  test::TestHttpServer m_server{m_serverDir.path()};
  bool m_listening = m_server.listen();  // before the addresses are taken from it
  UpdateServer m_updateServer{m_server.url().toString()};
  ProcessVersionReader m_versions;
  NetworkFileDownloader m_downloader{m_appDir.path() + "/skins/"};
  RecordingMessenger m_messenger;
  FakeLauncher m_launcher;
  // Members are built in declaration order, so the server is listening and has a URL before
  // UpdateServer is made, and m_check, built last, is given the reader, downloader, messenger and
  // launcher declared above it.
  UpdateProgramCheck m_check{
      {m_versions, m_downloader, m_messenger, m_launcher}, {appDir(), updaterExe()}, m_updateServer};
};

TEST_F(UpdateProgramCheckTest, NewEnoughProgramStartsWithoutAWord) {
  install(Installed::RealProgram);
  EXPECT_EQ(runCheck(true), true);
  EXPECT_TRUE(m_messenger.log.isEmpty());
  // No request at all shows the version was judged from the installed file alone, without any
  // download.
  EXPECT_TRUE(m_server.requests().isEmpty());
  ASSERT_EQ(m_launcher.started.size(), 1);
  EXPECT_EQ(m_launcher.started[0].program, updaterExe());
  EXPECT_TRUE(m_launcher.started[0].arguments.isEmpty());
  EXPECT_EQ(m_launcher.started[0].workingFolder, appDir());
  EXPECT_TRUE(m_launcher.opened.isEmpty());
}

TEST_F(UpdateProgramCheckTest, MissingOrOldProgramIsDownloadedMadeExecutableAndStarted) {
  for (const Installed installed : {Installed::Nothing, Installed::OldScript}) {
    SCOPED_TRACE(installed == Installed::Nothing ? "missing" : "too old");
    // State from the previous pass is cleared so each pass sees only its own boxes and launches;
    // server requests are not cleared, which is why only the last two are checked.
    QFile::remove(updaterExe());
    m_messenger.log.clear();
    m_launcher.started.clear();
    install(installed);
    serve(Served::RealProgram);

    EXPECT_EQ(runCheck(true), true);
    EXPECT_EQ(m_messenger.log,
              gated({box(MessageIcon::Warning, kMissing), box(MessageIcon::Information, kDownloaded)}));
    EXPECT_EQ(slurp(updaterExe()), slurp(PICTOLY_UPDATE_EXE));
    EXPECT_TRUE(QFileInfo(updaterExe()).isExecutable());
    // The program must be executable for the current user and also carry the execute bit for
    // others.
    EXPECT_EQ(QFileInfo(updaterExe()).permissions() & QFile::ExeOther, QFile::ExeOther);
    ASSERT_EQ(m_launcher.started.size(), 1);
    EXPECT_EQ(m_launcher.started[0].program, updaterExe());
    EXPECT_EQ(m_launcher.started[0].workingFolder, appDir());
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    ASSERT_GE(m_server.requests().size(), 2);
    // The program is fetched before its hash: the hash file is the last request and the program
    // the one before it.
    EXPECT_EQ(m_server.requests().value(m_server.requests().size() - 2).path, "/download/PictolyUpdate");
    EXPECT_EQ(m_server.requests().last().path, "/download/PictolyUpdate.sha256");
    EXPECT_FALSE(QFile::exists(updaterExe() + ".sha256")) << "the fetched hash is not left behind";
  }
  // What arrived really is the program: the next check finds it new enough and downloads nothing.
  m_messenger.log.clear();
  const auto requests = m_server.requests().size();
  // The follow-up uses ensurePresent, so the downloaded file is checked again without being
  // started, and an unchanged request count proves nothing was fetched.
  EXPECT_EQ(runCheck(false), true);
  EXPECT_TRUE(m_messenger.log.isEmpty());
  EXPECT_EQ(m_server.requests().size(), requests);
}

// A download is started only when it is the file the server vouches for; anything else is deleted.
TEST_F(UpdateProgramCheckTest, FailedOrUnverifiedDownloadSaysSoAndOpensTheWebPage) {
  struct Case {
    const char* name;
    Installed installed;
    Served served;
    Hash hash;
    QString refusal;   // the box about the hash, when the program itself arrived
    bool oldFileKept;  // a failure before the address opened leaves the old file alone
  };
  const Case cases[] = {
      {"short file", Installed::Nothing, Served::ShortFile, Hash::Right, {}, false},
      {"short file over an old program", Installed::OldScript, Served::ShortFile, Hash::Right, {}, false},
      {"404", Installed::Nothing, Served::Nothing, Hash::Missing, {}, false},
      {"404 with an old program", Installed::OldScript, Served::Nothing, Hash::Missing, {}, true},
      {"different hash", Installed::Nothing, Served::RealProgram, Hash::Wrong, kBadHash, false},
      {"different hash over an old program", Installed::OldScript, Served::RealProgram, Hash::Wrong, kBadHash, false},
      {"no hash published", Installed::Nothing, Served::RealProgram, Hash::Missing, kNoHash, false},
      {"error page instead of a hash", Installed::Nothing, Served::RealProgram, Hash::Garbage, kNoHash, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(updaterExe());
    m_messenger.log.clear();
    m_launcher.opened.clear();
    install(c.installed);
    serve(c.served, c.hash);

    EXPECT_EQ(runCheck(true), false);
    // Every failure shows the missing box first and the failed box last; a hash refusal, when
    // there is one, comes between them, each box in its own gate.
    QStringList boxes{box(MessageIcon::Warning, kMissing)};
    if (!c.refusal.isEmpty()) boxes << box(MessageIcon::Warning, c.refusal);
    boxes << box(MessageIcon::Warning, kFailed);
    EXPECT_EQ(m_messenger.log, gated(boxes));
    EXPECT_TRUE(m_launcher.started.isEmpty());
    // On failure run() opens the product page once instead of starting anything.
    EXPECT_EQ(m_launcher.opened, QList<QUrl>{m_updateServer.productPage()});
    EXPECT_EQ(QFile::exists(updaterExe()), c.oldFileKept);
    // No hash file is left beside the program in the app folder.
    EXPECT_FALSE(QFile::exists(updaterExe() + ".sha256"));
  }
}

TEST_F(UpdateProgramCheckTest, UnreachableServerFailsLikeAMissingFile) {
  UpdateServer nowhere(test::TestHttpServer::unreachableUrl().toString());
  // This check has no busy gate set, so its log holds just the two boxes with no gate entries.
  UpdateProgramCheck check({m_versions, m_downloader, m_messenger, m_launcher}, {appDir(), updaterExe()}, nowhere);
  std::optional<bool> result;
  ASSERT_TRUE(check.run([&](bool ok) { result = ok; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
  EXPECT_EQ(result, false);
  EXPECT_EQ(m_messenger.log.size(), 2);
  // A connection failure ends with the same kFailed box and product page as a 404.
  EXPECT_EQ(m_messenger.log.value(1), box(MessageIcon::Warning, kFailed));
  EXPECT_EQ(m_launcher.opened, QList<QUrl>{nowhere.productPage()});
}

// At start-up only presence matters: a failure there is silent and opens nothing.
TEST_F(UpdateProgramCheckTest, EnsurePresentAloneNeitherStartsNorOpens) {
  // Nothing is installed and only a short file is served, so the download fails.
  serve(Served::ShortFile);
  EXPECT_EQ(runCheck(false), false);
  // ensurePresent shows the missing box but neither the failed box nor the product page.
  EXPECT_EQ(m_messenger.log, gated({box(MessageIcon::Warning, kMissing)}));
  EXPECT_TRUE(m_launcher.started.isEmpty());
  EXPECT_TRUE(m_launcher.opened.isEmpty());
}

TEST_F(UpdateProgramCheckTest, RequiredVersionCanBeRaised) {
  install(Installed::RealProgram);
  // Raising the required version above the real program's makes it count as too old; nothing is
  // served, so the download then fails.
  m_check.setRequiredVersion(VersionNumber(99, 0, 0, 0));
  EXPECT_EQ(runCheck(false), false);
  // Entry 0 is the gate closing, so entry 1 is the first box.
  EXPECT_EQ(m_messenger.log.value(1), box(MessageIcon::Warning, kMissing));
}

TEST_F(UpdateProgramCheckTest, ASecondRunWhileRunningIsRefused) {
  serve(Served::RealProgram);
  int calls = 0;
  ASSERT_TRUE(m_check.run([&](bool) { ++calls; }));
  // While the first run is busy, another run and ensurePresent are both refused and their
  // callbacks never fire.
  EXPECT_FALSE(m_check.run([&](bool) { ++calls; }));
  EXPECT_FALSE(m_check.ensurePresent([&](bool) { ++calls; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 20000));
  // A short extra wait lets any late second callback arrive before calls is checked.
  QTest::qWait(50);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m_launcher.started.size(), 1);
}

// The start-up presence check may still be downloading when the automatic check or the menu asks
// for a run: the run follows it instead of being lost, and a third request adds nothing.
TEST_F(UpdateProgramCheckTest, RunAskedDuringThePresenceCheckFollowsIt) {
  serve(Served::RealProgram);
  std::optional<bool> present;
  std::optional<bool> ran;
  ASSERT_TRUE(m_check.ensurePresent([&](bool ok) {
    EXPECT_FALSE(ran.has_value()) << "the run waits for the presence check";
    present = ok;
  }));
  // A run asked while ensurePresent is busy is accepted and queued behind it, unlike a run asked
  // during a run.
  EXPECT_TRUE(m_check.run([&](bool ok) { ran = ok; }));
  // Called without a callback; with one run already waiting, this request is refused.
  EXPECT_FALSE(m_check.run()) << "one waiting run is enough";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.has_value(); }, 20000));
  // Both callbacks report success, and the assertion inside the first one shows it came before the
  // run's.
  EXPECT_EQ(present, true);
  EXPECT_EQ(ran, true);
  ASSERT_EQ(m_launcher.started.size(), 1);
  EXPECT_EQ(m_launcher.started[0].program, updaterExe());
  EXPECT_FALSE(m_check.isRunning());
  // The download happened once: the run found the program the presence check had fetched.
  EXPECT_EQ(m_messenger.log, gated({box(MessageIcon::Warning, kMissing), box(MessageIcon::Information, kDownloaded)}));
}

}  // namespace
