#pragma once

#include <QByteArray>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace pictoly {

namespace sha256 {
class Stream;
}

// One download of the update program's windows: fetched fresh into "<file>.part", which becomes
// "<file>" only when the transfer is complete and, for programs, its SHA-256 is the published one.
// A transfer that breaks off keeps its part file, and the next start of the same file asks the server
// for the rest (Range); a server that does not answer 206 with the right offset sends it all again.
// Progress is reported on a steady beat while bytes arrive, not per network packet. The hash of a
// program is taken block by block as the bytes arrive, so it is known right after the last one; with
// the CPU's SHA instructions a block costs well under a millisecond, and handing blocks to another
// thread cost more (wake-ups, memory held longer) than it saved.
class DownloadTransfer final : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    Complete,         // the file is in place
    Failed,           // no connection, an error status, a cut transfer: the part file stays for a retry
    Empty,            // the server answered with no bytes
    TooLarge,         // more than announced, or more than any installer: cut off, part file removed
    RedirectRefused,  // sent to an address that is not http or https
    HashMissing,      // a program without a published hash: removed
    HashMismatch,     // a program whose bytes are not the published ones: removed
  };
  Q_ENUM(Outcome)

  static constexpr qint64 kMaxBytes = qint64(1) << 30;  // far beyond any installer
  static constexpr int kProgressIntervalMs = 50;        // 20 reports a second at most
  static constexpr int kTransferTimeoutMs = 30000;      // nothing moved for this long: failed
  static constexpr const char* kUserAgent = "VB OpenUrl";

  struct Job {
    QUrl url;
    QString savePath;
    bool verify = false;  // the file is a program: only a file with `sha256` may stay
    QByteArray sha256;    // lower-case hex, as sha256::parsePublished gives
    qint64 maxBytes = kMaxBytes;
  };

  explicit DownloadTransfer(QNetworkAccessManager& network, QObject* parent = nullptr);
  ~DownloadTransfer() override;  // a running transfer stops and keeps its part file

  static QString partPath(const QString& savePath) { return savePath + QStringLiteral(".part"); }

  // False, and no signal, when a transfer runs or the address or file cannot be used.
  bool start(const Job& job);
  // Stops a running transfer without a signal and removes its part file.
  void cancel();
  // Removes what a broken-off transfer of `savePath` left for its retry.
  static void discardPartial(const QString& savePath);

  bool isRunning() const { return m_reply != nullptr; }
  qint64 received() const { return m_received; }
  qint64 total() const { return m_total; }
  // Bytes the last start took over from an earlier part file.
  qint64 resumedFrom() const { return m_resumedFrom; }

 signals:
  // Only with a known total; at most every kProgressIntervalMs, and once more when all arrived.
  void progress(qint64 received, qint64 total);
  void finished(pictoly::DownloadTransfer::Outcome outcome, qint64 bytes);

 private:
  void onMetaData();
  void onReadyRead();
  void onFinished();
  void onRedirected(const QUrl& url);
  void reportProgress();
  bool takeBody();
  bool restartFile();
  void end(Outcome outcome);
  void dropReply();

  QNetworkAccessManager& m_network;
  QPointer<QNetworkReply> m_reply;
  Job m_job;
  QFile m_file;
  std::unique_ptr<sha256::Stream> m_hash;
  QTimer m_beat;
  bool m_bodyStarted = false;
  bool m_refused = false;
  qint64 m_received = 0;
  qint64 m_total = 0;
  qint64 m_reported = -1;
  qint64 m_resumedFrom = 0;
};

}  // namespace pictoly
