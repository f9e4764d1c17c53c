/*
 * Runs the version check as a chain of UpdateWindow callbacks. firstStep downloads the version
 * file. onTransferEnded routes each ended transfer by m_downloading: to onVerInfo before the
 * installer download, and to onInstallerEnded after startDownload. onVerInfo parses the file into
 * m_release and deletes it, then asks the version reader for the installed program's version,
 * falling back to the config file; compare then chooses between the up-to-date message and offer.
 * startDownload fetches the installer with hash checking into the update folder. A complete
 * download leads, after kFinishDelayMs and a message box, to finishInstall, which starts the
 * installer; each step reports its name through setPhase.
 */
#include "updater/FrmChkVer.h"

#include "settings/IniFile.h"
#include "updater/DownloaderWidget.h"
#include "updater/InstallerStart.h"
#include "updater/ProgramVersionReader.h"
#include "updater/ServerInfoFile.h"
#include "updater/UpdateTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pictoly {

namespace {
const QString kProduct = QStringLiteral("紫晶鹿截屏");
const QString kCaption = QStringLiteral("紫晶鹿截屏升级助手");
// Section and key under which the config file stores the automatic-check choice.
const QString kSetting = QStringLiteral("Setting");
const QString kCheckUpdate = QStringLiteral("CheckUpdate");
// Passed to outcomeText so the failure texts name the installer.
const QString kInstallerNoun = QStringLiteral("升级文件");

}  // namespace

FrmChkVer::FrmChkVer(const UpdateContext& context, QWidget* parent)
    : UpdateWindow(context.network, kCaption, parent),
      m_context(context),
      m_whatsNew(new QPlainTextEdit(this)),
      m_noAutoCheck(new QCheckBox(QStringLiteral("不自动检查新版本"), this)) {
  setObjectName(QStringLiteral("FrmChkVer"));
  m_whatsNew->setObjectName(QStringLiteral("Txt_WhatsNew"));
  m_whatsNew->setReadOnly(true);
  // Shown only by offer, and only when the release has an introduction.
  m_whatsNew->hide();
  m_noAutoCheck->setObjectName(QStringLiteral("Chk_ChkUpdate"));
  // Becomes visible in compare, and only when offersAutoCheckChoice allows it for the installed
  // version.
  m_noAutoCheck->hide();
  m_ok->setText(QStringLiteral("立即升级"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_noAutoCheck);
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_userInfo);
  layout->addWidget(m_whatsNew, 1);
  layout->addWidget(m_downloader);
  layout->addWidget(m_speedLine);
  layout->addLayout(buttons);
  setMinimumWidth(460);

  const IniFile config(m_context.configIni);
  // The box is checked only when the stored value is False, in any letter case; a missing key
  // reads as True and leaves it unchecked.
  m_noAutoCheck->setChecked(config.read(kSetting, kCheckUpdate, QStringLiteral("True"), WriteBack::No)
                                .compare(u"False", Qt::CaseInsensitive) == 0);
  // Each toggle writes at once; checked stores False, meaning no automatic check.
  connect(m_noAutoCheck, &QCheckBox::toggled, this, [this](bool noCheck) {
    IniFile(m_context.configIni)
        .write(kSetting, kCheckUpdate, noCheck ? QStringLiteral("False") : QStringLiteral("True"));
  });
  connect(m_ok, &QPushButton::clicked, this, &FrmChkVer::startDownload);

  setInfo(QStringLiteral("正在检查 ") + kProduct + QStringLiteral(" 的最新版本，请稍候..."));
  // Any leftover version file is removed before the check, so an old one cannot be read in place
  // of the new one.
  QFile::remove(verInfoPath());
  setPhase("checking");
}

void FrmChkVer::firstStep() {
  // The version file is fetched without hash checking (third field false, empty hash); if the
  // transfer cannot start, the failure message is shown at once.
  if (!m_downloader->beginDownload({m_context.server.verInfo(), verInfoPath(), false, {}})) showCheckFailed();
}

void FrmChkVer::onTransferEnded(DownloadTransfer::Outcome outcome) {
  // m_downloading is set only by startDownload and is cleared at the top of onInstallerEnded.
  // Every transfer before the installer download therefore counts as the version file.
  if (m_downloading) {
    onInstallerEnded(outcome);
  } else {
    onVerInfo(outcome);
  }
}

