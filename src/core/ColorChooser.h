#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace pictoly {

class BusyGate;

// The system's colour chooser; nothing when cancelled.
class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  virtual std::optional<QColor> choose(QWidget* owner, const QColor& current) = 0;
};

// QColorDialog with the busy gate held while it is open; its custom colours stay for the run.
class QtColorChooser final : public ColorChooser {
 public:
  explicit QtColorChooser(BusyGate& gate) : m_gate(gate) {}
  std::optional<QColor> choose(QWidget* owner, const QColor& current) override;

 private:
  BusyGate& m_gate;
};

}  // namespace pictoly
