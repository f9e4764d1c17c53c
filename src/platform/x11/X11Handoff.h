#pragma once

#include "platform/HandoffChannel.h"

#include <QAbstractNativeEventFilter>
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

class X11HandoffSender final : public HandoffSender {
 public:
  bool sendToRunningInstance(const QList<int>& codes) override;
};

}  // namespace pictoly
