#pragma once

#include "common/Messenger.h"

namespace pictoly {

class BusyGate;

// Modal message boxes with the busy gate held while each is open.
class DialogMessenger final : public Messenger {
 public:
  explicit DialogMessenger(BusyGate& gate) : m_gate(gate) {}
  void show(MessageIcon icon, const QString& title, const QString& text) override;

 private:
  BusyGate& m_gate;
};

}  // namespace pictoly
