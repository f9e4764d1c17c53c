#pragma once

#include <QString>

namespace pictoly {

// The desktop session's autostart entry of the program, started hidden in the tray ("/R").
class Autostart {
 public:
  virtual ~Autostart() = default;
  // Creates or replaces the entry for the program at `programPath`; false when it cannot be written.
  virtual bool enable(const QString& programPath) = 0;
  // Removes the entry; true when there is none afterwards.
  virtual bool disable() = 0;
  virtual bool isEnabled() const = 0;
};

}  // namespace pictoly
