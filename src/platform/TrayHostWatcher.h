#pragma once

#include <QObject>

namespace pictoly {

// Whether the desktop has a tray host (system tray) now. At login the tray host often comes up after
// the programs that sit in it, and a panel restart takes it away for a while: the answer changes
// while the program runs.
class TrayHostWatcher : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual bool available() const = 0;

 signals:
  void availabilityChanged(bool available);
};

}  // namespace pictoly
