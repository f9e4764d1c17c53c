/*
 * Offers one named application as a chain of UpdateWindow callbacks. firstStep fetches its
 * description file into the cpapp folder. onTransferEnded routes each ended transfer by
 * m_downloading, to onDescription or to onSetupEnded. onDescription parses and deletes the file,
 * picks the setup's file name, and starts a one-second countdown; either the countdown reaching
 * zero or the download button calls startDownload. onSetupEnded then keeps the file, starts it
 * after kStartDelayMs, shows a refusal message, or offers a retry.
 */
#include "updater/FrmDownload.h"

#include "updater/DownloaderWidget.h"
#include "updater/InstallerStart.h"
#include "updater/PlainFileName.h"
#include "updater/ServerInfoFile.h"
#include "updater/UpdateTexts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pictoly {

namespace {
const QString kCaption = QStringLiteral("应用智能下载助手");
// Passed to outcomeText so the failure texts name the setup file.
const QString kSetupNoun = QStringLiteral("应用安装文件");
}  // namespace

FrmDownload::FrmDownload(const UpdateContext& context, const QString& appName, QWidget* parent)
    : UpdateWindow(context.network, kCaption, parent),
      m_context(context),
      m_name(plainFileName(appName)),
      m_intro(new QLabel(this)),
      m_countdownLine(new QLabel(this)) {
  setObjectName(QStringLiteral("FrmDownload"));
  m_intro->setObjectName(QStringLiteral("Lbl_AppIntro"));
  m_intro->setWordWrap(true);
  m_countdownLine->setObjectName(QStringLiteral("Lbl_Timer"));
  m_countdownLine->hide();
  m_ok->setText(QStringLiteral("立即下载"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_countdownLine);
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_userInfo);
  layout->addWidget(m_intro, 1);
  layout->addWidget(m_downloader);
  layout->addWidget(m_speedLine);
  layout->addLayout(buttons);
  setMinimumSize(460, 220);

  m_countdown.setInterval(1000);
  connect(&m_countdown, &QTimer::timeout, this, &FrmDownload::tick);
  connect(m_ok, &QPushButton::clicked, this, &FrmDownload::startDownload);

  setInfo(QStringLiteral("正在获取应用下载信息，请稍候..."));
  // An empty name gives no usable path, so nothing is removed here and firstStep reports the
  // failure.
  if (!m_name.isEmpty()) QFile::remove(descriptionPath());
  // Unlike the version check, this window asks before closing from the very start.
  setAskOnClose(true);
  setPhase("checking");
}

void FrmDownload::firstStep() {
  const QUrl url = m_context.server.applicationDescription(m_name);
  // An empty name fails before any request is made.
  if (m_name.isEmpty() || !m_downloader->beginDownload({url, descriptionPath(), false, {}})) showFetchFailed();
}

void FrmDownload::onTransferEnded(DownloadTransfer::Outcome outcome) {
  if (m_downloading) {
    onSetupEnded(outcome);
  } else {
    onDescription(outcome);
  }
}

void FrmDownload::onDescription(DownloadTransfer::Outcome outcome) {
  if (outcome == DownloadTransfer::Outcome::Complete)
    m_app = readAppDescription(ServerInfoFile::read(descriptionPath()));
  QFile::remove(descriptionPath());
  DownloadTransfer::discardPartial(descriptionPath());
  if (!m_app) {
    showFetchFailed();
    return;
  }
  // A setup without a usable name is saved under the last part of its address.
  m_setup = !m_app->setup.isEmpty() ? m_app->setup : plainFileName(QUrl(m_app->url).path());
  setInfo(QStringLiteral("准备下载 ") + m_app->name);
  m_intro->setText(m_app->intro);
  // The description's countdown replaces the default; zero or less starts the download immediately
  // below.
  m_secondsLeft = m_app->countdown;
  m_countdownLine->setText(QStringLiteral("下载将于 %1 秒后自动开始").arg(m_secondsLeft));
  m_countdownLine->show();
  m_ok->show();
  m_ok->setDefault(true);
  m_ok->setFocus();
  setPhase("offer");
  if (m_secondsLeft <= 0) {
    startDownload();
    return;
  }
  // Ticks once a second, and tick starts the download when the count reaches zero.
  m_countdown.start();
}

