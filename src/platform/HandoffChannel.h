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

// Decides which of the starts on one display is the running instance, and is the second start's end
// of the hand-off. Used before any window or application object exists.
class HandoffSender {
 public:
  enum class Outcome {
    Running,    // this process is the running instance (or there is no display to share)
    HandedOff,  // the running instance has received every code, in order
    NoAnswer,   // another start holds the claim but never opened its hand-off window
  };
  virtual ~HandoffSender() = default;
  // Atomic across starts at the same moment: exactly one of them gets Running.
  virtual Outcome claimOrHandOff(const QList<int>& codes) = 0;
};

}  // namespace pictoly
