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
// messages keep being handled meanwhile.
class DevToolsConnection final : public QObject {
  Q_OBJECT
 public:
  using EventHandler = std::function<void(const QString& method, const QJsonObject& params, const QString& session)>;

  explicit DevToolsConnection(QObject* parent = nullptr);
  ~DevToolsConnection() override;

  // False when the endpoint did not accept within `timeoutMs`.
  bool open(const QUrl& endpoint, int timeoutMs);
  bool isOpen() const;
  // The call's result; nothing on an error answer, a closed connection or no answer in `timeoutMs`.
  std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {}, const QString& session = {},
                                  int timeoutMs = 10000);
  // Every event the browser sends.
  void setEventHandler(EventHandler handler) { m_onEvent = std::move(handler); }

 private:
  void received(const QString& message);

  std::unique_ptr<QWebSocket> m_socket;
  int m_nextId = 1;
  std::set<int> m_waiting;  // answers to calls that gave up waiting are dropped
  std::map<int, std::optional<QJsonObject>> m_answers;
  EventHandler m_onEvent;
};

}  // namespace pictoly
