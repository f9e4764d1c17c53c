// The update program's two windows offscreen, against the local test server, with a fake launcher
// and version reader at their seams: texts, buttons, states and messages of the main paths and errors.
#include "common/Gb18030.h"
#include "fakes/FakeLauncher.h"
#include "settings/IniFile.h"
#include "support/http/TestHttpServer.h"
#include "updater/FrmChkVer.h"
#include "updater/FrmDownload.h"
#include "updater/ProgramVersionReader.h"
#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace pictoly;
using pictoly::test::patternBytes;
using pictoly::test::spill;

namespace {

// Upper bound for every wait on the network, a window phase or a message box.
constexpr int kWaitMs = 15000;

// Answers with no version, as for a main program that is not there: the window falls back to config.ini.
class NoVersionReader final : public ProgramVersionReader {
 public:
  void read(const QString&, Done done) override {
    // done is called from the event loop after read has returned, with an empty VersionNumber, and
    // the program path is ignored.
    QTimer::singleShot(0, [done = std::move(done)] { done(VersionNumber()); });
  }
};

// Sections and keys come out in std::map order, sorted by name, with each line ending in CRLF, and
// the whole text is encoded as GB18030.
QByteArray iniBytes(const std::map<QString, std::map<QString, QString>>& sections) {
  QString text;
  for (const auto& [section, keys] : sections) {
    text += u'[' + section + QStringLiteral("]\r\n");
    for (const auto& [key, value] : keys) text += key + u'=' + value + QStringLiteral("\r\n");
  }
  return gb18030::encode(text);
}

// Lower-case hex SHA-256, the form published in the Sha256 keys of the served descriptions.
QByteArray hashOf(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

template <typename T>
T* child(QWidget& window, const char* name) {
  // A missing child is recorded as a failure and comes back as nullptr.
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

class UpdateWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_serverDir.isValid() && m_home.isValid());
    // The server folder gets product/ and apps/ for the descriptions and the installer at its
    // root; the home folder gets a config.ini with version 3.1.2, which the windows use because
    // the reader never answers with a version.
    ASSERT_TRUE(QDir(m_serverDir.path()).mkpath(QStringLiteral("product")));
    ASSERT_TRUE(QDir(m_serverDir.path()).mkpath(QStringLiteral("apps")));
    spill(m_serverDir.filePath("setup.AppImage"), m_installer);
    spill(m_home.filePath("config.ini"), iniBytes({{"Version", {{"Major", "3"}, {"Minor", "1"}, {"Revision", "2"}}}}));
    // The server must listen before context() or the serve helpers take its URL.
    ASSERT_TRUE(m_server.listen());
  }

  UpdateContext context() {
    // Each call makes a fresh UpdateServer on the local server, so a test can replace it in the
    // returned context, as the version failure test does.
    return {m_home.path() + u'/',
            m_home.filePath("config.ini"),
            m_home.filePath("Pictoly"),
            UpdateServer(m_server.url().toString()),
            m_network,
            m_launcher,
            m_versions};
  }

  // emplace leaves keys already in soft alone, so a caller's value wins over the default, and an
  // empty Sha256 passed in stays empty.
  void serveVerInfo(const QString& major, std::map<QString, QString> soft = {}) {
    soft.emplace(QStringLiteral("Name"), QStringLiteral("紫晶鹿截屏 V9.01 测试版"));
    soft.emplace(QStringLiteral("Intro"), QStringLiteral("第一条\\n第二条"));
    soft.emplace(QStringLiteral("Url"), m_server.url("/setup.AppImage").toString());
    soft.emplace(QStringLiteral("Setup"), QStringLiteral("setup.AppImage"));
    soft.emplace(QStringLiteral("Sha256"), QString::fromLatin1(hashOf(m_installer)));
    // The served version is major.0.1, compared against 3.1.2 from config.ini.
    spill(m_serverDir.filePath("product/VerInfo.ini"),
          iniBytes({{"VerInfo", {{"Major", major}, {"Minor", "0"}, {"Revision", "1"}}}, {"SoftInfo", soft}}));
  }