void FrmDownload::showFetchFailed() {
  m_cancel->setText(QStringLiteral("确定"));
  setInfo(QStringLiteral("无法获取应用下载信息，请稍后重试"));
  setPhase("failed");
}

void FrmDownload::tick() {
  // Starting from 5, the text shows 4, 3, 2, 1 and then 0, and the fifth tick starts the download.
  --m_secondsLeft;
  m_countdownLine->setText(QStringLiteral("下载将于 %1 秒后自动开始").arg(m_secondsLeft));
  publishState();
  if (m_secondsLeft <= 0) startDownload();
}

void FrmDownload::startDownload() {
  // Stopped first, so that a click during the countdown cannot be followed by a second start from
  // tick.
  m_countdown.stop();
  m_ok->hide();
  m_countdownLine->hide();
  m_downloader->show();
  m_downloading = true;
  setInfo(QStringLiteral("正在下载 ") + m_app->name + QStringLiteral("，请稍候..."));
  m_intro->setText(m_app->downloadingTip);
  setSpeed(QStringLiteral("正在计算下载速度..."));
  QDir().mkpath(appDir());
  startSpeedClock();
  setPhase("downloading");
  // A program is only kept with its hash; anything else is checked when the server gave a hash.
  const bool verify = m_app->startsAfterDownload() || !m_app->sha256.isEmpty();
  const DownloadTransfer::Job job{QUrl(m_app->url), setupPath(), verify, m_app->sha256};
  // An empty setup name, or a transfer that cannot start, reports Failed through the usual end
  // path.
  if (m_setup.isEmpty() || !m_downloader->beginDownload(job)) onSetupEnded(DownloadTransfer::Outcome::Failed);
}

void FrmDownload::onSetupEnded(DownloadTransfer::Outcome outcome) {
  m_downloading = false;
  stopSpeedClock();
  setSpeed({});
  if (outcome == DownloadTransfer::Outcome::Complete) {
    // When nothing is started, the window simply stops asking on close.
    if (!m_app->startsAfterDownload()) {
      // Kept in cpapp/ for the user; nothing to start.
      setAskOnClose(false);
      setPhase("downloaded");
      return;
    }
    setPhase("downloaded");
    // The setup is launched kStartDelayMs (10 ms) later, and the window then closes without
    // asking, whether or not the launch succeeded.
    QTimer::singleShot(kStartDelayMs, this, [this] {
      setPhase(startInstaller(m_context.launcher, setupPath()) ? "installer-started" : "installer-failed");
      afterQuestion([this] { closeWithoutAsking(); });
    });
    return;
  }
  if (isRefusal(outcome)) {
    setPhase("refused");
    // After a refusal the message box closes the window, whereas a plain failure offers a retry.
    afterQuestion([this, outcome] {
      showBox(QMessageBox::Warning, windowTitle() + QStringLiteral(" - 错误"), outcomeText(outcome, kSetupNoun),
              QMessageBox::Ok, QMessageBox::Ok, [this](QMessageBox::StandardButton) { closeWithoutAsking(); });
    });
    return;
  }
  setPhase("failed-download");
  afterQuestion([this, outcome] {
    offerRetry(outcomeText(outcome, kSetupNoun) +
               QStringLiteral("\r\n\r\n点击[重试]按钮重新下载（已下载的部分会继续使用）。"));
  });
}

void FrmDownload::retryDownload() {
  startDownload();
}

QString FrmDownload::quitQuestion() const {
  return QStringLiteral("您即将与一款不错的软件擦肩而过，确定不下载安装了吗？");
}

QString FrmDownload::quitQuestionTitle() const {
  return kCaption + QStringLiteral(" - 提示");
}

QString FrmDownload::countdownLine() const {
  // isVisibleTo(this) ignores whether the window itself is shown, so the text is reported only
  // between the offer and the start of the download.
  return m_countdownLine->isVisibleTo(this) ? m_countdownLine->text() : QString();
}

void FrmDownload::cleanUp() {
  m_countdown.stop();
  m_downloader->cancelAsyncRead();
  // Without a name no path was built, so there is nothing to remove.
  if (m_name.isEmpty()) return;
  QFile::remove(descriptionPath());
  DownloadTransfer::discardPartial(descriptionPath());
  // The setup's partial is removed only once a setup name is known.
  if (!m_setup.isEmpty()) DownloadTransfer::discardPartial(setupPath());
}

}  // namespace pictoly
