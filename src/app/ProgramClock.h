#pragma once

#include "core/Clock.h"
#include "core/TimerSource.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pictoly {

// A clock that starts at a chosen moment and runs `speed` times as fast as the real one, so that an
// end-to-end test or a soak reaches a task's minute, or a day of minutes, without waiting for it.
// Only tests set it, through PICTOLY_TEST_CLOCK: "2026-12-14T08:59:57" (real pace) or
// "2026-12-14T08:59:57@60" (a clock minute per real second).
struct ClockPace {
  QDateTime start;
  double speed = 1.0;
};
// Nothing for an empty text or one that does not read as above (the real clock is then used).
std::optional<ClockPace> parseClockPace(const QString& text);

class PacedClock final : public Clock {
 public:
  // Counts from `real`'s present moment.
  PacedClock(ClockPace pace, const Clock& real);
  QDateTime now() const override;
  // Moves the clock forward to `moment` (never back) and runs on from there.
  void catchUp(const QDateTime& moment);

 private:
  ClockPace m_pace;
  const Clock& m_real;
  QDateTime m_realStart;
};

// Timers for code that waits on a paced clock: each wait is shortened by the clock's speed (a wait of
// at least 1 ms stays at least 1 ms, so nothing spins). A timer that fires late on a busy machine
// moves the clock on to its due moment first: at a high pace a few milliseconds late would otherwise
// skip clock seconds, which the scheduler never makes up. So the clock slows down instead.
class PacedTimerSource final : public TimerSource {
 public:
  PacedTimerSource(TimerSource& real, PacedClock& clock, double speed) : m_real(real), m_clock(clock), m_speed(speed) {}
  std::unique_ptr<Timer> create(Kind kind, std::function<void()> onTimeout,
                                Precision precision = Precision::Coarse) override;
  void singleShot(int ms, QObject* context, std::function<void()> onTimeout) override;
  int realMs(int ms) const;

 private:
  friend class PacedTimer;
  TimerSource& m_real;
  PacedClock& m_clock;
  double m_speed;
};

}  // namespace pictoly