  void serveApp(const QString& name, std::map<QString, QString> keys) {
    keys.emplace(QStringLiteral("Name"), QStringLiteral("测试应用"));
    keys.emplace(QStringLiteral("Url"), m_server.url("/setup.AppImage").toString());
    keys.emplace(QStringLiteral("Sha256"), QString::fromLatin1(hashOf(m_installer)));
    // The description is served under apps/ with the given name, the name FrmDownload is opened
    // with.
    spill(m_serverDir.filePath("apps/" + name), iniBytes({{"AppInfo", keys}}));
  }

  // Waits until the window's published state holds `phase`; the states seen on the way are kept.
  void waitPhase(UpdateWindow& window, const QByteArray& phase) {
    // The trailing space stops a phase from matching a longer phase that starts with the same
    // letters.
    const QByteArray wanted = "phase=" + phase + ' ';
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.stateText().startsWith(wanted); }, kWaitMs))
        << "waiting for " << phase.constData() << "; state: " << window.stateText().constData();
  }

  // The window's open message box, once it is there.
  QMessageBox* waitBox(QWidget& window, const QString& title) {
    QMessageBox* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
            // Only a visible box with exactly this title counts, and with several the last one
            // found wins.
            if (box->isVisible() && box->windowTitle() == title) found = box;
          }
          return found != nullptr;
        },
        kWaitMs);
    EXPECT_NE(found, nullptr) << title.toStdString();
    return found;
  }

  static void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // A missing or hidden button fails the test instead of being clicked; ASSERT returns only from
    // click, so the test itself carries on.
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Shows the version check, takes its offer and waits for the error box that ends the download.
  QMessageBox* acceptOfferUntilError(FrmChkVer& window) {
    window.show();
    waitPhase(window, "offer");
    click(child<QPushButton>(window, "Cmd_Ok"));
    // Returns nullptr, with a failure recorded, if no error box appears within kWaitMs.
    return waitBox(window, QStringLiteral("紫晶鹿截屏升级助手 - 错误"));
  }

  static int openBoxes(QWidget& window) {
    int open = 0;
    // Counts visible boxes, used to show that closing asked no question.
    for (const QMessageBox* box : window.findChildren<QMessageBox*>()) open += box->isVisible() ? 1 : 0;
    return open;
  }

  QStringList filesIn(const QString& folder) const {
    // Hidden files are included so dot files left in the folder are counted too.
    return QDir(m_home.filePath(folder)).entryList(QDir::Files | QDir::Hidden);
  }

  // Large enough for a throttled download to last over a second and to be cut in half.
  QByteArray m_installer = "#!/bin/sh\n" + patternBytes(300000);
  QTemporaryDir m_serverDir;
  QTemporaryDir m_home;
  // Built after m_serverDir, whose folder it serves.
  test::TestHttpServer m_server{m_serverDir.path()};
  QNetworkAccessManager m_network;
  FakeLauncher m_launcher;
  // Answers with no version, so the windows use config.ini's 3.1.2.
  NoVersionReader m_versions;
};

const QString kCheckCaption = QStringLiteral("紫晶鹿截屏升级助手");
const QString kAppCaption = QStringLiteral("应用智能下载助手");

