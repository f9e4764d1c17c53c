#include "core/TimerSource.h"
#include "support/ManualTimerSource.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>

using namespace pictoly;
using test::ManualTimerSource;

namespace {

bool runEventsUntil(const std::function<bool()>& done, int ms = 3000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  return done();
}

}  // namespace

// The real source: what the program's timers do between two turns of the event loop.
TEST(QtTimerSource, SingleShotStopsRepeatingGoesOnAndAGoneContextCancels) {
  QtTimerSource source;
  int once = 0;
  int again = 0;
  int orphan = 0;
  int kept = 0;
  const std::unique_ptr<Timer> single = source.create(TimerSource::Kind::SingleShot, [&] { ++once; });
  const std::unique_ptr<Timer> repeating = source.create(
      TimerSource::Kind::Repeating, [&] { ++again; }, TimerSource::Precision::Precise);
  EXPECT_FALSE(single->isActive());
  single->start(0);
  repeating->start(1);
  EXPECT_TRUE(single->isActive());
  auto* context = new QObject;
  source.singleShot(0, context, [&] { ++orphan; });
  delete context;
  QObject alive;
  source.singleShot(0, &alive, [&] { ++kept; });
  ASSERT_TRUE(runEventsUntil([&] { return again >= 3 && kept == 1; }));
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(single->isActive());
  EXPECT_TRUE(repeating->isActive());
  repeating->stop();
  EXPECT_FALSE(repeating->isActive());
  EXPECT_EQ(orphan, 0);
}

// The manual source fires what falls due in time order, equal times in the order they were started,
// timers started by a callback within the same advance; nothing fires early.
TEST(ManualTimerSource, FiresInTimeOrderIncludingTimersStartedByACallback) {
  FakeClock clock;
  const QDateTime start = clock.now();
  ManualTimerSource source(&clock);
  QStringList fired;
  std::unique_ptr<Timer> chained;
  const std::unique_ptr<Timer> a = source.create(TimerSource::Kind::SingleShot, [&] {
    fired.append(QStringLiteral("a@%1").arg(source.elapsed()));
    chained->start(5);  // due at 15, before c
  });
  chained = source.create(TimerSource::Kind::SingleShot, [&] {
    fired.append(QStringLiteral("chained@%1 clock+%2").arg(source.elapsed()).arg(start.msecsTo(clock.now())));
  });
  const std::unique_ptr<Timer> b =
      source.create(TimerSource::Kind::SingleShot, [&] { fired.append(QStringLiteral("b@%1").arg(source.elapsed())); });
  const std::unique_ptr<Timer> c =
      source.create(TimerSource::Kind::Repeating, [&] { fired.append(QStringLiteral("c@%1").arg(source.elapsed())); });
  b->start(10);
  a->start(10);  // the same time as b, started after it
  c->start(20);
  source.advance(9);
  EXPECT_TRUE(fired.isEmpty());
  source.advance(36);
  EXPECT_EQ(fired, (QStringList{"b@10", "a@10", "chained@15 clock+15", "c@20", "c@40"}));
  EXPECT_EQ(start.msecsTo(clock.now()), 45);
  EXPECT_EQ(source.activeTimers(), 1);  // the repeating one
  c->stop();
  EXPECT_EQ(source.activeTimers(), 0);
}

TEST(ManualTimerSource, StoppedDeletedAndContextlessTimersStayQuiet) {
  ManualTimerSource source;
  int fired = 0;
  std::unique_ptr<Timer> stopped = source.create(TimerSource::Kind::SingleShot, [&] { ++fired; });
  std::unique_ptr<Timer> deleted = source.create(TimerSource::Kind::SingleShot, [&] { ++fired; });
  std::unique_ptr<Timer> restarted = source.create(TimerSource::Kind::SingleShot, [&] { fired += 10; });
  stopped->start(5);
  stopped->stop();
  deleted->start(5);
  deleted.reset();
  restarted->start(5);
  auto* context = new QObject;
  source.singleShot(5, context, [&] { ++fired; });
  delete context;
  source.advance(4);
  restarted->start(5);  // a start restarts the wait
  source.advance(4);
  EXPECT_EQ(fired, 0);
  source.advance(1);
  EXPECT_EQ(fired, 10);
  EXPECT_FALSE(restarted->isActive());
  // A timer may outlive the source that made it.
  {
    ManualTimerSource gone;
    stopped = gone.create(TimerSource::Kind::SingleShot, [] {});
  }
  stopped->start(1);
  EXPECT_TRUE(stopped->isActive());
}
