// The remote-debugging client against a local WebSocket endpoint that answers only when the test
// says: a browser that does not answer holds the caller once, for the call's bound, with the event
// loop running; later calls to it give up at once until its late answer arrives.
#include "platform/desktop/DevToolsConnection.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace pictoly {
namespace {

constexpr int kBoundMs = 600;

// Takes one client and keeps the calls it sends; answers a call on `answer` or by `answerFrom`.
class SilentEndpoint {
 public:
  SilentEndpoint() : m_server(QStringLiteral("test"), QWebSocketServer::NonSecureMode) {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
      m_client.reset(m_server.nextPendingConnection());
      QObject::connect(m_client.get(), &QWebSocket::textMessageReceived, [this](const QString& text) {
        calls.append(QJsonDocument::fromJson(text.toUtf8()).object());
        if (answerFrom >= 0 && calls.last().value("id").toInt() >= answerFrom) answer(calls.last());
      });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/devtools/browser/x").arg(m_server.serverPort())); }
  void answer(const QJsonObject& call) {
    QJsonObject reply{{"id", call.value("id")}, {"result", QJsonObject{{"ok", true}}}};
    if (call.contains("sessionId")) reply.insert("sessionId", call.value("sessionId"));
    m_client->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
  }
  QList<QJsonObject> calls;
  int answerFrom = -1;  // calls from this id on are answered at once

 private:
  QWebSocketServer m_server;
  std::unique_ptr<QWebSocket> m_client;
};

void runEventsUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 10000) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

TEST(DevToolsConnection, AnUnansweredCallHoldsOnceWithTheEventLoopRunning) {
  SilentEndpoint endpoint;
  DevToolsConnection connection;
  ASSERT_TRUE(connection.open(endpoint.url(), 5000));

  // Timers keep firing while the call waits: the program's windows are not frozen.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start(50);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(connection.call(QStringLiteral("Runtime.evaluate"), {}, QStringLiteral("page"), kBoundMs));
  EXPECT_GE(clock.elapsed(), kBoundMs * 9 / 10);  // coarse timers may end up to 5 % early
  EXPECT_GE(ticks, 3);
  ticker.stop();
  ASSERT_EQ(endpoint.calls.size(), 1);
  EXPECT_FALSE(connection.answering(QStringLiteral("page")));
  EXPECT_TRUE(connection.answering());

  // The same page again: no second wait, nothing sent; the browser and other pages still answer.
  clock.restart();
  EXPECT_FALSE(connection.call(QStringLiteral("Runtime.evaluate"), {}, QStringLiteral("page"), 60000));
  EXPECT_LT(clock.elapsed(), kBoundMs);
  EXPECT_EQ(endpoint.calls.size(), 1);
  endpoint.answerFrom = endpoint.calls.first().value("id").toInt() + 1;
  EXPECT_TRUE(connection.call(QStringLiteral("Target.getTargets"), {}, {}, 60000));

  // The late answer: the page answers again.
  endpoint.answer(endpoint.calls.first());
  runEventsUntil([&connection] { return connection.answering(QStringLiteral("page")); });
  EXPECT_TRUE(connection.answering(QStringLiteral("page")));
  EXPECT_TRUE(connection.call(QStringLiteral("Runtime.evaluate"), {}, QStringLiteral("page"), 60000));
}

}  // namespace
}  // namespace pictoly