TEST_F(UpdateWindowsTest, NewerVersionIsOfferedDownloadedAndStartedAfterTheMessage) {
  serveVerInfo(QStringLiteral("9"));
  FrmChkVer window(context());
  QSignalSpy ended(&window, &UpdateWindow::ended);
  window.show();
  // The checking text is set as soon as the window shows, before the server has answered.
  EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("正在检查 紫晶鹿截屏 的最新版本，请稍候..."));
  waitPhase(window, "offer");
  EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("发现新版本 紫晶鹿截屏 V9.01 测试版"));
  auto* whatsNew = child<QPlainTextEdit>(window, "Txt_WhatsNew");
  EXPECT_TRUE(whatsNew->isVisible());
  // The literal \n of Intro becomes a line break, under a heading made from Name.
  EXPECT_EQ(whatsNew->toPlainText(), QStringLiteral("紫晶鹿截屏 V9.01 测试版 更新内容介绍\n\n第一条\n第二条"));
  auto* ok = child<QPushButton>(window, "Cmd_Ok");
  EXPECT_EQ(ok->text(), QStringLiteral("立即升级"));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(child<QPushButton>(window, "Cmd_Cancel")->text(), QStringLiteral("取消"));
  // VerInfo.ini is not kept on disk once the offer is made.
  EXPECT_FALSE(QFileInfo::exists(window.verInfoPath()));

  // The throttle keeps the download going long enough for Lbl_DPI to change from its placeholder
  // to a speed line.
  m_server.throttle(8192, 50);  // about two seconds: the speed line shows once a second
  click(ok);
  // Taking the offer at once hides the offer button and the notes and shows the progress area.
  EXPECT_FALSE(ok->isVisible());
  EXPECT_FALSE(whatsNew->isVisible());
  EXPECT_TRUE(child<QWidget>(window, "Downloader1")->isVisible());
  EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("正在下载 紫晶鹿截屏 V9.01 测试版，请稍候..."));
  EXPECT_EQ(child<QLabel>(window, "Lbl_DPI")->text(), QStringLiteral("正在计算下载速度..."));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return child<QLabel>(window, "Lbl_DPI")->text().startsWith(u"下载速度："); }, kWaitMs))
      << child<QLabel>(window, "Lbl_DPI")->text().toStdString();

  QMessageBox* done = waitBox(window, kCheckCaption + QStringLiteral(" - 提示"));
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->text().startsWith(QStringLiteral("升级文件下载完毕！稍后将自动为您执行升级。")));
  // The installer is not started until the completion message is answered.
  EXPECT_TRUE(m_launcher.started.isEmpty()) << "started before the message was answered";
  click(done->button(QMessageBox::Ok));
  // ended may already have fired during the click, so its count is checked before waiting.
  ASSERT_TRUE(ended.count() == 1 || ended.wait(kWaitMs));
  ASSERT_EQ(m_launcher.started.size(), 1);
  // The program started is the absolute path of the installer in the update folder.
  EXPECT_EQ(m_launcher.started.first().program, QFileInfo(window.updateDir() + "setup.AppImage").absoluteFilePath());
  EXPECT_EQ(test::slurp(window.updateDir() + "setup.AppImage"), m_installer);
  // Only the installer remains in update/, with nothing beside it.
  EXPECT_EQ(filesIn("update"), QStringList{"setup.AppImage"});
  EXPECT_FALSE(window.isVisible());
}

TEST_F(UpdateWindowsTest, SameVersionSaysNewestAndTheCheckBoxWritesTheChoice) {
  serveVerInfo(QStringLiteral("3"));  // 3.0.1 against the installed 3.1.2
  FrmChkVer window(context());
  QSignalSpy ended(&window, &UpdateWindow::ended);
  window.show();
  waitPhase(window, "uptodate");
  // The label shows the installed version 3.1.2 as V3.12.
  EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(),
            QStringLiteral("您使用的 紫晶鹿截屏 V3.12 已是最新版，暂时不需要升级。"));
  EXPECT_EQ(child<QLabel>(window, "Lbl_DPI")->text(),
            QStringLiteral("为使您及早使用到最新版软件，建议您经常检查升级新版本"));
  EXPECT_FALSE(child<QPushButton>(window, "Cmd_Ok")->isVisible());
  auto* noCheck = child<QCheckBox>(window, "Chk_ChkUpdate");
  EXPECT_EQ(noCheck->text(), QStringLiteral("不自动检查新版本"));
  EXPECT_FALSE(noCheck->isChecked());
  click(noCheck);
  // Each click writes CheckUpdate to the Setting section at once: checked gives False, unchecked
  // gives True.
  EXPECT_EQ(IniFile(m_home.filePath("config.ini")).read("Setting", "CheckUpdate", {}, WriteBack::No), "False");
  click(noCheck);
  EXPECT_EQ(IniFile(m_home.filePath("config.ini")).read("Setting", "CheckUpdate", {}, WriteBack::No), "True");

  auto* close = child<QPushButton>(window, "Cmd_Cancel");
  EXPECT_EQ(close->text(), QStringLiteral("确定"));
  click(close);  // nothing on offer: no question
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(openBoxes(window), 0);
}