void FrmChkVer::onVerInfo(DownloadTransfer::Outcome outcome) {
  const bool arrived = outcome == DownloadTransfer::Outcome::Complete;
  // Any outcome other than Complete, or a file that readReleaseInfo rejects, leaves m_release
  // empty.
  m_release = arrived ? readReleaseInfo(ServerInfoFile::read(verInfoPath()), kProduct) : std::nullopt;
  QFile::remove(verInfoPath());
  // Both the file and any partial left by the transfer are removed, whatever the outcome.
  DownloadTransfer::discardPartial(verInfoPath());
  if (!m_release) {
    showCheckFailed();
    return;
  }
  // The installed version arrives through a callback, and compare runs from inside it.
  m_context.versions.read(m_context.mainProgram, [this](const VersionNumber& version) {
    // The program's own version wins, and the config's is used only when installedFromProgram
    // gives no value; value_or takes an already evaluated argument, so the config file is read in
    // both cases.
    compare(installedFromProgram(version).value_or(installedFromConfig(IniFile(m_context.configIni))));
  });
}

void FrmChkVer::showCheckFailed() {
  m_cancel->setText(QStringLiteral("确定"));
  setInfo(QStringLiteral("无法下载紫晶鹿截屏最新版本信息，请稍后重试"));
  setPhase("failed");
}

void FrmChkVer::compare(const ReleaseVersion& installed) {
  m_noAutoCheck->setVisible(offersAutoCheckChoice(installed));
  // When isNewer is false, the window only reports the installed version and stops.
  if (!isNewer(installed, m_release->version)) {
    m_cancel->setText(QStringLiteral("确定"));
    setInfo(QStringLiteral("您使用的 ") + kProduct + u' ' + shortVersionText(installed) +
            QStringLiteral(" 已是最新版，暂时不需要升级。"));
    setSpeed(QStringLiteral("为使您及早使用到最新版软件，建议您经常检查升级新版本"));
    setPhase("uptodate");
    return;
  }
  offer();
}

void FrmChkVer::offer() {
  setInfo(QStringLiteral("发现新版本 ") + m_release->title);
  // With an empty introduction the text box stays hidden and the window gets no extra height.
  if (!m_release->intro.isEmpty()) {
    m_whatsNew->setPlainText(m_release->title + QStringLiteral(" 更新内容介绍") + QStringLiteral("\r\n\r\n") +
                             m_release->intro);
    m_whatsNew->show();
  }
  m_ok->show();
  m_ok->setDefault(true);
  m_ok->setFocus();
  // Grown to show the text, centred again on its screen's height.
  const int oldHeight = height();
  adjustSize();
  // When the introduction shows, the height becomes at least 160 px more than before: a 200 px
  // window becomes at least 360 px tall, or adjustSize's height if that is larger.
  resize(width(), std::max(height(), oldHeight + (m_whatsNew->isVisible() ? 160 : 0)));
  // Only the vertical position changes; x stays the same, and without a screen the window is not
  // moved.
  if (const QScreen* screen = this->screen()) move(x(), screen->availableGeometry().center().y() - height() / 2);
  // From here on, closing the window asks the quit question.
  setAskOnClose(true);
  setPhase("offer");
}

QString FrmChkVer::installerPath() const {
  // updateDir ends in a slash, so the release's setup name is appended to it directly.
  return updateDir() + m_release->setup;
}

void FrmChkVer::startDownload() {
  m_ok->hide();
  m_whatsNew->hide();
  m_downloader->show();
  m_speedLine->show();
  // Set before beginDownload so that the transfer's end is routed to onInstallerEnded.
  m_downloading = true;
  setInfo(QStringLiteral("正在下载 ") + m_release->title + QStringLiteral("，请稍候..."));
  setSpeed(QStringLiteral("正在计算下载速度..."));
  // The update folder is created before the transfer writes into it.
  QDir().mkpath(updateDir());
  startSpeedClock();
  setPhase("downloading");
  // The installer is checked against the release's sha256, with the third field set to true.
  const DownloadTransfer::Job job{QUrl(m_release->url), installerPath(), true, m_release->sha256};
  // A transfer that cannot start takes the same failure path as one that fails later.
  if (!m_downloader->beginDownload(job)) onInstallerEnded(DownloadTransfer::Outcome::Failed);
}

