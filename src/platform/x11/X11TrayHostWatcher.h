#pragma once

#include "platform/TrayHostWatcher.h"

#include <QAbstractNativeEventFilter>
#include <memory>

namespace pictoly {

// The tray host is whoever owns the selection _NET_SYSTEM_TRAY_S<screen>; XFixes reports each new
// owner and the end of the old one (its window destroyed or its client gone).
class X11TrayHostWatcher final : public TrayHostWatcher, private QAbstractNativeEventFilter {
 public:
  // Nothing when the application does not run on X11 or the server has no XFixes.
  static std::unique_ptr<X11TrayHostWatcher> create(QObject* parent = nullptr);
  ~X11TrayHostWatcher() override;

  bool available() const override { return m_available; }

 private:
  X11TrayHostWatcher(void* connection, quint32 selection, quint8 firstEvent, bool available, QObject* parent);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  void* m_connection;
  quint32 m_selection;
  quint8 m_notifyEvent;
  bool m_available;
};

}  // namespace pictoly
