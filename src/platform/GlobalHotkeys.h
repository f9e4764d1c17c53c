#pragma once

#include <QFlags>
#include <QObject>

namespace pictoly {

// System-wide key combinations, each registered under a caller-chosen id. A press of a registered
// combination anywhere on the desktop emits activated(id).
class GlobalHotkeys : public QObject {
  Q_OBJECT

 public:
  // The bit values follow the stored hotkey model: Alt 1, Ctrl 2, Shift 4.
  enum Modifier : quint32 { NoModifier = 0, Alt = 1, Ctrl = 2, Shift = 4 };
  Q_DECLARE_FLAGS(Modifiers, Modifier)

  using QObject::QObject;

  // False when the combination belongs to another program or the key is not on the keyboard. An id
  // already registered is released first.
  virtual bool registerHotkey(int id, Modifiers modifiers, quint32 keysym) = 0;
  // False when nothing is registered under `id`.
  virtual bool unregisterHotkey(int id) = 0;

 signals:
  void activated(int id);
};

}  // namespace pictoly

Q_DECLARE_OPERATORS_FOR_FLAGS(pictoly::GlobalHotkeys::Modifiers)
