#pragma once

#include "platform/HandoffChannel.h"

#include <QAbstractNativeEventFilter>
#include <chrono>
#include <memory>

namespace pictoly {

// An unmapped top-level X window captioned for the hand-off. Codes arrive as ClientMessage events
// from a second start; plain KeyPress events (A-Z, 0-9, minus) from any client count too, so that
// `xdotool key --window` can send commands.
class X11HandoffEndpoint final : public HandoffEndpoint, private QAbstractNativeEventFilter {
 public:
  // Nothing when the application does not run on X11.
  static std::unique_ptr<X11HandoffEndpoint> create(QObject* parent = nullptr);
  ~X11HandoffEndpoint() override;

  quintptr windowId() const override { return m_window; }
  // The text goes into the window's _PICTOLY_STATE property (type STRING).
  void publishState(const QByteArray& state) override;

 private:
  X11HandoffEndpoint(void* connection, quint32 window, quint32 messageType, QObject* parent);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  int keyCodeOf(quint8 keycode, quint16 state) const;

  void* m_connection;
  quint32 m_window;
  quint32 m_messageType;
  quint32 m_stateProperty = 0;
};

// The running instance owns an X selection, claimed with the server grabbed, on a connection of its
// own that stays open for the life of the process; the owner's end lets the claim go by itself.
class X11HandoffSender final : public HandoffSender {
 public:
  // `answerWait`: how long a later start waits for the claim holder's hand-off window.
  explicit X11HandoffSender(std::chrono::milliseconds answerWait = std::chrono::seconds(20));
  ~X11HandoffSender() override;
  X11HandoffSender(const X11HandoffSender&) = delete;
  X11HandoffSender& operator=(const X11HandoffSender&) = delete;

  Outcome claimOrHandOff(const QList<int>& codes) override;

 private:
  std::chrono::milliseconds m_answerWait;
  void* m_connection = nullptr;
};

}  // namespace pictoly
