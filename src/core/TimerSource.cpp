/*
 * Backs TimerSource with QTimer: create wraps a QTimer owned by the returned object, and
 * singleShot passes straight to QTimer::singleShot.
 */
#include "core/TimerSource.h"

#include <QTimer>

namespace pictoly {
namespace {

class QtTimer final : public Timer {
 public:
  QtTimer(TimerSource::Kind kind, std::function<void()> onTimeout, TimerSource::Precision precision) {
    m_timer.setSingleShot(kind == TimerSource::Kind::SingleShot);
    m_timer.setTimerType(precision == TimerSource::Precision::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    // The timer itself is the connection's context, so the callback can no longer run once the
    // wrapper and its timer are destroyed.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
  }
  // Restarts a running timer from zero, as QTimer::start does.
  void start(int ms) override { m_timer.start(ms); }
  void stop() override { m_timer.stop(); }
  bool isActive() const override { return m_timer.isActive(); }

 private:
  QTimer m_timer;
};

}  // namespace

std::unique_ptr<Timer> QtTimerSource::create(Kind kind, std::function<void()> onTimeout, Precision precision) {
  return std::make_unique<QtTimer>(kind, std::move(onTimeout), precision);
}

void QtTimerSource::singleShot(int ms, QObject* context, std::function<void()> onTimeout) {
  QTimer::singleShot(ms, context, std::move(onTimeout));
}

}  // namespace pictoly
