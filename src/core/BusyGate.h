#pragma once

#include <QObject>

namespace pictoly {

// The tray menu's capture entry doubles as the program's busy gate: every modal dialog or message
// box closes it while open, and every capture trigger checks it. Nested holds count.
class BusyGate : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool isOpen() const { return m_holds == 0; }
  void hold() {
    if (m_holds++ == 0) emit changed(false);
  }
  void release() {
    if (m_holds > 0 && --m_holds == 0) emit changed(true);
  }

 signals:
  void changed(bool open);

 private:
  int m_holds = 0;
};

// Holds the gate for the lifetime of a scope.
class BusyGateHold {
 public:
  explicit BusyGateHold(BusyGate& gate) : m_gate(gate) { m_gate.hold(); }
  ~BusyGateHold() { m_gate.release(); }
  BusyGateHold(const BusyGateHold&) = delete;
  BusyGateHold& operator=(const BusyGateHold&) = delete;

 private:
  BusyGate& m_gate;
};

}  // namespace pictoly
