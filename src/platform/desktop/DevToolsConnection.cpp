/*
 * Carries JSON calls and events over one WebSocket. call() sends a numbered message and spins a
 * local event loop until received() has stored the answer under that number; messages without a
 * number go to the event handler. Calls that gave up are recorded per session in m_late and
 * m_unanswered, and answering() refuses that session until received() sees the late answer and
 * clears it.
 */
#include "platform/desktop/DevToolsConnection.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>

namespace pictoly {

DevToolsConnection::DevToolsConnection(QObject* parent) : QObject(parent), m_socket(std::make_unique<QWebSocket>()) {
  // Remote debugging accepts no foreign origin; a local client sends none.
  connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &DevToolsConnection::received);
}

DevToolsConnection::~DevToolsConnection() {
  // Abort closes at once, without waiting for a closing handshake.
  m_socket->abort();
}

bool DevToolsConnection::open(const QUrl& endpoint, int timeoutMs) {
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(m_socket.get(), &QWebSocket::connected, &loop, &QEventLoop::quit);
  connect(m_socket.get(), &QWebSocket::disconnected, &loop, &QEventLoop::quit);
  m_socket->open(endpoint);
  timeout.start(timeoutMs);
  // Ends on connected, disconnected or the bound, whichever comes first; user input stays queued
  // meanwhile.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return isOpen();
}

bool DevToolsConnection::isOpen() const {
  return m_socket->state() == QAbstractSocket::ConnectedState;
}

std::optional<QJsonObject> DevToolsConnection::call(const QString& method, const QJsonObject& params,
                                                    const QString& session, int timeoutMs) {
  if (!isOpen() || !answering(session)) return std::nullopt;
  // Ids rise from 1 and pair each answer with its call.
  const int id = m_nextId++;
  QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
  if (!session.isEmpty()) message.insert(QStringLiteral("sessionId"), session);
  m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
  // Registered before waiting so that received() keeps the answer instead of dropping it.
  m_waiting.insert(id);

  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(m_socket.get(), &QWebSocket::disconnected, &loop, &QEventLoop::quit);
  connect(m_socket.get(), &QWebSocket::textMessageReceived, &loop, [&loop, this, id] {
    if (m_answers.count(id)) loop.quit();
  });
  timeout.start(timeoutMs);
  // Input waits: a click during a capture must not start another one inside this wait.
  while (!m_answers.count(id) && timeout.isActive() && isOpen()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  m_waiting.erase(id);
  auto found = m_answers.find(id);
  if (found == m_answers.end()) {
    if (isOpen()) {
      // Only an open connection marks the session, since a closed one fails every call anyway.
      // Example: id 7 on session S giving up makes answering(S) false until id 7's answer arrives.
      m_late[id] = session;
      m_unanswered[session].insert(id);
    }
    return std::nullopt;
  }
  std::optional<QJsonObject> answer = std::move(found->second);
  m_answers.erase(found);
  return answer;
}

void DevToolsConnection::received(const QString& text) {
  const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
  const QJsonValue id = message.value(QStringLiteral("id"));
  if (id.isDouble()) {
    // A late answer: the browser answers again.
    if (auto late = m_late.find(id.toInt()); late != m_late.end()) {
      auto session = m_unanswered.find(late->second);
      session->second.erase(late->first);
      if (session->second.empty()) m_unanswered.erase(session);
      m_late.erase(late);
      return;
    }
    // Answers to ids no longer waited for are dropped.
    if (!m_waiting.count(id.toInt())) return;
    // An error answer counts as no answer.
    if (message.contains(QStringLiteral("error"))) {
      m_answers[id.toInt()] = std::nullopt;
    } else {
      m_answers[id.toInt()] = message.value(QStringLiteral("result")).toObject();
    }
    return;
  }
  // Messages without a numeric id are events, passed on with their session, which is empty for the
  // browser itself.
  if (m_onEvent)
    m_onEvent(message.value(QStringLiteral("method")).toString(), message.value(QStringLiteral("params")).toObject(),
              message.value(QStringLiteral("sessionId")).toString());
}

}  // namespace pictoly
