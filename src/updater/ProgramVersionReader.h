#pragma once

#include "updater/VersionNumber.h"

#include <QString>

#include <functional>

namespace pictoly {

// Reads the version an installed program reports about itself.
class ProgramVersionReader {
 public:
  using Done = std::function<void(const VersionNumber& version)>;
  virtual ~ProgramVersionReader() = default;
  // `done` runs exactly once, later, from the event loop; a missing program or one that reports no
  // version gives an invalid number.
  virtual void read(const QString& program, Done done) = 0;
};

}  // namespace pictoly
