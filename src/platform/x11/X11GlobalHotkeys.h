#pragma once

#include "platform/GlobalHotkeys.h"

#include <QAbstractNativeEventFilter>
#include <map>
#include <memory>

namespace pictoly {

// Passive key grabs on the root window, over Qt's own xcb connection. Each combination is grabbed
// once per NumLock/CapsLock state so that it works with either lock on.
class X11GlobalHotkeys final : public GlobalHotkeys, private QAbstractNativeEventFilter {
 public:
  // Nothing when the application does not run on X11.
  static std::unique_ptr<X11GlobalHotkeys> create(QObject* parent = nullptr);
  // Releases every grab still held.
  ~X11GlobalHotkeys() override;

  bool registerHotkey(int id, Modifiers modifiers, quint32 keysym) override;
  bool unregisterHotkey(int id) override;

  // The first keycode of an xcb connection's keyboard that produces `keysym`; 0 when none does.
  static quint8 keycodeOf(void* connection, quint32 keysym);

 private:
  struct Grab {
    quint8 keycode = 0;
    quint16 mask = 0;  // X modifier mask without the lock bits
  };

  X11GlobalHotkeys(void* connection, quint32 root, QObject* parent);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  bool grab(const Grab& grab);
  void ungrab(const Grab& grab);

  void* m_connection;
  quint32 m_root;
  std::map<int, Grab> m_grabs;
};

}  // namespace pictoly
