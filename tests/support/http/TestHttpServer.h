#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace pictoly::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests: serves the files under a folder (404 for anything
// else), can redirect, cut a transfer short, send slowly, lie about a length and serve ranges. One
// request per connection.
class TestHttpServer final : public QObject {
  Q_OBJECT

 public:
  struct Request {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;  // names lower-cased
  };

  explicit TestHttpServer(const QString& rootDir, QObject* parent = nullptr);
  ~TestHttpServer() override;

  bool listen();  // on a free port
  quint16 port() const;
  QUrl url(const QString& path = QStringLiteral("/")) const;
  // A base address that nothing listens on.
  static QUrl unreachableUrl();

  // `from` answers 302 with Location `to`.
  void redirect(const QString& from, const QString& to) { m_redirects.insert(from.toUtf8(), to.toUtf8()); }
  // `path` announces its full length but the connection closes after `bytes` bytes of the body.
  void cutAfter(const QString& path, qint64 bytes) { m_cuts.insert(path.toUtf8(), bytes); }
  // Stops cutting `path` short.
  void uncut(const QString& path) { m_cuts.remove(path.toUtf8()); }
  // `path` announces `bytes` as its length (none when negative) but sends its whole body.
  void announce(const QString& path, qint64 bytes) { m_announced.insert(path.toUtf8(), bytes); }
  // Bodies go out `bytes` at a time, one piece every `intervalMs`.
  void throttle(qint64 bytes, int intervalMs) {
    m_pieceBytes = bytes;
    m_pieceIntervalMs = intervalMs;
  }
  // "Range: bytes=<n>-" is answered 206 with the rest of the file.
  void setRangesSupported(bool supported) { m_ranges = supported; }

  const QList<Request>& requests() const { return m_requests; }

 signals:
  // A connection is gone, closed by either side: after this the client can get nothing more from it.
  void connectionClosed();

 private:
  void onConnection();
  void onReadable(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const Request& request);
  void sendBody(QTcpSocket* socket, const QByteArray& body);

  QString m_root;
  QTcpServer* m_server;
  QHash<QByteArray, QByteArray> m_redirects;
  QHash<QByteArray, qint64> m_cuts;
  QHash<QByteArray, qint64> m_announced;
  qint64 m_pieceBytes = 0;
  int m_pieceIntervalMs = 0;
  bool m_ranges = false;
  QList<Request> m_requests;
};

}  // namespace pictoly::test
