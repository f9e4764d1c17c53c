/*
 * Implements a clock that runs at a chosen pace and the timers that wait on it without letting it
 * run past them. A PacedTimer wraps a real timer from the source's real TimerSource. Starting it
 * records its paced due moment as a hold on the PacedClock and starts the real timer with the wait
 * shortened by realMs. PacedClock::now is the paced time capped at the earliest hold. Releasing a
 * hold that had stopped the clock rebases the pace, so time runs on from where it stood instead of
 * jumping ahead.
 */
#include "app/ProgramClock.h"

#include <QStringList>
#include <cmath>

namespace pictoly {

class PacedTimer final : public Timer {
 public:
  PacedTimer(PacedTimerSource& source, TimerSource::Kind kind, std::function<void()> onTimeout,
             TimerSource::Precision precision)
      : m_source(source),
        m_repeating(kind == TimerSource::Kind::Repeating),
        m_onTimeout(std::move(onTimeout)),
        m_real(source.m_real.create(
            kind, [this] { fire(); }, precision)) {}
  // A destroyed timer drops its hold, so it cannot keep the clock stopped.
  ~PacedTimer() override { m_source.m_clock.release(this); }
  void start(int ms) override {
    m_interval = ms;
    m_due = m_source.m_clock.now().addMSecs(ms);
    m_source.m_clock.hold(this, m_due);
    m_real->start(m_source.realMs(ms));
  }
  void stop() override {
    m_source.m_clock.release(this);
    m_real->stop();
  }
  bool isActive() const override { return m_real->isActive(); }

 private:
  void fire() {
    m_source.m_clock.release(this);
    if (m_repeating) {
      // The next due moment counts from the previous one, not from when the real timer fired, so
      // late firings do not drift: an interval of 1000 ms due at 09:00:00 next holds at 09:00:01.
      m_due = m_due.addMSecs(m_interval);
      m_source.m_clock.hold(this, m_due);
    }
    m_onTimeout();
  }

  PacedTimerSource& m_source;
  bool m_repeating;
  std::function<void()> m_onTimeout;
  int m_interval = 0;
  QDateTime m_due;
  std::unique_ptr<Timer> m_real;
};

std::optional<ClockPace> parseClockPace(const QString& text) {
  // An empty text leaves an empty first part, which fails the date check below.
  const QStringList parts = text.trimmed().split(u'@');
  if (parts.size() > 2) return std::nullopt;
  ClockPace pace;
  pace.start = QDateTime::fromString(parts[0], Qt::ISODate);
  if (!pace.start.isValid()) return std::nullopt;
  if (parts.size() == 2) {
    bool ok = false;
    pace.speed = parts[1].toDouble(&ok);
    // `!(speed >= 1.0)` also rejects NaN.
    if (!ok || !(pace.speed >= 1.0) || pace.speed > 10000.0) return std::nullopt;
  }
  return pace;
}

PacedClock::PacedClock(ClockPace pace, const Clock& real)
    : m_pace(std::move(pace)), m_real(real), m_realStart(real.now()) {}

void PacedClock::hold(const void* key, const QDateTime& due) {
  release(key);
  m_holds[key] = due;
}

void PacedClock::release(const void* key) {
  const auto it = m_holds.find(key);
  if (it == m_holds.end()) return;
  // Read before erasing, so `stood` still includes this hold's cap.
  const QDateTime stood = now();
  m_holds.erase(it);
  // Only a clock that was held back is rebased. At speed 60, held at 09:00:00 while the pace
  // reached 09:00:00.500, the release sets the start to 09:00:00 and the real start to now.
  if (stood < paced()) {
    m_pace.start = stood;
    m_realStart = m_real.now();
  }
}

QDateTime PacedClock::paced() const {
  const qint64 elapsed = m_realStart.msecsTo(m_real.now());
  // Example: 1500 real ms at speed 60 gives 90000 paced ms.
  return m_pace.start.addMSecs(qint64(std::llround(double(elapsed) * m_pace.speed)));
}

QDateTime PacedClock::now() const {
  QDateTime t = paced();
  for (const auto& [key, due] : m_holds) t = std::min(t, due);
  return t;
}

std::unique_ptr<Timer> PacedTimerSource::create(Kind kind, std::function<void()> onTimeout, Precision precision) {
  return std::make_unique<PacedTimer>(*this, kind, std::move(onTimeout), precision);
}

void PacedTimerSource::singleShot(int ms, QObject* context, std::function<void()> onTimeout) {
  m_real.singleShot(realMs(ms), context, std::move(onTimeout));
}

int PacedTimerSource::realMs(int ms) const {
  if (ms <= 0) return ms;
  // Example: 1000 ms at speed 60 gives ceil(16.67) = 17 ms, and 10 ms gives ceil(0.17) = 1 ms.
  return std::max(1, int(std::ceil(ms / m_speed)));
}

}  // namespace pictoly
