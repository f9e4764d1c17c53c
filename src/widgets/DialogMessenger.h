#pragma once

#include "core/Messenger.h"

namespace pictoly {

class BusyGate;

// Modal message boxes with the busy gate held while each is open.
class DialogMessenger final : public Messenger {
 public:
  explicit DialogMessenger(BusyGate& gate) : m_gate(gate) {}
  void show(MessageIcon icon, const QString& title, const QString& text) override;
  // The program is ending: messages still asked for are dropped instead of waiting for the user.
  void shutDown() { m_shutDown = true; }

 private:
  BusyGate& m_gate;
  bool m_shutDown = false;
};

}  // namespace pictoly
