#pragma once

#include "platform/GlobalHotkeys.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

namespace pictoly {

// In-memory hotkeys: combinations can be marked as held by another program, and press() plays a key
// press. Every call is logged as "reg <id> <mods> <keysym>" / "unreg <id>" (keysym in hex).
class FakeGlobalHotkeys : public GlobalHotkeys {
 public:
  struct Combination {
    Modifiers modifiers;
    quint32 keysym = 0;
    bool operator==(const Combination&) const = default;
  };

  bool registerHotkey(int id, Modifiers modifiers, quint32 keysym) override {
    log.append(QStringLiteral("reg %1 %2 %3").arg(id).arg(modifiers.toInt()).arg(keysym, 0, 16));
    if (taken.contains(key(modifiers, keysym))) return false;
    m_registered[id] = {modifiers, keysym};
    return true;
  }

  bool unregisterHotkey(int id) override {
    log.append(QStringLiteral("unreg %1").arg(id));
    return m_registered.erase(id) > 0;
  }

  void takeByOtherProgram(Modifiers modifiers, quint32 keysym) { taken.insert(key(modifiers, keysym)); }

  void press(Modifiers modifiers, quint32 keysym) {
    for (const auto& [id, combination] : m_registered) {
      if (combination == Combination{modifiers, keysym}) emit activated(id);
    }
  }

  const std::map<int, Combination>& registered() const { return m_registered; }

  QStringList log;
  QSet<std::pair<quint32, quint32>> taken;

 private:
  static std::pair<quint32, quint32> key(Modifiers modifiers, quint32 keysym) { return {modifiers.toInt(), keysym}; }

  std::map<int, Combination> m_registered;
};

}  // namespace pictoly
