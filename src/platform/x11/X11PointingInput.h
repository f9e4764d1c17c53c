#pragma once

#include "platform/PointingInput.h"

#include <QAbstractNativeEventFilter>
#include <memory>

namespace pictoly {

// Passive grabs of the left and right buttons and of Enter and Esc on the root window, over Qt's own
// xcb connection: a grab on the root wins over every window below it, so the press comes here.
class X11PointingInput final : public PointingInput, private QAbstractNativeEventFilter {
 public:
  // Nothing when the application does not run on X11.
  static std::unique_ptr<X11PointingInput> create(QObject* parent = nullptr);
  ~X11PointingInput() override;

  bool begin() override;
  void end() override;

 private:
  X11PointingInput(void* connection, quint32 root, QObject* parent);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  void* m_connection;
  quint32 m_root;
  bool m_active = false;
  quint8 m_enter = 0;
  quint8 m_keypadEnter = 0;
  quint8 m_escape = 0;
};

}  // namespace pictoly