TEST_F(UpdateWindowsTest, VersionCheckFailuresSayWhyAndLeaveNothing) {
  struct Case {
    const char* what;
    bool serverUp;
    bool verInfoThere;
  };
  // Each pass makes its own window, and the served VerInfo.ini is removed at the end so the next
  // pass starts without it.
  for (const Case& c : {Case{"server down", false, true}, Case{"no VerInfo.ini", true, false}}) {
    SCOPED_TRACE(c.what);
    if (c.verInfoThere) serveVerInfo(QStringLiteral("9"));
    UpdateContext ctx = context();
    // The server counts as down because its address is replaced by the test server's unreachable
    // URL.
    if (!c.serverUp) ctx.server = UpdateServer(test::TestHttpServer::unreachableUrl().toString());
    FrmChkVer window(ctx);
    QSignalSpy ended(&window, &UpdateWindow::ended);
    window.show();
    waitPhase(window, "failed");
    EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("无法下载紫晶鹿截屏最新版本信息，请稍后重试"));
    EXPECT_EQ(child<QPushButton>(window, "Cmd_Cancel")->text(), QStringLiteral("确定"));
    EXPECT_FALSE(child<QPushButton>(window, "Cmd_Ok")->isVisible());
    click(child<QPushButton>(window, "Cmd_Cancel"));
    EXPECT_EQ(ended.count(), 1);
    // No VerInfo file is left in the home folder after a failed check.
    EXPECT_TRUE(filesIn(".").filter("VerInfo").isEmpty()) << filesIn(".").join(' ').toStdString();
    QFile::remove(m_serverDir.filePath("product/VerInfo.ini"));
  }
}

TEST_F(UpdateWindowsTest, InstallersThatFailTheCheckAreRefusedWithTheirMessage) {
  struct Case {
    const char* what;
    QString sha256;
    QString message;
  };
  const Case cases[] = {
      {"wrong hash", QString(64, u'1'),
       QStringLiteral("升级文件的校验值与服务器公布的不一致，文件可能已损坏或被篡改，已删除，不会运行。")},
      {"no hash", QString(),
       QStringLiteral("服务器没有提供升级文件的校验值，无法确认文件安全，已删除下载的文件，不会运行。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Sha256 passed here wins over the correct default written by serveVerInfo.
    serveVerInfo(QStringLiteral("9"), {{QStringLiteral("Sha256"), c.sha256}});
    FrmChkVer window(context());
    QMessageBox* box = acceptOfferUntilError(window);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), c.message);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("升级文件未通过安全校验"));
    EXPECT_EQ(child<QPushButton>(window, "Cmd_Cancel")->text(), QStringLiteral("确定"));
    // The refused installer is already gone from update/ while its box is still open.
    EXPECT_TRUE(filesIn("update").isEmpty()) << filesIn("update").join(' ').toStdString();
    click(box->button(QMessageBox::Ok));
    click(child<QPushButton>(window, "Cmd_Cancel"));  // the offer has ended: no question
    EXPECT_EQ(openBoxes(window), 0);
    EXPECT_TRUE(m_launcher.started.isEmpty());
  }
}

