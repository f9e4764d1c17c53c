/*
 * Reads the update program's version and, when it is too old against the required version,
 * downloads it, then downloads the hash published beside it, checks the file against that hash and
 * marks it executable. Each asynchronous step answers through a callback guarded by a QPointer,
 * and finish() hands the result to the stored continuation. run() wraps this check with starting
 * the program or opening the product page, and one run can wait in m_queuedRun behind a running
 * check.
 */
#include "updater/UpdateProgramCheck.h"

#include "core/Messenger.h"
#include "platform/Launcher.h"
#include "updater/DownloadAcceptance.h"
#include "updater/FileDownloader.h"
#include "updater/ProgramVersionReader.h"
#include "updater/Sha256Check.h"
#include "updater/UpdateServer.h"

#include <QFile>
#include <QPointer>

namespace pictoly {

namespace {

const QString kWarningTitle = QStringLiteral("警告");
const QString kInfoTitle = QStringLiteral("提示");
const QString kMissingText =
    QStringLiteral("紫晶鹿截屏升级助手缺失或版本太旧，需要立即更新下载，按【确定】将立即下载紫晶鹿截屏升级助手。");
const QString kDownloadedText = QStringLiteral("恭喜！紫晶鹿截屏升级助手已成功下载。");
const QString kFailedText = QStringLiteral(
    "紫晶鹿截屏升级助手下载失败，因此无法为您完成软件的自动升级。\n\n"
    "稍后将会为您打开紫晶鹿截屏软件官网，请手动下载紫晶鹿截屏最新版并自行安装。");
const QString kNoHashText = QStringLiteral(
    "无法校验下载的紫晶鹿截屏升级助手：服务器上没有它的 SHA-256 校验值。\n\n"
    "为了您的安全，下载的文件已删除，不会启动。");
const QString kBadHashText = QStringLiteral(
    "下载的紫晶鹿截屏升级助手未通过校验：它的 SHA-256 与服务器公布的不符，文件可能已损坏或被篡改。\n\n"
    "为了您的安全，下载的文件已删除，不会启动。");

// A published hash is one short line; anything longer is read only this far.
constexpr qint64 kMaxHashFileBytes = 4096;

// Linux starts nothing without the executable bits.
bool makeExecutable(const QString& path) {
  return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

}  // namespace

UpdateProgramCheck::UpdateProgramCheck(const Dependencies& dependencies, Paths paths, const UpdateServer& server,
                                       QObject* parent)
    : QObject(parent),
      m_deps(dependencies),
      m_paths(std::move(paths)),
      m_downloadUrl(server.updateProgram()),
      m_hashUrl(server.updateProgramHash()),
      m_productPage(server.productPage()),
      m_required(VersionNumber::parse(QString::fromLatin1(kRequiredVersion))) {}

bool UpdateProgramCheck::ensurePresent(Done done) {
  // A second check while one is out would overwrite m_done and lose the first caller's answer.
  if (m_running) return false;
  m_running = true;
  m_done = std::move(done);
  // The reader answers later from the event loop; the QPointer drops an answer that arrives after
  // this object is gone.
  QPointer<UpdateProgramCheck> self(this);
  m_deps.versions.read(m_paths.updaterExe, [self](const VersionNumber& installed) {
    if (self) self->onVersion(installed);
  });
  return true;
}

bool UpdateProgramCheck::run(Done done) {
  if (m_running) {
    // Only a plain ensurePresent check can have a run queued behind it; a second run, or a second
    // queued one, is refused.
    if (m_runningRun || m_queuedRun) return false;
    m_queuedRun = std::move(done);
    return true;
  }
  m_runningRun = true;
  ensurePresent([this, done = std::move(done)](bool ok) {
    if (ok) {
      // Started without arguments: it finds the installation through its own folder.
      m_deps.launcher.startProgram(m_paths.updaterExe, {}, m_paths.appDir);
    } else {
      showMessage(MessageIcon::Warning, kInfoTitle, kFailedText);
      m_deps.launcher.openUrl(m_productPage);
    }
    if (done) done(ok);
  });
  return true;
}

void UpdateProgramCheck::onVersion(const VersionNumber& installed) {
  // A version that isTooOld does not reject needs no download.
  if (!isTooOld(installed, m_required)) {
    finish(true);
    return;
  }
  showMessage(MessageIcon::Warning, kWarningTitle, kMissingText);
  QPointer<UpdateProgramCheck> self(this);
  m_deps.downloader.download(m_downloadUrl, m_paths.updaterExe, [self](qint64 bytes) {
    if (self) self->onDownloaded(bytes);
  });
}

void UpdateProgramCheck::onDownloaded(qint64 bytes) {
  if (!download::isUpdateProgramAccepted(bytes)) {
    // A short answer is an error page or a cut transfer: it must not be mistaken for the program later.
    if (bytes > 0) QFile::remove(m_paths.updaterExe);
    finish(false);
    return;
  }
  QPointer<UpdateProgramCheck> self(this);
  // The hash is fetched only after the program, to the program's path plus ".sha256".
  m_deps.downloader.download(m_hashUrl, hashPath(), [self](qint64 hashBytes) {
    if (self) self->onHashDownloaded(hashBytes);
  });
}

void UpdateProgramCheck::onHashDownloaded(qint64 bytes) {
  QByteArray published;
  // A failed hash download gives no bytes, so published stays empty and the program file is
  // refused.
  if (bytes > 0) {
    QFile file(hashPath());
    if (file.open(QIODevice::ReadOnly)) published = sha256::parsePublished(file.read(kMaxHashFileBytes));
  }
  // The hash file is removed in every case, read or not.
  QFile::remove(hashPath());
  if (published.isEmpty()) return refuseDownload(kNoHashText);
  // A missing hash and a wrong hash get different warnings; both delete the download.
  if (!sha256::fileMatches(m_paths.updaterExe, published)) return refuseDownload(kBadHashText);
  // A file that cannot be made executable could not be started later, so it is deleted and the
  // check fails.
  if (!makeExecutable(m_paths.updaterExe)) {
    QFile::remove(m_paths.updaterExe);
    finish(false);
    return;
  }
  showMessage(MessageIcon::Information, kInfoTitle, kDownloadedText);
  finish(true);
}

void UpdateProgramCheck::refuseDownload(const QString& text) {
  QFile::remove(m_paths.updaterExe);
  showMessage(MessageIcon::Warning, kWarningTitle, text);
  finish(false);
}

QString UpdateProgramCheck::hashPath() const {
  return m_paths.updaterExe + QStringLiteral(".sha256");
}

void UpdateProgramCheck::finish(bool ok) {
  // Still running while the continuation shows its messages, so the check cannot start twice.
  const Done done = std::exchange(m_done, Done());
  // The continuation may destroy this object; the QPointer tells, and then no member is touched.
  const QPointer<UpdateProgramCheck> self(this);
  if (done) done(ok);
  if (!self) return;
  m_running = false;
  m_runningRun = false;
  // A run that waited for this check starts now, after the flags are cleared, so it passes run()'s
  // guard.
  if (m_queuedRun) run(*std::exchange(m_queuedRun, std::nullopt));
}

void UpdateProgramCheck::showMessage(MessageIcon icon, const QString& title, const QString& text) {
  if (m_busyGate) m_busyGate(true);
  m_deps.messenger.show(icon, title, text);
  if (m_busyGate) m_busyGate(false);
}

}  // namespace pictoly
