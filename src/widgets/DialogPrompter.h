#pragma once

#include "core/Prompter.h"

class QWidget;

namespace pictoly {

class BusyGate;

// A modal question box with Yes and No, No as default, holding the busy gate while it is open.
class DialogPrompter final : public Prompter {
 public:
  DialogPrompter(BusyGate& gate, QWidget* owner = nullptr) : m_gate(gate), m_owner(owner) {}
  bool ask(const QString& title, const QString& text) override;

 private:
  BusyGate& m_gate;
  QWidget* m_owner;
};

}  // namespace pictoly
