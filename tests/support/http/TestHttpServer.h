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
// else), can redirect, and can cut a transfer short. One request per connection.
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

  const QList<Request>& requests() const { return m_requests; }

 private:
  void onConnection();
  void onReadable(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const Request& request);

  QString m_root;
  QTcpServer* m_server;
  QHash<QByteArray, QByteArray> m_redirects;
  QHash<QByteArray, qint64> m_cuts;
  QList<Request> m_requests;
};

}  // namespace pictoly::test
