#include "updater/DownloadTransfer.h"

#include "updater/NetworkRequests.h"
#include "updater/Sha256Check.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace pictoly {

namespace {

constexpr qint64 kHashChunk = 1 << 20;
constexpr qint64 kReadBufferBytes = 512 * 1024;
constexpr int kMaxRedirects = 10;

struct ContentRange {
  qint64 first = -1;
  qint64 total = 0;  // 0 when the server did not say ("*")
};

// "bytes <first>-<last>/<total>"
ContentRange parseContentRange(const QByteArray& header) {
  ContentRange range;
  const QByteArray text = header.trimmed();
  if (!text.startsWith("bytes ")) return range;
  const qsizetype dash = text.indexOf('-');
  const qsizetype slash = text.indexOf('/');
  if (dash < 0 || slash < dash) return range;
  bool ok = false;
  const qint64 first = text.mid(6, dash - 6).trimmed().toLongLong(&ok);
  if (!ok) return range;
  range.first = first;
  range.total = text.mid(slash + 1).trimmed().toLongLong(&ok);
  if (!ok) range.total = 0;
  return range;
}

}  // namespace

DownloadTransfer::DownloadTransfer(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), m_network(network), m_hash(std::make_unique<sha256::Stream>()) {
  m_beat.setInterval(kProgressIntervalMs);
  connect(&m_beat, &QTimer::timeout, this, &DownloadTransfer::reportProgress);
}

DownloadTransfer::~DownloadTransfer() {
  dropReply();
}

bool DownloadTransfer::start(const Job& job) {
  if (isRunning() || !isWebAddress(job.url) || job.savePath.isEmpty()) return false;
  m_job = job;
  m_bodyStarted = false;
  m_refused = false;
  m_received = 0;
  m_total = 0;
  m_reported = -1;
  m_resumedFrom = 0;
  m_hash->reset();

  QDir().mkpath(QFileInfo(job.savePath).absolutePath());
  m_file.setFileName(partPath(job.savePath));
  if (!m_file.open(QIODevice::ReadWrite)) return false;

  QNetworkRequest request = freshRequest(job.url, QByteArray(kUserAgent));
  // Each hop is looked at: a server must not send a program from a file or another scheme.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(kTransferTimeoutMs);
  const qint64 kept = m_file.size();
  if (kept > 0) {
    request.setRawHeader("Range", "bytes=" + QByteArray::number(kept) + '-');
    // Plain "identity": a compressed answer would not continue the bytes on disk.
    request.setRawHeader("Accept-Encoding", "identity");
  }

  m_reply = m_network.get(request);
  // Unbounded, Qt's network thread gathers tens of megabytes between two readyRead signals and the
  // transfer crawls (a fifth of curl's speed here); a bounded buffer keeps the bytes flowing to disk.
  m_reply->setReadBufferSize(kReadBufferBytes);
  connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTransfer::onReadyRead);
  connect(m_reply, &QNetworkReply::finished, this, &DownloadTransfer::onFinished);
  connect(m_reply, &QNetworkReply::redirected, this, &DownloadTransfer::onRedirected);
  m_beat.start();
  return true;
}

void DownloadTransfer::cancel() {
  if (!isRunning()) return;
  dropReply();
  m_file.close();
  m_file.remove();
}

void DownloadTransfer::discardPartial(const QString& savePath) {
  QFile::remove(partPath(savePath));
}

void DownloadTransfer::onRedirected(const QUrl& url) {
  if (!m_reply) return;
  if (isWebAddress(url)) {
    emit m_reply->redirectAllowed();
    return;
  }
  m_refused = true;
  end(Outcome::RedirectRefused);
}

