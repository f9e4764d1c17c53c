#pragma once

#include <QList>
#include <QObject>
#include <memory>

namespace pictoly {

// The caption of the running instance's hidden hand-off window. Nothing else may use it.
inline constexpr const char* kHandoffWindowCaption = "Pictoly_PrevInstance_Window";

// The running instance's end: a hidden window that turns what it receives into key codes.
class HandoffEndpoint : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Zero when the platform has no window for it (no X server).
  virtual quintptr windowId() const = 0;
  // Shows what the program is doing to other clients, as one line of ASCII text on the window
  // (see ProgramState); the end-to-end tests wait on it instead of on time.
  virtual void publishState(const QByteArray& state) = 0;

 signals:
  void keyReceived(int code);
};

// The second start's end. Used before any window or application object exists.
class HandoffSender {
 public:
  virtual ~HandoffSender() = default;
  // True when a running instance exists; it then has received every code, in order.
  virtual bool sendToRunningInstance(const QList<int>& codes) = 0;
};

}  // namespace pictoly
