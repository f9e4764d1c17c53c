#pragma once

#include "core/ColorChooser.h"

namespace pictoly {

class BusyGate;

// QColorDialog with the busy gate held while it is open; its custom colours stay for the run.
class QtColorChooser final : public ColorChooser {
 public:
  explicit QtColorChooser(BusyGate& gate) : m_gate(gate) {}
  std::optional<QColor> choose(QWidget* owner, const QColor& current) override;

 private:
  BusyGate& m_gate;
};

}  // namespace pictoly
