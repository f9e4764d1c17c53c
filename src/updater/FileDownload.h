#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace pictoly {

// One DownloadToFile transfer: fetches an address fresh (never from a cache) and appends the body to
// a file in blocks of at most kBlockSize bytes as it arrives. Nothing is touched until the server
// answers with a success status; then the old target is deleted and the skins folder created.
// The result is the number of bytes written; every failure gives 0 and leaves no partial file.
class FileDownload final : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kBlockSize = 2048;
  static constexpr int kTransferTimeoutMs = 30000;  // aborts when nothing moves for this long
  static constexpr const char* kUserAgent = "VB OpenUrl";

  explicit FileDownload(QNetworkAccessManager& network, QObject* parent = nullptr);
  ~FileDownload() override;  // a running transfer is abandoned silently and its partial file removed

  // The request every download sends (agent name, cache bypassed, redirects followed, timeout).
  static QNetworkRequest makeRequest(const QUrl& url);

  // Starts the transfer. finished() follows exactly once, always later from the event loop.
  // Returns false, emitting nothing, while an earlier transfer of this object is still running.
  bool start(const QUrl& url, const QString& targetPath, const QString& skinsDir);
  bool isRunning() const { return m_running; }

 signals:
  void finished(qint64 bytesWritten);

 private:
  void onReadyRead();
  void onReplyFinished();
  bool isOpenable() const;
  bool openTarget();
  bool writeAvailable();
  void end(qint64 bytesWritten);
  void dropReply();

  QNetworkAccessManager& m_network;
  QPointer<QNetworkReply> m_reply;
  QFile m_file;
  QString m_skinsDir;
  QTimer m_announce;  // delivers finished() from the event loop: a zero wait, no time for a test to move
  qint64 m_written = 0;
  qint64 m_result = 0;
  bool m_opened = false;
  bool m_running = false;
};

}  // namespace pictoly