TEST_F(UpdateWindowsTest, CutDownloadOffersRetryWhichResumes) {
  serveVerInfo(QStringLiteral("9"));
  // With range requests supported and the body cut after half the installer, the first download
  // stops midway.
  m_server.setRangesSupported(true);
  m_server.cutAfter("/setup.AppImage", m_installer.size() / 2);
  FrmChkVer window(context());
  QMessageBox* retry = acceptOfferUntilError(window);
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->text(),
            QStringLiteral(
                "升级文件下载失败，网络连接可能已中断。\r\n\r\n点击[重试]按钮重新下载（已下载的部分会继续使用）。"));
  EXPECT_EQ(retry->defaultButton(), retry->button(QMessageBox::Retry));
  // The cut is lifted before Retry so the second request can finish.
  m_server.uncut("/setup.AppImage");
  click(retry->button(QMessageBox::Retry));
  QMessageBox* done = waitBox(window, kCheckCaption + QStringLiteral(" - 提示"));
  ASSERT_NE(done, nullptr);
  // The retry asks only for the missing part, starting at the cut point.
  EXPECT_EQ(m_server.requests().last().headers.value("range"),
            "bytes=" + QByteArray::number(m_installer.size() / 2) + '-');
  // The joined file equals the installer, so the kept half and the resumed half line up.
  EXPECT_EQ(test::slurp(window.updateDir() + "setup.AppImage"), m_installer);
}

TEST_F(UpdateWindowsTest, ClosingDuringTheOfferAsksFirst) {
  serveVerInfo(QStringLiteral("9"));
  FrmChkVer window(context());
  QSignalSpy ended(&window, &UpdateWindow::ended);
  window.show();
  waitPhase(window, "offer");
  const QString title = kCheckCaption + QStringLiteral(" - 提示");
  // Cancel during an offer asks before ending, and the question's default is Cancel, which keeps
  // the window.
  click(child<QPushButton>(window, "Cmd_Cancel"));
  QMessageBox* question = waitBox(window, title);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), QStringLiteral("紫晶鹿截屏新版软件 - 更多功能更好体验，您确定不升级了吗？"));
  EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Cancel));
  click(question->button(QMessageBox::Cancel));  // stays
  EXPECT_EQ(ended.count(), 0);
  EXPECT_TRUE(window.isVisible());
  QTest::keyClick(&window, Qt::Key_Escape);  // the close box's way
  question = waitBox(window, title);
  ASSERT_NE(question, nullptr);
  // Confirming ends the window.
  click(question->button(QMessageBox::Ok));
  EXPECT_EQ(ended.count(), 1);
}

TEST_F(UpdateWindowsTest, ApplicationCountsDownThenDownloadsAndStartsItsSetup) {
  // Countdown 2 and no click: the download starts by itself once the count runs out.
  serveApp(
      "tool",
      {{"Setup", "tool.exe"}, {"Countdown", "2"}, {"Intro", "第一行\\n第二行"}, {"DownloadingTip", "下载时的提示"}});
  FrmDownload window(context(), QStringLiteral("tool"));
  QSignalSpy ended(&window, &UpdateWindow::ended);
  QStringList timerLines;
  // Collects each new text after " | timer=" in the published state, skipping repeats, to see the
  // countdown steps; 9 is the length of that marker.
  QObject::connect(&window, &UpdateWindow::stateChanged, [&](const QByteArray& state) {
    const qsizetype at = state.indexOf(" | timer=");
    const QString line = at < 0 ? QString() : QString::fromUtf8(state.mid(at + 9));
    if (!line.isEmpty() && (timerLines.isEmpty() || timerLines.last() != line)) timerLines.append(line);
  });
  window.show();
  EXPECT_EQ(window.windowTitle(), kAppCaption);
  EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("正在获取应用下载信息，请稍候..."));
  waitPhase(window, "offer");
  EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("准备下载 测试应用"));
  // The literal \n of the intro becomes CRLF in the label.
  EXPECT_EQ(child<QLabel>(window, "Lbl_AppIntro")->text(), QStringLiteral("第一行\r\n第二行"));
  auto* ok = child<QPushButton>(window, "Cmd_Ok");
  EXPECT_EQ(ok->text(), QStringLiteral("立即下载"));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(QFileInfo::exists(window.appDir() + "tool")) << "the description stays";
  ASSERT_TRUE(ended.count() == 1 || ended.wait(kWaitMs));  // no click: the countdown starts it
  // The countdown shows 2 and then 1 second before the download starts.
  EXPECT_EQ(timerLines.mid(0, 2),
            QStringList({QStringLiteral("下载将于 2 秒后自动开始"), QStringLiteral("下载将于 1 秒后自动开始")}));
  ASSERT_EQ(m_launcher.started.size(), 1);
  EXPECT_EQ(m_launcher.started.first().program, QFileInfo(window.appDir() + "tool.exe").absoluteFilePath());
  EXPECT_EQ(m_launcher.started.first().workingFolder, QFileInfo(window.appDir() + "tool.exe").absolutePath());
  // The setup lands in cpapp/ and is started there with its own folder as working folder.
  EXPECT_EQ(filesIn("cpapp"), QStringList{"tool.exe"});
}

