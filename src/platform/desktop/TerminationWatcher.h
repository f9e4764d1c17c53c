#pragma once

#include <QObject>

class QSocketNotifier;

namespace pictoly {

// Turns SIGTERM and SIGHUP (log-out, system shutdown, `kill`) into a signal on the UI thread, so that
// the program ends through its one exit path instead of dying mid-write.
class TerminationWatcher final : public QObject {
  Q_OBJECT
 public:
  explicit TerminationWatcher(QObject* parent = nullptr);
  ~TerminationWatcher() override;

 signals:
  void terminationRequested();

 private:
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace pictoly
