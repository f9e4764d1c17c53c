#include "app/ProgramClock.h"
#include "support/ManualTimerSource.h"

#include <gtest/gtest.h>

using namespace pictoly;

TEST(ProgramClock, ReadsStartAndSpeed) {
  struct Case {
    const char* text;
    std::optional<double> speed;  // nothing: the text is refused
  } const cases[] = {
      {"2026-12-14T08:59:57", 1.0},
      {"2026-12-14T08:59:57@60", 60.0},
      {" 2026-12-14T08:59:57@2.5 ", 2.5},
      {"", std::nullopt},
      {"tomorrow", std::nullopt},
      {"2026-12-14T08:59:57@0", std::nullopt},
      {"2026-12-14T08:59:57@-5", std::nullopt},
      {"2026-12-14T08:59:57@x", std::nullopt},
      {"2026-12-14T08:59:57@2@3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ClockPace> pace = parseClockPace(QString::fromUtf8(c.text));
    ASSERT_EQ(pace.has_value(), c.speed.has_value());
    if (!pace) continue;
    EXPECT_EQ(pace->start, QDateTime(QDate(2026, 12, 14), QTime(8, 59, 57)));
    EXPECT_EQ(pace->speed, *c.speed);
  }
}

// The paced clock moves `speed` clock seconds per real second, and waits on it are shortened alike, so
// a scheduler that waits for the next clock second wakes just after it.
TEST(ProgramClock, ClockAndTimersKeepThePace) {
  FakeClock real;
  test::ManualTimerSource realTimers(&real);
  const QDateTime start(QDate(2026, 12, 14), QTime(8, 59, 57));
  PacedClock clock({start, 60.0}, real);
  PacedTimerSource timers(realTimers, clock, 60.0);
  EXPECT_EQ(clock.now(), start);

  QList<QDateTime> wakes;
  auto timer = timers.create(TimerSource::Kind::SingleShot, [&] { wakes.append(clock.now()); });
  timer->start(3'000);  // three clock seconds: 50 real ms
  realTimers.advance(49);
  EXPECT_TRUE(wakes.isEmpty());
  realTimers.advance(1);
  EXPECT_EQ(wakes, QList<QDateTime>{start.addSecs(3)});
  EXPECT_EQ(timers.realMs(1), 1);  // never a zero wait that would spin
  EXPECT_EQ(timers.realMs(0), 0);
}

// A timer that fires late (a busy machine) finds the clock standing at its due moment, so a waiter for
// the next clock second never finds a later one; the clock then runs on from there, never back.
TEST(ProgramClock, ALateTimerFindsTheClockAtItsDueMoment) {
  FakeClock real;
  test::ManualTimerSource realTimers;  // fires without moving `real`: the test moves it
  const QDateTime start(QDate(2026, 12, 14), QTime(8, 59, 57));
  PacedClock clock({start, 60.0}, real);
  PacedTimerSource timers(realTimers, clock, 60.0);
  QList<QDateTime> wakes;
  auto timer = timers.create(TimerSource::Kind::SingleShot, [&] { wakes.append(clock.now()); });
  timer->start(1'000);  // due one clock second on: 17 real ms
  real.advance(500);    // the machine is busy for half a real second: 30 clock seconds
  EXPECT_EQ(clock.now(), start.addSecs(1));
  realTimers.advance(17);
  EXPECT_EQ(wakes, QList<QDateTime>{start.addSecs(1)});
  real.advance(1'000);  // one real second: a clock minute on from where it stood
  EXPECT_EQ(clock.now(), start.addSecs(61));
  timer->start(1'000);
  timer.reset();  // a timer that goes lets the clock go too
  real.advance(1'000);
  EXPECT_EQ(clock.now(), start.addSecs(121));
}