TEST_F(UpdateWindowsTest, ApplicationDownloadButtonStartsAtOnceAndADataFileStaysWithoutAStart) {
  // Countdown 600 keeps the timer from starting anything during the test, so the click is what
  // starts the download.
  serveApp("data", {{"Setup", "notes.zip"}, {"Countdown", "600"}, {"DownloadingTip", "下载时的提示"}});
  FrmDownload window(context(), QStringLiteral("data"));
  window.show();
  waitPhase(window, "offer");
  EXPECT_EQ(child<QLabel>(window, "Lbl_Timer")->text(), QStringLiteral("下载将于 600 秒后自动开始"));
  click(child<QPushButton>(window, "Cmd_Ok"));
  EXPECT_FALSE(child<QLabel>(window, "Lbl_Timer")->isVisible());
  EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("正在下载 测试应用，请稍候..."));
  // While downloading, the intro label shows DownloadingTip instead.
  EXPECT_EQ(child<QLabel>(window, "Lbl_AppIntro")->text(), QStringLiteral("下载时的提示"));
  waitPhase(window, "downloaded");
  // notes.zip is downloaded into cpapp/ but not started, and the window stays open.
  EXPECT_TRUE(m_launcher.started.isEmpty());
  EXPECT_EQ(filesIn("cpapp"), QStringList{"notes.zip"});
  EXPECT_TRUE(window.isVisible()) << "kept for the user, the window stays";
}

TEST_F(UpdateWindowsTest, ApplicationFailuresGiveTheirMessages) {
  {
    SCOPED_TRACE("no description");
    // No description exists under this name, so fetching it fails.
    FrmDownload window(context(), QStringLiteral("nothing-here"));
    QSignalSpy ended(&window, &UpdateWindow::ended);
    window.show();
    waitPhase(window, "failed");
    EXPECT_EQ(child<QLabel>(window, "UserInfo")->text(), QStringLiteral("无法获取应用下载信息，请稍后重试"));
    EXPECT_EQ(child<QPushButton>(window, "Cmd_Cancel")->text(), QStringLiteral("确定"));
    // Unlike the version check after a failure, Cancel here still asks before ending.
    click(child<QPushButton>(window, "Cmd_Cancel"));
    QMessageBox* question = waitBox(window, kAppCaption + QStringLiteral(" - 提示"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), QStringLiteral("您即将与一款不错的软件擦肩而过，确定不下载安装了吗？"));
    click(question->button(QMessageBox::Ok));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(filesIn("cpapp").isEmpty());
  }
  {
    SCOPED_TRACE("wrong hash");
    // Countdown 0 starts the download at once, and the published hash of 64 twos does not match
    // the file.
    serveApp("tool", {{"Setup", "tool.exe"}, {"Countdown", "0"}, {"Sha256", QString(64, u'2')}});
    FrmDownload window(context(), QStringLiteral("tool"));
    QSignalSpy ended(&window, &UpdateWindow::ended);
    window.show();
    QMessageBox* box = waitBox(window, kAppCaption + QStringLiteral(" - 错误"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(),
              QStringLiteral("应用安装文件的校验值与服务器公布的不一致，文件可能已损坏或被篡改，已删除，不会运行。"));
    click(box->button(QMessageBox::Ok));
    // Answering the error box ends the window.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(m_launcher.started.isEmpty());
    // The refused file is deleted and nothing is started.
    EXPECT_TRUE(filesIn("cpapp").isEmpty()) << filesIn("cpapp").join(' ').toStdString();
  }
}

}  // namespace
