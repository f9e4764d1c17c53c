#pragma once

#include "core/Clock.h"
#include "core/TimerSource.h"

#include <QDateTime>
#include <QString>
#include <map>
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
  // While a waiter (`key`) waits for `due`, the clock stops there rather than run past it; once the
  // waiter is released the clock runs on from where it stood.
  void hold(const void* key, const QDateTime& due);
  void release(const void* key);

 private:
  QDateTime paced() const;

  ClockPace m_pace;
  const Clock& m_real;
  QDateTime m_realStart;
  std::map<const void*, QDateTime> m_holds;
};

// Timers for code that waits on a paced clock: each wait is shortened by the clock's speed (a wait of
// at least 1 ms stays at least 1 ms, so nothing spins). The clock does not pass a running timer's due
// moment: at a high pace a timer a few milliseconds late on a busy machine would otherwise find a later
// clock second, and the scheduler never makes a second up. So the clock slows down instead. A
// single-shot call is only shortened (its context may go, and with it the call).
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