// The first bytes of the final answer decide where they go: after the kept part (206 at its end) or
// from the start (any other success). An error page is not the file and is left to run out.
void DownloadTransfer::onMetaData() {
  const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status < 200 || status >= 300) return;
  m_bodyStarted = true;
  const qint64 kept = m_file.size();
  if (status == 206 && kept > 0) {
    const ContentRange range = parseContentRange(m_reply->rawHeader("Content-Range"));
    if (range.first == kept) {
      m_resumedFrom = kept;
      m_received = kept;
      m_total = range.total;
      // The hash runs over the whole file: first what is already on disk.
      m_file.seek(0);
      while (m_job.verify && !m_file.atEnd()) m_hash->add(m_file.read(kHashChunk));
      m_file.seek(kept);
    } else {
      // Bytes from another offset would not continue the file: the next start fetches it whole.
      m_file.resize(0);
      end(Outcome::Failed);
      return;
    }
  } else {
    if (!restartFile()) return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_total = length.isValid() ? length.toLongLong() : 0;
  }
  if (m_total > m_job.maxBytes) end(Outcome::TooLarge);
}

bool DownloadTransfer::restartFile() {
  m_hash->reset();
  m_received = 0;
  m_resumedFrom = 0;
  if (m_file.resize(0) && m_file.seek(0)) return true;
  end(Outcome::Failed);
  return false;
}

void DownloadTransfer::onReadyRead() {
  if (!m_reply) return;
  if (!m_bodyStarted) onMetaData();
  if (!m_reply) return;
  if (!m_bodyStarted) {
    m_reply->readAll();  // an error page
    return;
  }
  takeBody();
}

bool DownloadTransfer::takeBody() {
  const QByteArray block = m_reply->readAll();
  if (block.isEmpty()) return true;
  if (m_file.write(block) != block.size()) {
    end(Outcome::Failed);
    return false;
  }
  if (m_job.verify) m_hash->add(block);
  m_received += block.size();
  if ((m_total > 0 && m_received > m_total) || m_received > m_job.maxBytes) {
    end(Outcome::TooLarge);
    return false;
  }
  return true;
}

void DownloadTransfer::onFinished() {
  if (!m_reply) return;
  if (m_reply->error() != QNetworkReply::NoError) {
    // Qt itself stops at a redirect to another scheme; it is still a refused redirect.
    const QByteArray location = m_reply->rawHeader("Location");
    const bool refused = !location.isEmpty() && !isWebAddress(m_reply->url().resolved(QUrl::fromEncoded(location)));
    end(refused ? Outcome::RedirectRefused : Outcome::Failed);
    return;
  }
  if (!m_bodyStarted) onMetaData();
  if (!m_reply) return;
  if (!m_bodyStarted || !takeBody()) {
    if (m_reply) end(Outcome::Failed);
    return;
  }
  if (m_total > 0 && m_received < m_total) {
    end(Outcome::Failed);
    return;
  }
  if (m_received == 0) {
    end(Outcome::Empty);
    return;
  }
  reportProgress();
  if (!m_file.flush()) {
    end(Outcome::Failed);
    return;
  }
  if (m_job.verify) {
    if (m_job.sha256.isEmpty()) {
      end(Outcome::HashMissing);
      return;
    }
    if (m_hash->hex() != m_job.sha256) {
      end(Outcome::HashMismatch);
      return;
    }
  }
  m_file.close();
  if (QFileInfo::exists(m_job.savePath) && !QFile::remove(m_job.savePath)) {
    end(Outcome::Failed);
    return;
  }
  if (!QFile::rename(m_file.fileName(), m_job.savePath)) {
    end(Outcome::Failed);
    return;
  }
  end(Outcome::Complete);
}

void DownloadTransfer::reportProgress() {
  if (m_total <= 0 || m_received == m_reported) return;
  m_reported = m_received;
  emit progress(m_received, m_total);
}

void DownloadTransfer::end(Outcome outcome) {
  dropReply();
  m_beat.stop();
  const bool keepPart = outcome == Outcome::Failed && m_file.isOpen() && m_file.size() > 0;
  if (m_file.isOpen()) m_file.close();
  // Only a broken-off transfer leaves its part for the retry; anything refused goes at once.
  if (outcome != Outcome::Complete && !keepPart) m_file.remove();
  emit finished(outcome, m_received);
}

void DownloadTransfer::dropReply() {
  abandonReply(m_reply, this);
}

}  // namespace pictoly
