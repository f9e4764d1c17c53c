#include "updater/FileDownload.h"

#include "updater/NetworkRequests.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace pictoly {

FileDownload::FileDownload(QNetworkAccessManager& network, QObject* parent) : QObject(parent), m_network(network) {
  m_announce.setSingleShot(true);
  m_announce.setInterval(0);
  connect(&m_announce, &QTimer::timeout, this, [this] {
    m_running = false;
    emit finished(m_result);
  });
}

FileDownload::~FileDownload() {
  if (!m_running) return;
  dropReply();
  if (m_opened) {
    m_file.close();
    m_file.remove();
  }
}

QNetworkRequest FileDownload::makeRequest(const QUrl& url) {
  QNetworkRequest request = freshRequest(url, QByteArray(kUserAgent));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(10);
  request.setTransferTimeout(kTransferTimeoutMs);
  return request;
}

bool FileDownload::start(const QUrl& url, const QString& targetPath, const QString& skinsDir) {
  if (m_running) return false;
  m_running = true;
  m_opened = false;
  m_written = 0;
  m_file.setFileName(targetPath);
  m_skinsDir = skinsDir;

  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != u"http" && scheme != u"https") || targetPath.isEmpty()) {
    end(0);
    return true;
  }
  m_reply = m_network.get(makeRequest(url));
  connect(m_reply, &QNetworkReply::readyRead, this, &FileDownload::onReadyRead);
  connect(m_reply, &QNetworkReply::finished, this, &FileDownload::onReplyFinished);
  return true;
}

void FileDownload::onReadyRead() {
  if (!m_reply) return;
  // An error page is left to run out; its end reports the failure.
  if (!m_opened && !isOpenable()) return;
  if ((!m_opened && !openTarget()) || !writeAvailable()) end(0);
}

void FileDownload::onReplyFinished() {
  if (!m_reply) return;
  if (m_reply->error() != QNetworkReply::NoError) {
    end(0);
    return;
  }
  if (!m_opened && (!isOpenable() || !openTarget())) {
    end(0);
    return;
  }
  if (!writeAvailable() || !m_file.flush()) {
    end(0);
    return;
  }
  end(m_written);
}

// The address "opens" once the final answer (after redirects) carries a success status.
bool FileDownload::isOpenable() const {
  const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return status >= 200 && status < 300;
}

bool FileDownload::openTarget() {
  if (m_file.exists() && !m_file.remove()) return false;
  // The skins folder is made here as well: the skin library and its skins arrive this way.
  if (!m_skinsDir.isEmpty() && !QFileInfo::exists(m_skinsDir)) QDir().mkpath(m_skinsDir);
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return false;
  m_opened = true;
  return true;
}

bool FileDownload::writeAvailable() {
  while (m_reply->bytesAvailable() > 0) {
    const QByteArray block = m_reply->read(kBlockSize);
    if (block.isEmpty()) break;
    if (m_file.write(block) != block.size()) return false;
    m_written += block.size();
  }
  return true;
}

void FileDownload::end(qint64 bytesWritten) {
  dropReply();
  if (m_opened) {
    m_file.close();
    // A failed or empty transfer leaves nothing that could pass for the file.
    if (bytesWritten <= 0) m_file.remove();
    m_opened = false;
  }
  // Always from the event loop, so a receiver may delete this object without pulling the floor away.
  m_result = bytesWritten;
  m_announce.start();
}

void FileDownload::dropReply() {
  abandonReply(m_reply, this);
}

}  // namespace pictoly
