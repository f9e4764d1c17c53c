/*
 * Serves one HTTP request per connection from a folder. onConnection wires each new socket, and
 * onReadable waits until the whole request head is buffered, parses it into a Request, records it
 * and hands it to answer. answer picks 400, 302, 404, 206 or 200 from the method, the path and the
 * redirect, cut, announce and range settings. Bodies go through sendBody, which writes them at
 * once or in timed pieces and then closes the connection. Each socket is deleted after it
 * disconnects, and connectionClosed is emitted at that point.
 */
#include "support/http/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace pictoly::test {

namespace {

// Any code other than the four named gets a 404 line.
QByteArray statusLine(int status) {
  switch (status) {
    case 200:
      return "HTTP/1.1 200 OK\r\n";
    case 206:
      return "HTTP/1.1 206 Partial Content\r\n";
    case 302:
      return "HTTP/1.1 302 Found\r\n";
    case 400:
      return "HTTP/1.1 400 Bad Request\r\n";
    default:
      return "HTTP/1.1 404 Not Found\r\n";
  }
}

// A negative length sends no Content-Length: the body ends when the connection closes.
QByteArray head(int status, qint64 length, const QByteArray& extra = {}) {
  // Example: head(200, 5) gives the status line, "Content-Length: 5", the fixed type and close
  // lines, any extra lines, then the blank line that ends the head.
  const QByteArray lengthLine = length < 0 ? QByteArray() : "Content-Length: " + QByteArray::number(length) + "\r\n";
  return statusLine(status) + lengthLine + "Content-Type: application/octet-stream\r\nConnection: close\r\n" + extra +
         "\r\n";
}

}  // namespace

// The QTcpServer is a child of this object, so it is destroyed with it; nothing accepts
// connections until listen() succeeds.
TestHttpServer::TestHttpServer(const QString& rootDir, QObject* parent)
    : QObject(parent), m_root(rootDir), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

TestHttpServer::~TestHttpServer() = default;

bool TestHttpServer::listen() {
  // Port 0 lets the system choose a free port; port() and url() read it back afterwards.
  return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 TestHttpServer::port() const {
  return m_server->serverPort();
}

QUrl TestHttpServer::url(const QString& path) const {
  // path is appended as given, so it should start with a slash.
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

// Binds a free port, reads its number and closes it again, so nothing in this process listens
// there when the address is returned.
QUrl TestHttpServer::unreachableUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

void TestHttpServer::onConnection() {
  // Loops until nextPendingConnection returns null, so connections queued together are all wired
  // from one signal.
  while (QTcpSocket* socket = m_server->nextPendingConnection()) {
    // The raw socket pointer stays usable because the socket is only deleted later, after it
    // disconnects.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, &TestHttpServer::connectionClosed);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void TestHttpServer::onReadable(QTcpSocket* socket) {
  // The request head stays in the socket's buffer until it is complete.
  QByteArray buffered = socket->peek(socket->bytesAvailable());
  const qsizetype end = buffered.indexOf("\r\n\r\n");
  if (end < 0) return;
  socket->read(end + 4);

  // Splitting on LF alone leaves a CR on each line, which trimmed() drops. For "GET /a.bin
  // HTTP/1.1" the method is GET and the path /a.bin; missing words come out empty through value().
  const QList<QByteArray> lines = buffered.left(end).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  Request request;
  request.method = first.value(0);
  request.path = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    // A later duplicate header replaces an earlier one; lines without a colon, or starting with
    // one, are skipped.
    if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  m_requests.append(request);
  answer(socket, request);
}

void TestHttpServer::answer(QTcpSocket* socket, const Request& request) {
  // The query is dropped and escapes are decoded before the checks, so an encoded ".." is refused
  // like a plain one.
  const QByteArray path = QByteArray::fromPercentEncoding(request.path.split('?').value(0));
  if (request.method != "GET" || !path.startsWith('/') || path.contains("..")) {
    socket->write(head(400, 0));
  } else if (m_redirects.contains(path)) {
    socket->write(head(302, 0, "Location: " + m_redirects.value(path) + "\r\n"));
  } else {
    // mid(1) strips the leading slash so the path resolves under the root folder.
    QFile file(QDir(m_root).filePath(QString::fromUtf8(path.mid(1))));
    // Folders and files that cannot be opened get the same small HTML 404.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
      const QByteArray body = "<html><body>404 Not Found</body></html>";
      socket->write(head(404, body.size()) + body);
    } else {
      const QByteArray whole = file.readAll();
      QByteArray body = whole;
      const QByteArray range = request.headers.value("range");
      // Only the open-ended form "bytes=N-" is served; "bytes=N-M" and suffix ranges fall through
      // to a full 200 answer.
      if (m_ranges && range.startsWith("bytes=") && range.endsWith('-')) {
        // Example: for "bytes=100-" on a 1000-byte file, mid(6, 3) gives 100, the body is 900
        // bytes, and Content-Range reads "bytes 100-999/1000".
        const qint64 first = range.mid(6, range.size() - 7).toLongLong();
        body = whole.mid(first);
        socket->write(head(206, body.size(),
                           "Content-Range: bytes " + QByteArray::number(first) + '-' +
                               QByteArray::number(whole.size() - 1) + '/' + QByteArray::number(whole.size()) + "\r\n"));
      } else {
        // announce() changes only the Content-Length (a negative value drops it); the body is
        // still sent whole.
        socket->write(head(200, m_announced.value(path, body.size())));
      }
      // A cut counts bytes of the whole file, so on a range answer the skipped bytes come off it.
      // A cut at 500 with a start of 100 leaves 400 bytes; a cut before the start leaves none.
      if (m_cuts.contains(path)) body = body.left(qMax<qint64>(0, m_cuts.value(path) - (whole.size() - body.size())));
      sendBody(socket, body);
      return;
    }
  }
  socket->disconnectFromHost();  // after everything written has gone out
}

void TestHttpServer::sendBody(QTcpSocket* socket, const QByteArray& body) {
  // Unthrottled or empty bodies go out in one write, followed by the close.
  if (m_pieceBytes <= 0 || body.isEmpty()) {
    socket->write(body);
    socket->disconnectFromHost();
    return;
  }
  // The timer is a child of the socket and goes with it; the shared counter keeps progress across
  // ticks of the copied lambda.
  auto* timer = new QTimer(socket);
  auto sent = std::make_shared<qint64>(0);
  connect(timer, &QTimer::timeout, socket, [this, socket, timer, body, sent] {
    // Stops sending once the client has gone away in mid-transfer.
    if (socket->state() != QAbstractSocket::ConnectedState) {
      timer->stop();
      return;
    }
    socket->write(body.mid(*sent, m_pieceBytes));
    *sent += m_pieceBytes;
    // Example: 10 bytes in pieces of 4 go out as 4, 4 and 2; after the third tick sent is 12 and
    // the socket closes.
    if (*sent >= body.size()) {
      timer->stop();
      socket->disconnectFromHost();
    }
  });
  // The first piece leaves only after one interval, not at once.
  timer->start(m_pieceIntervalMs);
}

}  // namespace pictoly::test