void FrmChkVer::onInstallerEnded(DownloadTransfer::Outcome outcome) {
  // Cleared first, so the next transfer is routed by whatever state startDownload sets on a retry.
  m_downloading = false;
  stopSpeedClock();
  setSpeed({});
  if (outcome == DownloadTransfer::Outcome::Complete) {
    setPhase("downloaded");
    // The message box appears kFinishDelayMs (2 s) after completion, and its button leads to
    // finishInstall.
    QTimer::singleShot(kFinishDelayMs, this, [this] {
      showBox(QMessageBox::Information, windowTitle() + QStringLiteral(" - 提示"),
              QStringLiteral(
                  "升级文件下载完毕！稍后将自动为您执行升级。部分杀软会误报文件存在风险加以拦截导致无法运行升级，"
                  "遇此情况请暂时关闭杀软重新升级。"),
              QMessageBox::Ok, QMessageBox::Ok, [this](QMessageBox::StandardButton) { finishInstall(); });
    });
    return;
  }
  if (isRefusal(outcome)) {
    // Nothing unverified runs, and another try would bring the same bytes: the offer ends here.
    setAskOnClose(false);
    m_cancel->setText(QStringLiteral("确定"));
    setInfo(QStringLiteral("升级文件未通过安全校验"));
    setPhase("refused");
    afterQuestion([this, outcome] {
      showBox(QMessageBox::Warning, windowTitle() + QStringLiteral(" - 错误"), outcomeText(outcome, kInstallerNoun),
              QMessageBox::Ok, QMessageBox::Ok, {});
    });
    return;
  }
  setPhase("failed-download");
  afterQuestion([this, outcome] {
    // Accepting the retry comes back through retryDownload to startDownload.
    offerRetry(outcomeText(outcome, kInstallerNoun) +
               QStringLiteral("\r\n\r\n点击[重试]按钮重新下载（已下载的部分会继续使用）。"));
  });
}

void FrmChkVer::finishInstall() {
  // The installer's existence is checked again before starting, since it may have vanished after
  // the download finished.
  if (QFileInfo::exists(installerPath())) {
    const bool started = startInstaller(m_context.launcher, installerPath());
    // Whether or not the installer started, the window then closes without the quit question.
    setPhase(started ? "installer-started" : "installer-failed");
    afterQuestion([this] { closeWithoutAsking(); });
    return;
  }
  // A missing installer leads to a retry offer instead.
  setPhase("missing");
  afterQuestion([this] {
    offerRetry(
        QStringLiteral("无法完成紫晶鹿截屏新版软件的安装，因为没有找到刚才下载的升级文件！") +
        QStringLiteral("\r\n\r\n") +
        QStringLiteral("可能升级文件被您的杀软误当成病毒删除（隔离）了，为防止升级文件被误杀从而导致无法成功升级，") +
        QStringLiteral("\r\n") + QStringLiteral("建议您暂时关闭杀软，然后点击[重试]按钮重新下载升级文件。"));
  });
}

QString FrmChkVer::quitQuestion() const {
  return QStringLiteral("紫晶鹿截屏新版软件") +
         (m_downloader->isVisible() ? QStringLiteral("即将下载完毕，新版") : QStringLiteral(" - ")) +
         QStringLiteral("更多功能更好体验，您确定不升级了吗？");
}

QString FrmChkVer::quitQuestionTitle() const {
  return windowTitle() + QStringLiteral(" - 提示");
}

void FrmChkVer::retryDownload() {
  // A retry repeats the whole installer download from startDownload.
  startDownload();
}

void FrmChkVer::cleanUp() {
  // Any running transfer is cancelled before the files are removed.
  m_downloader->cancelAsyncRead();
  QFile::remove(verInfoPath());
  DownloadTransfer::discardPartial(verInfoPath());
  // The installer's partial is removed only once a release is known, because installerPath reads
  // m_release.
  if (m_release) DownloadTransfer::discardPartial(installerPath());
}

}  // namespace pictoly
