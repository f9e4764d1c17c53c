#pragma once

#include "platform/Autostart.h"

namespace pictoly {

// Remembers the entry in memory; `failing` makes every change fail like a folder without write rights.
class FakeAutostart final : public Autostart {
 public:
  bool enable(const QString& path) override {
    ++enableCalls;
    if (failing) return false;
    enabled = true;
    programPath = path;
    return true;
  }
  bool disable() override {
    ++disableCalls;
    if (failing) return !enabled;
    enabled = false;
    programPath.clear();
    return true;
  }
  bool isEnabled() const override { return enabled; }

  bool enabled = false;
  QString programPath;
  bool failing = false;
  int enableCalls = 0;
  int disableCalls = 0;
};

}  // namespace pictoly
