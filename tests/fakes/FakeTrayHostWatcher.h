#pragma once

#include "platform/TrayHostWatcher.h"

namespace pictoly {

// A tray host that tests start and stop by hand.
class FakeTrayHostWatcher final : public TrayHostWatcher {
 public:
  explicit FakeTrayHostWatcher(bool available = true) : m_available(available) {}
  bool available() const override { return m_available; }
  void set(bool available) {
    if (available == m_available) return;
    m_available = available;
    emit availabilityChanged(available);
  }

 private:
  bool m_available;
};

}  // namespace pictoly
