#include "app/ProgramClock.h"

#include <QStringList>
#include <cmath>

namespace pictoly {
namespace {

class PacedTimer final : public Timer {
 public:
  PacedTimer(std::unique_ptr<Timer> real, const PacedTimerSource& source) : m_real(std::move(real)), m_source(source) {}
  void start(int ms) override { m_real->start(m_source.realMs(ms)); }
  void stop() override { m_real->stop(); }
  bool isActive() const override { return m_real->isActive(); }

 private:
  std::unique_ptr<Timer> m_real;
  const PacedTimerSource& m_source;
};

}  // namespace

std::optional<ClockPace> parseClockPace(const QString& text) {
  const QStringList parts = text.trimmed().split(u'@');
  if (parts.size() > 2) return std::nullopt;
  ClockPace pace;
  pace.start = QDateTime::fromString(parts[0], Qt::ISODate);
  if (!pace.start.isValid()) return std::nullopt;
  if (parts.size() == 2) {
    bool ok = false;
    pace.speed = parts[1].toDouble(&ok);
    if (!ok || !(pace.speed >= 1.0) || pace.speed > 10000.0) return std::nullopt;
  }
  return pace;
}

PacedClock::PacedClock(ClockPace pace, const Clock& real)
    : m_pace(std::move(pace)), m_real(real), m_realStart(real.now()) {}

QDateTime PacedClock::now() const {
  const qint64 elapsed = m_realStart.msecsTo(m_real.now());
  return m_pace.start.addMSecs(qint64(std::llround(double(elapsed) * m_pace.speed)));
}

std::unique_ptr<Timer> PacedTimerSource::create(Kind kind, std::function<void()> onTimeout, Precision precision) {
  return std::make_unique<PacedTimer>(m_real.create(kind, std::move(onTimeout), precision), *this);
}

void PacedTimerSource::singleShot(int ms, QObject* context, std::function<void()> onTimeout) {
  m_real.singleShot(realMs(ms), context, std::move(onTimeout));
}

int PacedTimerSource::realMs(int ms) const {
  if (ms <= 0) return ms;
  return std::max(1, int(std::ceil(ms / m_speed)));
}

}  // namespace pictoly
