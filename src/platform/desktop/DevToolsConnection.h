#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QWebSocket;

namespace pictoly {

// One WebSocket connection to a browser's remote-debugging endpoint, JSON messages over it. Calls
// wait for their answer in a local event loop, so the caller reads like a sequence of steps; window
// messages keep being handled meanwhile. A browser (or one of its pages) that leaves a call
// unanswered is taken as not answering: later calls to it give up at once, so that input waits at
// most one bound, until the late answer comes after all.
class DevToolsConnection final : public QObject {
  Q_OBJECT
 public:
  using EventHandler = std::function<void(const QString& method, const QJsonObject& params, const QString& session)>;

  explicit DevToolsConnection(QObject* parent = nullptr);
  ~DevToolsConnection() override;

  // False when the endpoint did not accept within `timeoutMs`.
  bool open(const QUrl& endpoint, int timeoutMs);
  bool isOpen() const;
  static constexpr int kCallTimeoutMs = 3000;
  // The call's result; nothing on an error answer, a closed connection, no answer in `timeoutMs` or
  // a session (the browser itself: none) that has not answered a call before.
  std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {}, const QString& session = {},
                                  int timeoutMs = kCallTimeoutMs);
  // False while a call to `session` waits for an answer past its bound.
  bool answering(const QString& session = {}) const { return !m_unanswered.count(session); }
  // Every event the browser sends.
  void setEventHandler(EventHandler handler) { m_onEvent = std::move(handler); }

 private:
  void received(const QString& message);

  std::unique_ptr<QWebSocket> m_socket;
  int m_nextId = 1;
  std::set<int> m_waiting;                        // answers to calls that gave up waiting are dropped
  std::map<int, QString> m_late;                  // calls that gave up waiting -> their session
  std::map<QString, std::set<int>> m_unanswered;  // session -> its calls that gave up waiting
  std::map<int, std::optional<QJsonObject>> m_answers;
  EventHandler m_onEvent;
};

}  // namespace pictoly
